#pragma once

namespace Engine::Pivra {

// The kinds of advertisement the publisher SDK serves.
enum class AdKind { None, Interstitial, RewardedVideo, Banner };

// "Interstitial", "Rewarded video", "Banner" or "None".
const char* AdKindName(AdKind kind);

}  // namespace Engine::Pivra
