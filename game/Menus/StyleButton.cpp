/*
 * Fills a button with a fighting style's icon, name and colour, keeps its scale kicking at a
 * steady beat, and on selection reports the choice and hands the style to the fight input.
 * Initialize stores the row position that OnEnable later reads to start the pulse again. Bump
 * turns that position into a delay, and Pulse then loops over Kick. Present and Pulse are static
 * and touch no button state, so another kind of button can use them.
 */
#include "game/Menus/StyleButton.h"

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/CustomFields.h"
#include "engine/platform/Platform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Game/FightInput.h"
#include "game/Game/FightingStyle.h"
#include "game/Game/GameManager.h"
#include "zandortools/AudioManager/AudioManager.h"

namespace Menus {

void StyleButton::Initialize(const Game::FightingStyle* shown, int index) {
    style = shown;
    if (style == nullptr) {
        Engine::Log::Warning("StyleButton: no style to show on " + Name());
    } else {
        Present(*style, icon.Get(), styleName.Get(), colorBG.Get());
    }
    // Stored even while the button is inactive: no routine starts then, and OnEnable picks the
    // position up later.
    bumpIndex_ = index;
    if (Owner().ActiveInHierarchy()) {
        StartRoutine(Bump(index));
    }
}

void StyleButton::Present(const Game::FightingStyle& shown, Engine::Image* iconImage,
                          Engine::Text* nameLabel, Engine::Image* background) {
    if (iconImage != nullptr) {
        iconImage->Sprite(shown.icon);
    }
    if (nameLabel != nullptr) {
        nameLabel->SetText(shown.StyleName);
    }
    if (background != nullptr) {
        background->Color(shown.buttonColor);
    }
}

void StyleButton::OnEnable() {
    if (bumpIndex_ >= 0) {
        StartRoutine(Bump(bumpIndex_));
    }
}

void StyleButton::Chose(bool selected) {
    if (!selected) {
        // Deselection neither reports an event nor starts a fight.
        return;
    }
    const Game::GameManager* game = Game::GameManager::Instance();
    Engine::CustomFields fields;
    fields.Add("selected_style_name", style != nullptr ? style->StyleName : std::string());
    if (game != nullptr) {
        const std::vector<const Game::FightingStyle*> owned = game->AvailableStyles();
        // Keys count from 1: two owned styles give available_style_1_name and
        // available_style_2_name. A null entry keeps its number with an empty name.
        for (size_t k = 0; k < owned.size(); ++k) {
            fields.Add("available_style_" + std::to_string(k + 1) + "_name",
                       owned[k] != nullptr ? owned[k]->StyleName : std::string());
        }
    }
    Engine::Platform::Analytics().DesignEvent("custom_styleSelection", 0.0f, fields);
    ZandorTools::AudioManager::AudioManager::PlayIfRunning(audioData);
    if (Game::FightInput* input = Game::FightInput::Instance(); input != nullptr) {
        input->StartGame(style);
    } else {
        Engine::Log::Warning("StyleButton: no fight input; the fight cannot start");
    }
}

Engine::Routine StyleButton::Bump(int index) {
    return Pulse(Owner(), static_cast<float>(index) * StaggerSeconds);
}

Engine::Routine StyleButton::Pulse(Engine::Ref<Engine::SceneObject> target, float startDelay) {
    if (startDelay > 0.0f) {
        co_await Engine::WaitForSeconds{startDelay};
    }
    // The target is looked up again after each wait, so the loop ends as soon as the reference
    // yields null.
    while (Engine::SceneObject* object = target.Get()) {
        Kick(object->GetTransform());
        co_await Engine::WaitForSeconds{PeriodSeconds};
    }
}

}  // namespace Menus

namespace Menus {

void StyleButton::Kick(Engine::Transform& transform) {
    // Completing comes first: a punch begun in the middle of another would take the displaced
    // scale as its rest scale, and the button would drift in size.
    Engine::Tweens::Kill(&transform, true);
    Engine::Tweens::DOPunchScale(transform, glm::vec3(PunchAmount), PunchSeconds, PunchVibrato,
                                 PunchElasticity);
}

}  // namespace Menus
