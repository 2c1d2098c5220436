/*
 * Compares points with a tolerance, printing both on a mismatch, and widens floats for gtest's
 * double-based EXPECT_NEAR.
 */
#pragma once

#include <gtest/gtest.h>

#include <glm/glm.hpp>
#include <glm/gtx/string_cast.hpp>

namespace CameraTesting {

inline ::testing::AssertionResult Near(glm::vec3 actual, glm::vec3 expected, float tolerance) {
    // A NaN coordinate makes this comparison false, so it counts as a mismatch.
    if (glm::distance(actual, expected) <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << glm::to_string(actual) << " is not within " << tolerance
                                         << " of " << glm::to_string(expected);
}

inline double D(float value) {
    return static_cast<double>(value);
}

}  // namespace CameraTesting
