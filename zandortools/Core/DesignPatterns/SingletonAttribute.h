#pragma once

#include <concepts>
#include <cstdint>

namespace ZandorTools::Core::DesignPatterns {

// Whether the registered instance's scene object is moved to the survive-scene-loads scene.
enum class DontDestroyOnLoadMode : std::int32_t {
    Enable = 0,  // the instance's scene object survives scene loads
    Disable = 1,
};

// What a second instance does while one is registered.
enum class MultipleInstanceMode : std::int32_t {
    Replace = 0,  // the registered one is destroyed and the registration is resolved again
    Ignore = 1,   // the newcomer is destroyed and the registered one stays
};

// Whether reading Instance() creates an instance when none is in the loaded scenes.
enum class AutoCreateMode : std::int32_t {
    Enable = 0,
    Disable = 1,
};

// What is destroyed when an instance has to go.
enum class DestroyMode : std::int32_t {
    Component = 0,    // only the component
    SceneObject = 1,  // its whole scene object
};

// Per-class tuning of a component singleton. A class declares it as
//
//     static constexpr SingletonAttribute singletonAttribute{
//         DontDestroyOnLoadMode::Enable, MultipleInstanceMode::Replace, AutoCreateMode::Disable,
//         DestroyMode::SceneObject};
//
// and subclasses inherit it with the member. A class without one behaves as if it declared the
// default-constructed attribute: (Enable, Ignore, Enable, Component).
struct SingletonAttribute {
    DontDestroyOnLoadMode dontDestroyOnLoad = DontDestroyOnLoadMode::Enable;
    MultipleInstanceMode multipleInstance = MultipleInstanceMode::Ignore;
    AutoCreateMode autoCreate = AutoCreateMode::Enable;
    DestroyMode destroy = DestroyMode::Component;

    constexpr SingletonAttribute() = default;
    constexpr SingletonAttribute(DontDestroyOnLoadMode dontDestroyOnLoadMode,
                                 MultipleInstanceMode multipleInstanceMode,
                                 AutoCreateMode autoCreateMode, DestroyMode destroyMode)
        : dontDestroyOnLoad(dontDestroyOnLoadMode),
          multipleInstance(multipleInstanceMode),
          autoCreate(autoCreateMode),
          destroy(destroyMode) {}

    constexpr DontDestroyOnLoadMode DontDestroyOnLoad() const { return dontDestroyOnLoad; }
    constexpr MultipleInstanceMode MultipleInstance() const { return multipleInstance; }
    constexpr AutoCreateMode AutoCreate() const { return autoCreate; }
    constexpr DestroyMode Destroy() const { return destroy; }

    constexpr bool operator==(const SingletonAttribute&) const = default;
};

// The attribute T declares (or inherits), else the defaults.
template <class T>
constexpr SingletonAttribute SingletonAttributeOf() {
    if constexpr (requires {
                      { T::singletonAttribute } -> std::convertible_to<SingletonAttribute>;
                  }) {
        return T::singletonAttribute;
    } else {
        return SingletonAttribute{};
    }
}

}  // namespace ZandorTools::Core::DesignPatterns
