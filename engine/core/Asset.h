#pragma once

#include <string>

namespace Engine {

// Base of authored configuration (styles, attacks, levels, skins, sounds...). Assets are plain
// objects owned by the AssetRegistry for the whole run; their name is the authored asset name.
class Asset {
public:
    Asset() = default;
    explicit Asset(std::string name) : name_(std::move(name)) {}
    virtual ~Asset() = default;
    Asset(const Asset&) = default;
    Asset& operator=(const Asset&) = default;

    const std::string& Name() const { return name_; }
    void Name(std::string value) { name_ = std::move(value); }

private:
    std::string name_;
};

}  // namespace Engine
