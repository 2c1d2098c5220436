#pragma once

#include <glm/glm.hpp>
#include <string>

namespace ZandorTools::Lumet {

// The mark on an inspected member. Each of the five makers fills one value and leaves the
// others zero or empty:
//  - Text: `description`, shown under a method's name;
//  - StepInt / StepFloat: the step of a counter (an int or float field);
//  - RangeInt / RangeFloat: the ends of a slider (min, max).
struct Command {
    std::string description;
    int stepInt = 0;
    glm::ivec2 rangeInt{0};
    float stepFloat = 0.0f;
    glm::vec2 rangeFloat{0.0f};

    static Command Text(std::string text) {
        Command c;
        c.description = std::move(text);
        return c;
    }
    static Command StepInt(int step) {
        Command c;
        c.stepInt = step;
        return c;
    }
    static Command RangeInt(int min, int max) {
        Command c;
        c.rangeInt = glm::ivec2(min, max);
        return c;
    }
    static Command StepFloat(float step) {
        Command c;
        c.stepFloat = step;
        return c;
    }
    static Command RangeFloat(float min, float max) {
        Command c;
        c.rangeFloat = glm::vec2(min, max);
        return c;
    }
};

}  // namespace ZandorTools::Lumet
