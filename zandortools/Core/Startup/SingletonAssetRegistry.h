#pragma once

#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "zandortools/Core/DesignPatterns/SingletonAsset.h"
#include "zandortools/Core/DesignPatterns/SingletonAssetAttribute.h"
#include "zandortools/Core/Startup/SingletonAssetLoader.h"
#include "zandortools/Core/Startup/TypeRegistry.h"

namespace ZandorTools::Core::Startup {

// The singleton asset classes the start-up scan loads before the first scene, in registration
// order; listed per module like SingletonAutoInitializeRegistry. Only concrete classes with a
// SingletonAssetAttribute (declared or inherited) can be registered.
class SingletonAssetRegistry {
public:
    struct Entry {
        std::type_index type;
        std::string_view filename;
        void (*load)();
    };

    template <class T>
    static void Register() {
        static_assert(std::is_base_of_v<DesignPatterns::SingletonAsset<>, T>,
                      "T must derive from SingletonAsset");
        static_assert(!std::is_abstract_v<T>, "abstract classes are not loaded");
        static_assert(DesignPatterns::HasSingletonAssetAttribute<T>,
                      "T needs a SingletonAssetAttribute");
        List::Add(Entry{std::type_index(typeid(T)), T::singletonAssetAttribute.Filename(),
                        [] { SingletonAssetLoader::Load<T>(); }});
    }
    template <class T>
    static void Unregister() {
        List::Remove(std::type_index(typeid(T)));
    }

    static const std::vector<Entry>& Entries() { return List::Entries(); }

    // The scan: loads every registered asset (see SingletonAssetLoader::Load); a missing file
    // leaves its class unregistered.
    static void LoadAll();

private:
    using List = TypeRegistry<Entry>;
};

}  // namespace ZandorTools::Core::Startup
