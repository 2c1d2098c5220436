#pragma once

// ENGINE_ASSERT(cond, message) guards against programming errors (never against bad input or
// bad files, which are logged and survived). On in debug and sanitizer builds, where a failed
// assertion logs the message with its place and aborts; compiled out in release builds.

namespace Engine::Detail {
[[noreturn]] void AssertFailed(const char* condition, const char* message, const char* file,
                               int line);
}  // namespace Engine::Detail

#if defined(ENGINE_ENABLE_ASSERTS) && ENGINE_ENABLE_ASSERTS
#define ENGINE_ASSERT(cond, message)                                              \
    do {                                                                          \
        if (!(cond)) {                                                            \
            ::Engine::Detail::AssertFailed(#cond, (message), __FILE__, __LINE__); \
        }                                                                         \
    } while (false)
#else
#define ENGINE_ASSERT(cond, message) \
    do {                             \
        (void)sizeof(cond);          \
    } while (false)
#endif
