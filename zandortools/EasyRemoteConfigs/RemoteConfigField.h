#pragma once

#include <string>
#include <variant>

namespace ZandorTools::EasyRemoteConfigs {

// The class-wide field a remote value is written into, by its type; std::monostate for an entry
// without a field (the scene-edited debug entries). The pointed-to field is a static of the
// program and lives for the whole run.
using RemoteConfigField = std::variant<std::monostate, int*, float*, bool*, std::string*>;

}  // namespace ZandorTools::EasyRemoteConfigs
