#pragma once

namespace Engine {
class SceneObject;
class Template;
}  // namespace Engine

namespace Content {

// The two templates the fight input fills its four button slots with (FightInput's
// `AttackButtonPrefab` and `EmptyButtonPrefab`). Both are made to sit in one slot of the fight
// overlay's button row, stretched over it (about 200 × 220 canvas units).
//
// "AttackButton": a Game::AttackButton with all its parts, from the back:
//   Background  `colorBG` and `button`: a rounded panel that takes the attack's colour and
//               catches the tap (the only raycast target of the button). A ready button raises
//               OnDown when clicked; a cooling one (not `interactable`) as soon as it is
//               pressed, so the fight input still counts and buffers the tap;
//   Icon        `icon`: the attack's white icon, near the top;
//   Name        `attackName`: the attack's name under the icon, one line that shrinks to fit;
//   Cooldown    `slider`: a dark translucent fill rising from the bottom, 1 fully covered
//               (just attacked) to 0 free, never touchable;
//   TutoHint    `tutoUi`: a glowing frame around the button, hidden until the tutorial.
// "EmptyButton": a faint empty slot, not touchable.
//
// The templates are statics: they live for the whole run, as the engine asks of templates.
class AttackButtonTemplates {
public:
    static constexpr const char* AttackButtonName = "AttackButton";
    static constexpr const char* EmptyButtonName = "EmptyButton";

    AttackButtonTemplates() = delete;

    static const Engine::Template& AttackButton();
    static const Engine::Template& EmptyButton();

private:
    static void BuildAttackButton(Engine::SceneObject& root);
    static void BuildEmptyButton(Engine::SceneObject& root);
};

}  // namespace Content
