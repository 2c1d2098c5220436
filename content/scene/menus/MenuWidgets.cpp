/*
 * Supplies the building blocks of the menu screens: rectangles, images, labels, buttons, the
 * canvas root and the frame of a screen. Apart from the canvas root, new objects come from
 * CreateRect, and the richer widgets add components to its result. A screen starts with
 * CreateScreen, receives its widgets under `frame.content`, and is tied to its menu component by
 * FinishScreen. Text is either fitted once by FitLabel to a size the caller states, or refitted by
 * the text component itself when `shrinkToFit` is set. No state is kept here between calls;
 * everything lives in the scene objects.
 */
#include "content/scene/menus/MenuWidgets.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/SceneObject.h"
#include "engine/ui/AlphaGroup.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Font.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "zandortools/Menus/Body.h"
#include "zandortools/Menus/Menu.h"
#include "zandortools/Menus/SafeArea.h"

namespace Content {

Engine::RectTransform& MenuWidgets::CreateRect(std::string name, Engine::Transform& parent) {
    Engine::SceneObject& object = Engine::SceneObject::Create(std::move(name), &parent);
    return object.AddComponent<Engine::RectTransform>();
}

// Returns the root inactive, and the caller has to activate it once its content is complete. It is
// deactivated before the first component is added, so that no creation hook runs on a
// half-configured canvas. A null parent is passed on as it is, which is why this does not go
// through CreateRect.
Engine::SceneObject& MenuWidgets::CreateCanvas(std::string name, Engine::Transform* parent,
                                               int sortingOrder) {
    Engine::SceneObject& root = Engine::SceneObject::Create(std::move(name), parent);
    root.SetActive(false);
    root.AddComponent<Engine::RectTransform>();
    Engine::Canvas& canvas = root.AddComponent<Engine::Canvas>();
    canvas.RenderMode(Engine::CanvasRenderMode::ScreenSpaceOverlay);
    canvas.SortingOrder(sortingOrder);
    Engine::CanvasScaler& scaler = root.AddComponent<Engine::CanvasScaler>();
    scaler.UiScaleMode(Engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler.ReferenceResolution({946.0f, 2048.0f});
    scaler.ScreenMatchMode(Engine::CanvasScaler::ScreenMatch::MatchWidthOrHeight);
    scaler.MatchWidthOrHeight(0.75f);
    root.AddComponent<Engine::GraphicRaycaster>();
    return root;
}

// Both anchors share one point, so `size` is the real size and does not follow the parent. With
// anchor and pivot {0.5, 0}, position {0, 70} and size {200, 220}, the rectangle reaches 100 units
// to each side of the parent's centre line and from 70 to 290 above its bottom edge.
void MenuWidgets::Place(Engine::RectTransform& rect, glm::vec2 anchor, glm::vec2 pivot,
                        glm::vec2 position, glm::vec2 size) {
    rect.AnchorMin(anchor);
    rect.AnchorMax(anchor);
    rect.Pivot(pivot);
    rect.SizeDelta(size);
    rect.AnchoredPosition(position);
}

// The rectangle follows its parent's size, less `inset` on each side: an inset of 20 in a 400 ×
// 300 parent leaves 360 × 260. The upper offset is negated because it is measured from the
// top-right corner.
void MenuWidgets::Stretch(Engine::RectTransform& rect, float inset) {
    rect.AnchorMin({0.0f, 0.0f});
    rect.AnchorMax({1.0f, 1.0f});
    rect.OffsetMin({inset, inset});
    rect.OffsetMax({-inset, -inset});
}

// The width follows the parent while the height stays fixed. As the anchors span the parent's
// width, the size delta is a difference from that width: in a 946-unit parent, a `sideInset` of 40
// gives 946 - 80 = 866 units.
void MenuWidgets::BottomBand(Engine::RectTransform& rect, float height, float edgeInset,
                             float sideInset) {
    rect.AnchorMin({0.0f, 0.0f});
    rect.AnchorMax({1.0f, 0.0f});
    rect.Pivot({0.5f, 0.0f});
    rect.SizeDelta({-2.0f * sideInset, height});
    rect.AnchoredPosition({0.0f, edgeInset});
}

Engine::Image& MenuWidgets::CreateImage(std::string name, Engine::Transform& parent,
                                        std::string_view sprite, Engine::Color color,
                                        bool raycastTarget) {
    return AddImage(CreateRect(std::move(name), parent).Owner(), sprite, color, raycastTarget);
}

// An empty sprite name skips the lookup and leaves the image without a sprite of its own. Slicing
// is chosen only for a sprite that was found and has a border, so that its corners keep their
// shape when the image is resized; a name that finds nothing leaves the image type alone.
Engine::Image& MenuWidgets::AddImage(Engine::SceneObject& owner, std::string_view sprite,
                                     Engine::Color color, bool raycastTarget) {
    Engine::Image& image = owner.AddComponent<Engine::Image>();
    if (!sprite.empty()) {
        image.SpriteName(sprite);
        if (image.Sprite() != nullptr && image.Sprite()->HasBorder()) {
            image.ImageType(Engine::Image::Type::Sliced);
        }
    }
    image.Color(color);
    image.RaycastTarget(raycastTarget);
    return image;
}

Engine::Text& MenuWidgets::CreateLabel(std::string name, Engine::Transform& parent,
                                       std::string_view text, const LabelStyle& style) {
    Engine::RectTransform& rect = CreateRect(std::move(name), parent);
    Engine::Text& label = rect.Owner().AddComponent<Engine::Text>();
    label.FontSize(style.fontSize);
    label.Bold(style.bold);
    label.Color(style.color);
    label.Alignment(style.alignment);
    // Labels sit on top of buttons and panels; as raycast targets they would catch the touches
    // meant for what lies beneath.
    label.RaycastTarget(false);
    label.SetText(text);
    if (style.shrinkToFit) {
        // One line that shrinks with whatever the game writes into it.
        label.HorizontalOverflow(Engine::Text::HorizontalWrap::Overflow);
        label.ResizeTextForBestFit(true);
        // Both limits are whole numbers, so fractions are dropped: a `fontSize` of 40.5 gives an
        // upper limit of 40.
        label.BestFitMinSize(static_cast<int>(std::floor(style.smallestSize)));
        label.BestFitMaxSize(static_cast<int>(std::floor(style.fontSize)));
    }
    if (style.outline) {
        Engine::Outline& outline = rect.Owner().AddComponent<Engine::Outline>();
        outline.EffectColor(MenuPalette::TextOutline);
        // The outline grows with the text but never gets thinner than 1.5 units: size 40 gives
        // 1.8, while size 20 would give 0.9 and is raised to 1.5.
        const float distance = std::max(1.5f, style.fontSize * 0.045f);
        outline.EffectDistance({distance, -distance});
    }
    return label;
}

// Lowers the font size until one line fits `width` and `height`; it never enlarges the text. A
// `height` of zero or less switches the height check off. `smallestSize` wins over fitting, so a
// long text may still stick out, and a label already at or below that size is left unchanged.
void MenuWidgets::FitLabel(Engine::Text& label, float width, float height, float smallestSize) {
    // Kerning and rounding make the width not quite proportional to the size: a few rounds of
    // proportional shrinking settle it.
    for (int round = 0; round < 8; ++round) {
        const float size = label.FontSize();
        const float preferredWidth = label.PreferredWidth();
        // One line of text: the height at an unbounded width.
        const float lineHeight = label.Font().LineHeight(size) * label.LineSpacing();
        // The tighter of the two limits decides. At size 40, a text 500 wide in a width of 400
        // gives 0.8, and a line height of 50 in a height of 45 gives 0.9, so 0.8 is used and the
        // next size is 32.
        float factor = 1.0f;
        if (preferredWidth > width && preferredWidth > 0.0f) {
            factor = std::min(factor, width / preferredWidth);
        }
        if (height > 0.0f && lineHeight > height && lineHeight > 0.0f) {
            factor = std::min(factor, height / lineHeight);
        }
        if (factor >= 1.0f || size <= smallestSize) {
            return;
        }
        // Half-unit steps, rounded down, so the next round starts below the fitting size.
        const float next = std::floor(size * factor * 2.0f) / 2.0f;
        // Each round takes off at least half a unit unless `smallestSize` stops it, so the loop
        // cannot stall on a tiny excess. From 32.3 with a factor of 0.999, `next` is 32 but the
        // size becomes 31.8.
        label.FontSize(std::max(smallestSize, std::min(next, size - 0.5f)));
    }
}

// The image has to be a raycast target, since it is the surface that receives the button's
// touches. It is also the button's target graphic.
Engine::Button& MenuWidgets::CreateButton(std::string name, Engine::Transform& parent,
                                          std::string_view sprite, Engine::Color color) {
    Engine::Image& image = CreateImage(std::move(name), parent, sprite, color, true);
    Engine::Button& button = image.Owner().AddComponent<Engine::Button>();
    button.TargetGraphic(&image);
    return button;
}

// `size` must be the panel's real size, because the text is fitted against this value and not
// against the laid-out rectangle. A 520 × 180 panel with a padding of 20 leaves 480 × 140 for the
// text. If the panel is resized later, the label's rectangle follows but a fitted font size does
// not. In the fitted case the lower limit is FitLabel's default, not `style.smallestSize`.
Engine::Text& MenuWidgets::AddPanelLabel(Engine::Transform& panel, glm::vec2 size,
                                         std::string_view text, const LabelStyle& style,
                                         float padding) {
    Engine::Text& label = CreateLabel("Label", panel, text, style);
    Stretch(*label.GetRectTransform(), padding);
    if (!style.shrinkToFit) {
        FitLabel(label, size.x - 2.0f * padding, size.y - 2.0f * padding);
    }
    return label;
}

Engine::Text& MenuWidgets::AddButtonLabel(Engine::Button& button, glm::vec2 size,
                                          std::string_view text, const LabelStyle& style,
                                          float padding) {
    return AddPanelLabel(button.GetTransform(), size, text, style, padding);
}

Engine::Image& MenuWidgets::AddButtonIcon(Engine::Button& button, std::string_view sprite,
                                          Engine::Color color, float iconSize) {
    Engine::Image& icon = CreateImage("Icon", button.GetTransform(), sprite, color);
    // The icon gets a centred square box; a sprite that is not square keeps its proportions inside
    // it.
    Place(*icon.GetRectTransform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {iconSize, iconSize});
    icon.PreserveAspect(true);
    return icon;
}

// Builds the nesting screen object, Body and optional SafeArea, each stretched over its parent.
// `frame.content` is where widgets belong: the safe area if there is one, otherwise the body. The
// alpha group sits on the body, so it covers the safe area's content as well. The frame holds
// plain pointers into the scene and owns nothing.
ScreenFrame MenuWidgets::CreateScreen(std::string name, Engine::Transform& parent, bool safeArea) {
    ScreenFrame frame;
    Engine::RectTransform& root = CreateRect(std::move(name), parent);
    Stretch(root);
    frame.object = &root.Owner();

    Engine::RectTransform& bodyRect = CreateRect("Body", root.GetTransform());
    Stretch(bodyRect);
    Engine::AlphaGroup& alpha = bodyRect.Owner().AddComponent<Engine::AlphaGroup>();
    ZandorTools::Menus::Body& body = bodyRect.Owner().AddComponent<ZandorTools::Menus::Body>();
    body.rectTransform = bodyRect;
    body.canvasGroup = alpha;
    frame.body = &body;
    frame.content = &bodyRect.GetTransform();

    if (safeArea) {
        // The safe area refits itself from the bottom-left corner of a stretched rectangle.
        Engine::RectTransform& safe = CreateRect("SafeArea", bodyRect.GetTransform());
        Stretch(safe);
        safe.Pivot({0.0f, 0.0f});
        safe.Owner().AddComponent<ZandorTools::Menus::SafeArea>();
        frame.content = &safe.GetTransform();
    }
    return frame;
}

// Connects a menu to the frame made by CreateScreen; call it before the canvas is activated, since
// the manager registers the screens at that moment.
void MenuWidgets::FinishScreen(ZandorTools::Menus::Menu& menu, const ScreenFrame& frame,
                               const ZandorTools::Menus::Transition* transitionIn,
                               const ZandorTools::Menus::Transition* transitionOut) {
    menu.body = frame.body;
    menu.transitionIn = transitionIn;
    menu.transitionOut = transitionOut;
}

// Parented to the body and not to `frame.content`, so it also fills the margins outside the safe
// area while still fading with the screen. It may be called after the content has been added,
// because it moves itself to the back. With `blocksTouches` set it catches touches that would
// otherwise reach the screens below.
Engine::Image& MenuWidgets::CreateBackdrop(const ScreenFrame& frame, Engine::Color color,
                                           bool blocksTouches) {
    Engine::Image& image =
        CreateImage("Backdrop", frame.body->GetTransform(), "", color, blocksTouches);
    Stretch(*image.GetRectTransform());
    // Behind everything else of the screen, the safe area included.
    image.GetTransform().SetAsFirstSibling();
    return image;
}

}  // namespace Content
