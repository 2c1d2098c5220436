#pragma once

#include <cstdint>
#include <string>

namespace App {

// The sidecar of a screenshot: where the game scene's parts were on the screen in the frame
// the picture shows, so a test can look for them in it. Written as JSON (screen pixels, origin
// bottom-left, like Camera::WorldToScreenPoint and RectTransform::ScreenRect):
//   frame, screen {width, height}, origin, fightRunning,
//   menus     {screen name: "Hidden" | "Show" | "Shown" | "Hide" | "NotInit"},
//   fighters  [{side ("player" | "opponent"), name, hp, maxHp,
//               bodies   {bone name: [x, y, depth]}           the ragdoll bodies' positions,
//               volumes  {Hips | Spine | Chest | Head: {centre: [x, y, z], radius}}  world
//                         metres: the ball each trunk and head body's collider holds,
//               segments [{name, point: [x, y, depth], color: [r, g, b]}]}]  the drawn pieces,
//                         each at its axis centre, in its material's colour times its texture's
//                         mean colour, before lighting,
//   widgets   [{name, kind, rect: [x, y, width, height], color: [r, g, b], alpha, text?,
//               value?}]  the colour each is drawn in (its tint included);
//             AttackButton1..4 (with AttackIcon1..4, and AttackCooldown1..4 whose colour is
//             the cooldown fill's and value the share of the button it covers from the
//             bottom), LevelLabel, OpponentName, PlayerHealth and OpponentHealth (their fills'
//             colours; value the share left), TapToStart and TapToStartLabel, the start
//             screen's StartTitle, its new-style pop-up (StylePopupCard, StylePopupHeading,
//             StylePopupName, ClaimButton), the tutorial's TutorialHand and TutorialHint; only
//             those whose objects are active.
class ScreenshotInfo {
public:
    ScreenshotInfo() = delete;

    // The JSON text for the running game scene as it stands (the main camera's view).
    static std::string Describe(uint64_t frame);
    // Describe(), written atomically to `path`; false (logged) when it cannot be written.
    static bool Write(const std::string& path, uint64_t frame);
};

}  // namespace App
