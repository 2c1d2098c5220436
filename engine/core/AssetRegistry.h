#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Asset.h"

namespace Engine {

// Owns every data asset of the run. Lookups are by type and name; assets never move, so a
// pointer to an asset stays valid for the registry's (the application's) lifetime.
class AssetRegistry {
public:
    template <class T>
    T& Add(std::unique_ptr<T> asset) {
        T& ref = *asset;
        assets_.push_back(std::move(asset));
        return ref;
    }
    template <class T, class... A>
    T& Emplace(A&&... args) {
        return Add(std::make_unique<T>(std::forward<A>(args)...));
    }

    // First asset of type T (or a subclass) with this name, or nullptr.
    template <class T>
    T* Find(std::string_view name) const {
        for (const auto& asset : assets_) {
            if (asset->Name() == name) {
                if (auto* typed = dynamic_cast<T*>(asset.get()); typed != nullptr) {
                    return typed;
                }
            }
        }
        return nullptr;
    }
    // Every asset of type T, in the order added.
    template <class T>
    std::vector<T*> All() const {
        std::vector<T*> out;
        for (const auto& asset : assets_) {
            if (auto* typed = dynamic_cast<T*>(asset.get()); typed != nullptr) {
                out.push_back(typed);
            }
        }
        return out;
    }
    size_t Count() const { return assets_.size(); }
    void Clear() { assets_.clear(); }

private:
    std::vector<std::unique_ptr<Asset>> assets_;
};

}  // namespace Engine
