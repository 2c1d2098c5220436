#pragma once

#include <epoxy/gl.h>

#include <glm/glm.hpp>
#include <string>

#include "engine/render/gl/GlObject.h"

namespace Engine {

// A linked GLSL program made from a vertex and a fragment shader given as source text. Build
// failures are logged (with the compiler's message) and leave the program empty, which draws
// nothing. The setters take a uniform location from Location() (−1 is ignored by OpenGL).
class ShaderProgram {
public:
    // Compiles and links; returns whether the program is usable. `name` appears in the log.
    bool Build(const std::string& name, const char* vertexSource, const char* fragmentSource);
    bool IsValid() const { return static_cast<bool>(program_); }

    void Use() const { glUseProgram(program_.Id()); }
    GLint Location(const char* uniformName) const;

    static void Set(GLint location, int value) { glUniform1i(location, value); }
    static void Set(GLint location, float value) { glUniform1f(location, value); }
    static void Set(GLint location, glm::vec2 value) { glUniform2f(location, value.x, value.y); }
    static void Set(GLint location, glm::vec3 value) {
        glUniform3f(location, value.x, value.y, value.z);
    }
    static void Set(GLint location, glm::vec4 value) {
        glUniform4f(location, value.x, value.y, value.z, value.w);
    }
    static void Set(GLint location, const glm::mat3& value);
    static void Set(GLint location, const glm::mat4& value);

private:
    GlProgram program_;
};

}  // namespace Engine
