/*
 * Turns a level's completion into a marker's looks: one colour shared by mark and badge, a picture
 * for the mark and the animator's bool.
 */
#include "game/Menus/LevelDisplay.h"

#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"

namespace Menus {

void LevelDisplay::Setup(Completion completion, bool unlockStyle, bool boss) {
    Engine::Color color = uncompetedLevelColor;
    if (completion == Completion::ACTIVE) {
        color = activeLevelColor;
    } else if (completion == Completion::COMPLETED) {
        color = competedLevelColor;
    }
    if (Engine::Image* mark = levelMark.Get(); mark != nullptr) {
        mark->Color(color);
        mark->Sprite(boss ? bossSprite : levelSprite);
    }
    if (Engine::Image* badge = newStyleIcon.Get(); badge != nullptr) {
        badge->Color(color);
        badge->Owner().SetActive(unlockStyle);
    }
    if (Engine::Animator* pulse = animator.Get(); pulse != nullptr) {
        // Written for every completion, false included, so a repeated Setup can also clear the
        // parameter.
        pulse->SetBool(ActiveParameter, completion == Completion::ACTIVE);
    }
}

}  // namespace Menus
