/*
 * Logs a failed assertion, prints it and aborts.
 */
#include "engine/core/Assert.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/Log.h"

namespace Engine::Detail {

void AssertFailed(const char* condition, const char* message, const char* file, int line) {
    std::string text = std::string("Assertion failed: ") + condition + " (" + message + ") at " +
                       file + ":" + std::to_string(line);
    Log::Error(text);
    // Printed directly too, since a capture, sink or minimum level can keep the logged copy off
    // stderr.
    std::fprintf(stderr, "%s\n", text.c_str());
    std::abort();
}

}  // namespace Engine::Detail
