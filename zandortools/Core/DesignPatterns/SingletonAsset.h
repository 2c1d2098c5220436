#pragma once

#include <type_traits>

#include "engine/core/Application.h"
#include "engine/core/Asset.h"
#include "zandortools/Core/DesignPatterns/SingletonAssetAttribute.h"

namespace ZandorTools::Core::DesignPatterns {

// Settings assets that exist once and are loaded by the start-up scan from the resources folder,
// under the file name their SingletonAssetAttribute gives (see
// zandortools/Core/Startup/SingletonAssetLoader.h).
//
// SingletonAsset<> is the non-generic base every such class shares; SingletonAsset<T> (T the
// concrete class) keeps the instance.
template <class T = void>
class SingletonAsset;

template <>
class SingletonAsset<void> : public Engine::Asset {
public:
    // Registers the loaded asset as its class's instance.
    virtual void Initialize() = 0;

protected:
    SingletonAsset() = default;
};

// Instance() never loads anything: it is null until the asset was loaded and initialised.
// Assets are owned by the Application's asset registry, so the pointer stays valid until the
// Application is destroyed, when the instance is reset.
template <class T>
class SingletonAsset : public SingletonAsset<> {
public:
    void Initialize() override {
        static_assert(std::is_base_of_v<SingletonAsset<T>, T>,
                      "T must derive from SingletonAsset<T>");
        HookReset();
        instance = static_cast<T*>(this);
    }

    static T* Instance() { return instance; }

protected:
    SingletonAsset() = default;

private:
    static void HookReset() {
        static const bool hooked = [] {
            Engine::Application::RegisterStaticReset([] { instance = nullptr; });
            return true;
        }();
        (void)hooked;
    }

    static inline T* instance = nullptr;
};

}  // namespace ZandorTools::Core::DesignPatterns
