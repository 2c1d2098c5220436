#pragma once

#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/TypeName.h"
#include "zandortools/Core/DesignPatterns/SingletonAutoInitialize.h"
#include "zandortools/Core/Startup/TypeRegistry.h"

namespace ZandorTools::Core::Startup {

// The classes the start-up scan creates before the first scene, in registration order. C++
// cannot list a library's classes, so each module lists its own in declaration order from its
// start-up registration function (Core's is RegisterCoreStartupTypes). Process-wide, like the
// classes themselves; registering a class twice keeps its first place.
class SingletonAutoInitializeRegistry {
public:
    struct Entry {
        std::type_index type;
        // The scene object's name: the class's dotted full name ("Game.GameManager").
        std::string name;
        void (*addComponent)(Engine::SceneObject& host);
    };

    template <class T>
    static void Register() {
        static_assert(std::is_base_of_v<DesignPatterns::SingletonAutoInitialize<>, T>,
                      "T must derive from SingletonAutoInitialize");
        static_assert(!std::is_abstract_v<T>, "abstract classes are not created");
        List::Add(Entry{std::type_index(typeid(T)), Engine::DottedTypeName<T>(),
                        [](Engine::SceneObject& host) { host.AddComponent<T>(); }});
    }
    // For tests that register classes of their own.
    template <class T>
    static void Unregister() {
        List::Remove(std::type_index(typeid(T)));
    }

    static const std::vector<Entry>& Entries() { return List::Entries(); }

    // The scan: for each registered class, a new scene object named after it with a new
    // component of that class (whose Awake registers it), moved to the survive-scene-loads
    // scene. Needs a running Application.
    static void CreateAll();

private:
    using List = TypeRegistry<Entry>;
};

}  // namespace ZandorTools::Core::Startup
