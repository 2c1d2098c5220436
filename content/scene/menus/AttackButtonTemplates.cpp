#include "content/scene/menus/AttackButtonTemplates.h"

#include "content/scene/menus/MenuPalette.h"
#include "content/scene/menus/MenuWidgets.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/Game/AttackButton.h"
#include "game/Menus/ButtonEventTrigger.h"

namespace Content {

namespace {

// The icon's side and the name's band, in canvas units; the slot is about 200 × 220.
constexpr float IconSize = 116.0f;
constexpr float IconTopInset = 20.0f;
constexpr float NameHeight = 50.0f;
constexpr float NameBottomInset = 16.0f;
constexpr float NameSideInset = 10.0f;
constexpr float NameFontSize = 36.0f;
constexpr float NameSmallestSize = 18.0f;

}  // namespace

const Engine::Template& AttackButtonTemplates::AttackButton() {
    static const Engine::Template instance(AttackButtonName, &BuildAttackButton);
    return instance;
}

const Engine::Template& AttackButtonTemplates::EmptyButton() {
    static const Engine::Template instance(EmptyButtonName, &BuildEmptyButton);
    return instance;
}

void AttackButtonTemplates::BuildAttackButton(Engine::SceneObject& root) {
    Engine::RectTransform& rect = root.AddComponent<Engine::RectTransform>();
    MenuWidgets::Stretch(rect);
    Engine::Transform& parent = root.GetTransform();

    Engine::Button& button =
        MenuWidgets::CreateButton("Background", parent, "panel", MenuPalette::AttackNeutral);
    MenuWidgets::Stretch(*button.GetRectTransform());
    // A cooling button stays opaque and only darkens: the cooldown fill tells the rest.
    Engine::Selectable::ColorBlock colors = button.Colors();
    colors.disabledColor = {0.62f, 0.62f, 0.62f, 1.0f};
    button.Colors(colors);
    Engine::Shadow& drop = button.Owner().AddComponent<Engine::Shadow>();
    drop.EffectColor({0.0f, 0.0f, 0.0f, 0.35f});
    drop.EffectDistance({0.0f, -8.0f});

    Engine::Image& icon = MenuWidgets::CreateImage("Icon", parent, "icon_star", MenuPalette::Text);
    MenuWidgets::Place(*icon.GetRectTransform(), {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -IconTopInset},
                       {IconSize, IconSize});
    icon.PreserveAspect(true);

    LabelStyle nameStyle;
    nameStyle.fontSize = NameFontSize;
    nameStyle.bold = true;
    nameStyle.shrinkToFit = true;
    nameStyle.smallestSize = NameSmallestSize;
    Engine::Text& name = MenuWidgets::CreateLabel("Name", parent, "", nameStyle);
    MenuWidgets::BottomBand(*name.GetRectTransform(), NameHeight, NameBottomInset, NameSideInset);

    Engine::RectTransform& cooldownRect = MenuWidgets::CreateRect("Cooldown", parent);
    MenuWidgets::Stretch(cooldownRect);
    Engine::Slider& cooldown = cooldownRect.Owner().AddComponent<Engine::Slider>();
    Engine::RectTransform& fillArea =
        MenuWidgets::CreateRect("FillArea", cooldownRect.GetTransform());
    MenuWidgets::Stretch(fillArea);
    Engine::Image& fill =
        MenuWidgets::CreateImage("Fill", fillArea.GetTransform(), "panel", MenuPalette::Cooldown);
    MenuWidgets::Stretch(*fill.GetRectTransform());
    // The direction first: the fill is laid out along the slider's axis as soon as it is set.
    cooldown.SetDirection(Engine::Slider::Direction::BottomToTop);
    cooldown.FillRect(fill.GetRectTransform());
    // Driven by the fight input only: a finger on it must reach the button, not drag it.
    cooldown.Interactable(false);
    cooldown.TransitionMode(Engine::Selectable::Transition::None);
    cooldown.SetValueWithoutNotify(0.0f);

    Engine::Image& hint =
        MenuWidgets::CreateImage("TutoHint", parent, "panel_outline", MenuPalette::Gold);
    MenuWidgets::Stretch(*hint.GetRectTransform(), -12.0f);
    hint.Owner().SetActive(false);

    Game::AttackButton& attackButton = root.AddComponent<Game::AttackButton>();
    attackButton.colorBG = button.Owner().GetComponent<Engine::Image>();
    attackButton.button = button;
    attackButton.icon = icon;
    attackButton.attackName = name;
    attackButton.slider = cooldown;
    attackButton.tutoUi = hint.Owner();

    // The attack button raises OnDown on its button's clicks, but a cooling button is disabled
    // and clicks no more, while the fight input wants those taps too: it counts them and keeps
    // the last one for when the cooldown ends. So a press on a cooling button is relayed
    // straight to OnTap (a press on a ready one still goes through the click alone).
    Menus::ButtonEventTrigger& presses = button.Owner().AddComponent<Menus::ButtonEventTrigger>();
    const Engine::Ref<Game::AttackButton> self(attackButton);
    presses.down.AddListener([self] {
        if (Game::AttackButton* target = self.Get(); target != nullptr && !target->interactable) {
            target->OnTap();
        }
    });
}

void AttackButtonTemplates::BuildEmptyButton(Engine::SceneObject& root) {
    Engine::RectTransform& rect = root.AddComponent<Engine::RectTransform>();
    MenuWidgets::Stretch(rect);
    Engine::Image& slot = root.AddComponent<Engine::Image>();
    slot.SpriteName("panel");
    slot.ImageType(Engine::Image::Type::Sliced);
    slot.Color(MenuPalette::EmptySlot);
    slot.RaycastTarget(false);
    Engine::Image& frame = MenuWidgets::CreateImage("Frame", root.GetTransform(), "panel_outline",
                                                    MenuPalette::EmptySlotFrame);
    MenuWidgets::Stretch(*frame.GetRectTransform());
}

}  // namespace Content
