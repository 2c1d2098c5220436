#pragma once

namespace Content {

// The game's services in the game scene: the advertisement wrapper with its loading cover, the
// review prompt and the remote configuration, and the list of values remote configuration may
// change. They live on roots of their own, beside the managers.
class ServicesBuilder {
public:
    ServicesBuilder() = delete;

    // Sort order of the cover's canvas: over every screen and below the menus' input blocker
    // and the publisher SDK's own overlays.
    static constexpr int CoverSortingOrder = 999000;

    static void Build();
    // The class-wide values remote configuration may set, and the operation it calls after a
    // fetch. Registered once per Application (the registry is emptied with it).
    static void RegisterRemoteConfigs();
};

}  // namespace Content
