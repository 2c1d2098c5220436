#pragma once

#include <algorithm>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "zandortools/Core/DesignPatterns/SingletonAsset.h"
#include "zandortools/Core/DesignPatterns/SingletonAssetAttribute.h"
#include "zandortools/Core/Startup/SingletonAssetLoader.h"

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
        const std::type_index type(typeid(T));
        if (Find(type) != Mutable().end()) {
            return;
        }
        Mutable().push_back(Entry{type, T::singletonAssetAttribute.Filename(),
                                  [] { SingletonAssetLoader::Load<T>(); }});
    }
    template <class T>
    static void Unregister() {
        auto it = Find(std::type_index(typeid(T)));
        if (it != Mutable().end()) {
            Mutable().erase(it);
        }
    }

    static const std::vector<Entry>& Entries() { return Mutable(); }

    // The scan: loads every registered asset (see SingletonAssetLoader::Load); a missing file
    // leaves its class unregistered.
    static void LoadAll();

private:
    static std::vector<Entry>& Mutable();
    static std::vector<Entry>::iterator Find(std::type_index type) {
        return std::find_if(Mutable().begin(), Mutable().end(),
                            [type](const Entry& entry) { return entry.type == type; });
    }
};

}  // namespace ZandorTools::Core::Startup
