#pragma once

#include "app/GameButtons.h"

namespace Menus {
class MenuList;
}

namespace App {

// The ways on from the reward screens around the fight, as a player sees them:
//   offline earnings  the reward panel's (decline, video, continue);
//   gift              the video and the lose-it button once both are up (a player who waits
//                     the 2 s sees both), then continue;
//   boss reward       the styles on sale and the free coins not taken yet, the video while it
//                     is offered and ready, and continue once it shows;
//   chest room        the closed chests while keys are held; the more-keys video and the
//                     decline once the decline is up; the close button.
// A screen counts once its show has ended.
class RewardScreenChoices {
public:
    RewardScreenChoices() = delete;

    // Adds the shown reward screen's choices; true when a reward screen is up (its choices may
    // be none for a moment, as while a chest opens).
    static bool Add(const Menus::MenuList& screens, GameButtons::Choices& choices);
};

}  // namespace App
