#pragma once

#include <string>
#include <utility>

namespace ZandorTools::EasyRemoteConfigs {

// The key and description under which a class-wide field is remotely configurable. Without
// run-time reflection the mark is carried by the registration itself
// (RemoteConfigRegistry::RegisterField builds one); plain data, freely copied.
class RemoteConfigAttribute {
public:
    RemoteConfigAttribute(std::string pKey, std::string pDescription)
        : key(std::move(pKey)), description(std::move(pDescription)) {}

    const std::string& Key() const { return key; }
    const std::string& Description() const { return description; }

private:
    std::string key;
    std::string description;
};

}  // namespace ZandorTools::EasyRemoteConfigs
