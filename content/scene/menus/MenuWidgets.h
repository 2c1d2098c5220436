#pragma once

#include <glm/glm.hpp>
#include <string>
#include <string_view>

#include "content/scene/menus/LabelStyle.h"
#include "content/scene/menus/ScreenFrame.h"
#include "engine/math/Color.h"

namespace Engine {
class Button;
class Image;
class RectTransform;
class SceneObject;
class Text;
class Transform;
}  // namespace Engine
namespace ZandorTools::Menus {
class Menu;
class Transition;
}  // namespace ZandorTools::Menus

namespace Content {

// The building blocks of the menu screens, in code. Every object gets a RectTransform; units
// are canvas units of the 946 × 2048 reference canvas, anchors and pivots fractions of the
// parent (0, 0 bottom-left). Graphics made here do not catch pointers unless asked to, so only
// buttons and deliberate blockers stand between a finger and what it means to tap. Returned
// references are valid for the current call (keep Refs beyond it).
class MenuWidgets {
public:
    MenuWidgets() = delete;

    static Engine::RectTransform& CreateRect(std::string name, Engine::Transform& parent);
    // The root of a screen-space overlay canvas (scaled from the 946 × 2048 reference, matching
    // width and height 0.75, with a raycaster) at `sortingOrder`, under `parent` (null: a scene
    // root). It starts inactive, so nothing below it wakes before it is complete.
    static Engine::SceneObject& CreateCanvas(std::string name, Engine::Transform* parent,
                                             int sortingOrder);
    // A point anchor: the rectangle's `pivot` sits `position` units from the parent's point
    // `anchor`, and the rectangle is `size` big.
    static void Place(Engine::RectTransform& rect, glm::vec2 anchor, glm::vec2 pivot,
                      glm::vec2 position, glm::vec2 size);
    // Stretched over the parent, `inset` units inside each edge (negative: outside).
    static void Stretch(Engine::RectTransform& rect, float inset = 0.0f);
    // Stretched along the parent's bottom (or top) edge: full width less `sideInset` on each
    // side, `height` tall, its near edge `edgeInset` units from the parent's edge.
    static void BottomBand(Engine::RectTransform& rect, float height, float edgeInset,
                           float sideInset);

    // An image of the UI atlas's sprite `sprite` (sliced when the sprite has borders) on an
    // object that already has its rectangle.
    static Engine::Image& AddImage(Engine::SceneObject& owner, std::string_view sprite,
                                   Engine::Color color, bool raycastTarget = false);
    // A new child rectangle holding an image as AddImage makes it.
    static Engine::Image& CreateImage(std::string name, Engine::Transform& parent,
                                      std::string_view sprite, Engine::Color color,
                                      bool raycastTarget = false);
    // A label. Authored labels are fitted to `width` (the width their rectangle will have):
    // their size shrinks until the text's preferred width fits; labels that shrinkToFit instead
    // shrink as the engine lays them out, whatever text the game later gives them.
    static Engine::Text& CreateLabel(std::string name, Engine::Transform& parent,
                                     std::string_view text, const LabelStyle& style);
    // Shrinks the label's font size until the preferred width of its current text is at most
    // `width` (and its height at most `height`, when positive). Never below `smallestSize`.
    static void FitLabel(Engine::Text& label, float width, float height = 0.0f,
                         float smallestSize = 12.0f);

    // A button on a sprite (a raycast target, tinted by the button's states). Place it with the
    // returned button's rectangle.
    static Engine::Button& CreateButton(std::string name, Engine::Transform& parent,
                                        std::string_view sprite, Engine::Color color);
    // A label named "Label" filling `panel` less `padding`, fitted to the panel's `size`.
    static Engine::Text& AddPanelLabel(Engine::Transform& panel, glm::vec2 size,
                                       std::string_view text, const LabelStyle& style,
                                       float padding);
    // The same on a button.
    static Engine::Text& AddButtonLabel(Engine::Button& button, glm::vec2 size,
                                        std::string_view text, const LabelStyle& style,
                                        float padding = 24.0f);
    // An icon of `iconSize` centred on the button.
    static Engine::Image& AddButtonIcon(Engine::Button& button, std::string_view sprite,
                                        Engine::Color color, float iconSize);

    // The menu root, body and (optionally) safe area of a screen under `parent` (see
    // ScreenFrame). The root starts active: the menu manager deactivates hidden menus when it
    // registers them.
    static ScreenFrame CreateScreen(std::string name, Engine::Transform& parent, bool safeArea);
    // Gives the menu its body and its own transitions (null: the manager's defaults).
    static void FinishScreen(ZandorTools::Menus::Menu& menu, const ScreenFrame& frame,
                             const ZandorTools::Menus::Transition* transitionIn,
                             const ZandorTools::Menus::Transition* transitionOut);
    // A full-screen image under the screen's body, behind its content.
    static Engine::Image& CreateBackdrop(const ScreenFrame& frame, Engine::Color color,
                                         bool blocksTouches);
};

}  // namespace Content
