#pragma once

namespace ZandorTools::EasyRemoteConfigs {

// Marks a class-wide parameterless operation to be called after every update of the remote
// values. Carries no data; with no run-time reflection the mark is the registration itself
// (RemoteConfigRegistry::RegisterUpdateOperation).
struct OnRemoteConfigsUpdatedAttribute {};

}  // namespace ZandorTools::EasyRemoteConfigs
