/*
 * Builds the sandbox interface in one pass and afterwards changes it through a few small setters.
 * Build creates the canvas, puts the hud component on it, adds the widgets as child objects, and
 * keeps weak handles to those that later code needs; Register also lists the main ones by name and
 * rectangle. SetHealth, SetCooldown and Log resolve those handles on every call and skip a widget
 * that is gone. Input goes the other way: a click on an attack button raises OnAttackPressed with
 * the button's index, and the settings controls are read through the getters at the end. Positions
 * are in canvas units with y pointing up, so offsets from the top edge are negative.
 */
#include "app/SandboxHud.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiFactory.h"

namespace App {

namespace {

using Engine::Color;
using Engine::Image;
using Engine::RectTransform;
using Engine::Text;
using Engine::Transform;
using Engine::UiFactory;

constexpr Color kPanel{0.06f, 0.07f, 0.10f, 0.62f};
constexpr Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color kGold{1.0f, 0.90f, 0.42f, 1.0f};
// Fill of the cooldown bars, and also the colour reported for them in place of their dark frame.
constexpr Color kCooldown{0.55f, 0.90f, 1.0f, 1.0f};

// Places `rect` with its pivot at `position` from the anchor point `anchor` of its parent.
void Anchor(RectTransform& rect, glm::vec2 anchor, glm::vec2 pivot, glm::vec2 position,
            glm::vec2 size) {
    // Both anchors sit on one point, so the size delta is the plain width and height and does not
    // vary with the parent's size.
    rect.AnchorMin(anchor);
    rect.AnchorMax(anchor);
    rect.Pivot(pivot);
    rect.SizeDelta(size);
    rect.AnchoredPosition(position);
}

// Stretches `rect` over its parent, `inset` units inside every edge.
void Inset(RectTransform& rect, float inset) {
    // Stretch has to come first, because the two offsets are measured from the anchors it sets.
    UiFactory::Stretch(rect);
    rect.OffsetMin({inset, inset});
    // Measured from the parent's upper right corner, so moving inwards takes negative numbers.
    rect.OffsetMax({-inset, -inset});
}

// Makes a sliced image, whose corners keep their size whatever the rectangle. The raycast setting
// is left alone here: the toggle, slider, dropdown, input field and scroll view put their
// component on the panel object itself, which has to receive the pointer.
Image& Panel(const std::string& name, Transform& parent, Color color,
             const char* sprite = "panel_small") {
    Image& image = UiFactory::CreateImage(name, parent, color);
    image.SpriteName(sprite);
    image.ImageType(Image::Type::Sliced);
    return image;
}

// Makes a text that lets the pointer through, so that a label lying on a control does not take its
// clicks; the log lines switch this back on. The outline is asked for where text lies straight
// over the scene, and left out on panels and light boxes.
Text& Label(const std::string& name, Transform& parent, std::string_view text, float size,
            Color color, Engine::TextAnchor alignment, bool outline) {
    Text& label = UiFactory::CreateText(name, parent, text, size);
    label.Color(color);
    label.Alignment(alignment);
    label.RaycastTarget(false);
    if (outline) {
        auto& effect = label.Owner().AddComponent<Engine::Outline>();
        effect.EffectColor({0.0f, 0.0f, 0.0f, 0.85f});
        effect.EffectDistance({2.5f, -2.5f});
    }
    return label;
}

}  // namespace

// Both arrays are indexed by side, 0 for the left and 1 for the right. The returned component
// lives on the canvas object and goes away with it.
SandboxHud& SandboxHud::Build(const std::array<Engine::Color, 2>& fighterColors,
                              const std::array<std::string, 2>& fighterNames,
                              Engine::TextureHandle overview) {
    Engine::Canvas& canvas = UiFactory::CreateCanvas("Sandbox HUD", 0);
    Transform& root = canvas.GetTransform();
    SandboxHud& hud = canvas.Owner().AddComponent<SandboxHud>();

    // Health bars in the top corners, each under the fighter's name.
    for (int side = 0; side < 2; ++side) {
        const bool left = side == 0;
        // Side 1 mirrors side 0. The corner serves as both anchor and pivot, so flipping the sign
        // of x is enough: each bar covers 30 to 460 units in from its own screen edge.
        const float x = left ? 30.0f : -30.0f;
        const glm::vec2 corner(left ? 0.0f : 1.0f, 1.0f);
        Image& frame = Panel("HealthBar" + std::to_string(side + 1), root, kPanel);
        Anchor(*frame.GetRectTransform(), corner, corner, {x, -82.0f}, {430.0f, 56.0f});
        Image& fill = UiFactory::CreateImage("Fill", frame.GetTransform(),
                                             fighterColors[static_cast<size_t>(side)]);
        fill.ImageType(Image::Type::Filled);
        fill.FillMethod(Image::Method::Horizontal);
        // Opposite origins make the two bars drain as mirror images of each other.
        fill.FillOrigin(left ? 0 : 1);
        fill.RaycastTarget(false);
        // Leaves a 7 unit border of the frame visible; the fill is 416 by 42 inside 430 by 56.
        Inset(*fill.GetRectTransform(), 7.0f);
        hud.healthFills_[static_cast<size_t>(side)] = fill;
        // The rectangle is the whole frame's, while the colour is the fill's, since that is what
        // identifies the bar in a picture.
        hud.Register(frame.Name(), "bar", *frame.GetRectTransform(),
                     fighterColors[static_cast<size_t>(side)]);

        Text& name = Label(
            "Name" + std::to_string(side + 1), root, fighterNames[static_cast<size_t>(side)], 36.0f,
            kWhite, left ? Engine::TextAnchor::MiddleLeft : Engine::TextAnchor::MiddleRight, true);
        // Covers 22 to 78 units below the top edge, which leaves 4 units before the bar starts at
        // 82.
        Anchor(*name.GetRectTransform(), corner, corner, {x, -22.0f}, {430.0f, 56.0f});
        name.Bold(true);
        hud.nameLabels_[static_cast<size_t>(side)] = name;
    }

    Text& level =
        Label("LevelLabel", root, "Level 1", 76.0f, kGold, Engine::TextAnchor::MiddleCenter, true);
    level.Bold(true);
    // Runs from 150 to 246 units below the top, clear of the health bars that end at 138; the
    // second label follows at 250.
    Anchor(*level.GetRectTransform(), {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -150.0f}, {520.0f, 96.0f});
    hud.Register("LevelLabel", "text", *level.GetRectTransform(), kGold);
    Text& cjk =
        Label("CjkLabel", root, "关卡 1", 56.0f, kWhite, Engine::TextAnchor::MiddleCenter, true);
    Anchor(*cjk.GetRectTransform(), {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -250.0f}, {420.0f, 76.0f});
    hud.Register("CjkLabel", "text", *cjk.GetRectTransform(), kWhite);

    // The attack buttons along the bottom, each with its icon and its cooldown bar.
    const auto& attacks = SandboxAttack::All();
    for (int i = 0; i < SandboxAttack::Count; ++i) {
        const auto index = static_cast<size_t>(i);
        // Centres the row: the four buttons land at -345, -115, 115 and 345. The 1.5 is half of
        // the last index, so it must change along with the number of attacks. Buttons 200 wide at
        // a step of 230 leave gaps of 30.
        const float x = (static_cast<float>(i) - 1.5f) * 230.0f;
        Engine::Button& button =
            UiFactory::CreateButton("AttackButton" + std::to_string(i + 1), root);
        // Relies on CreateButton placing an Image on the button's own object; the pointer is used
        // unchecked.
        auto& image = *button.Owner().GetComponent<Image>();
        image.SpriteName("circle");
        image.Color(ButtonColor);
        Anchor(*image.GetRectTransform(), {0.5f, 0.0f}, {0.5f, 0.5f}, {x, 160.0f},
               {200.0f, 200.0f});
        Image& icon = UiFactory::CreateImage("Icon", button.GetTransform(), kWhite);
        icon.SpriteName(attacks[index].icon);
        // A press on the icon must reach the button underneath.
        icon.RaycastTarget(false);
        icon.PreserveAspect(true);
        Anchor(*icon.GetRectTransform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f},
               {104.0f, 104.0f});
        // The index is captured by value because the loop variable ends with each pass. The hud is
        // captured by reference, which holds because the button sits below the canvas object that
        // carries the hud.
        button.OnClick().AddListener([&hud, i] { hud.OnAttackPressed.Invoke(i); });
        hud.buttons_[index] = button;
        hud.icons_[index] = icon;
        hud.Register(button.Name(), "button", *image.GetRectTransform(), ButtonColor);

        Image& bar = Panel("CooldownBar" + std::to_string(i + 1), root, kPanel);
        // Shares x with its button. The bar covers 24 to 48 units above the bottom edge and the
        // button starts at 60, so they do not touch.
        Anchor(*bar.GetRectTransform(), {0.5f, 0.0f}, {0.5f, 0.5f}, {x, 36.0f}, {180.0f, 24.0f});
        Image& fill = UiFactory::CreateImage("Fill", bar.GetTransform(), kCooldown);
        fill.ImageType(Image::Type::Filled);
        fill.FillMethod(Image::Method::Horizontal);
        fill.RaycastTarget(false);
        Inset(*fill.GetRectTransform(), 4.0f);
        hud.cooldownFills_[index] = fill;
        hud.Register(bar.Name(), "bar", *bar.GetRectTransform(), kCooldown);
    }

    // Settings, two rows above the buttons.
    Image& toggleBox = Panel("SlowMotionToggle", root, {0.95f, 0.95f, 0.97f, 1.0f});
    Anchor(*toggleBox.GetRectTransform(), {0.5f, 0.0f}, {0.5f, 0.5f}, {-430.0f, 335.0f},
           {64.0f, 64.0f});
    auto& toggle = toggleBox.Owner().AddComponent<Engine::Toggle>();
    Image& check =
        UiFactory::CreateImage("Check", toggleBox.GetTransform(), {0.15f, 0.55f, 0.25f, 1.0f});
    check.SpriteName("icon_check");
    check.RaycastTarget(false);
    Inset(*check.GetRectTransform(), 8.0f);
    toggle.CheckGraphic(&check);
    // Starts switched off without raising the change event. The hud applies no slow motion itself;
    // whoever does reads the toggle through SlowMotionToggle.
    toggle.SetIsOnWithoutNotify(false);
    Text& toggleLabel = Label("Label", toggleBox.GetTransform(), "Slow motion", 32.0f, kWhite,
                              Engine::TextAnchor::MiddleLeft, true);
    // Anchored to the middle of the box's right edge with its own pivot on the left, so the words
    // start 14 units beside the box. Being a label, it takes no clicks; the box does.
    Anchor(*toggleLabel.GetRectTransform(), {1.0f, 0.5f}, {0.0f, 0.5f}, {14.0f, 0.0f},
           {240.0f, 60.0f});
    hud.slowMotion_ = toggle;
    hud.Register("SlowMotionToggle", "toggle", *toggleBox.GetRectTransform(), kWhite);

    Image& track = Panel("ZoomSlider", root, kPanel);
    Anchor(*track.GetRectTransform(), {0.5f, 0.0f}, {0.5f, 0.5f}, {215.0f, 335.0f},
           {400.0f, 36.0f});
    auto& slider = track.Owner().AddComponent<Engine::Slider>();
    // The slider is handed this bare rectangle as its fill, and the visible image is a child of
    // it. That keeps the 5 unit inset apart from whatever the slider does to the outer rectangle.
    RectTransform& fillArea = UiFactory::CreateRect("Fill", track.GetTransform());
    UiFactory::Stretch(fillArea);
    Image& sliderFill =
        UiFactory::CreateImage("Image", fillArea.GetTransform(), {0.40f, 0.75f, 1.0f, 1.0f});
    sliderFill.SpriteName("panel_small");
    sliderFill.ImageType(Image::Type::Sliced);
    sliderFill.RaycastTarget(false);
    Inset(*sliderFill.GetRectTransform(), 5.0f);
    RectTransform& handle = UiFactory::CreateRect("Handle", track.GetTransform());
    handle.SizeDelta({44.0f, 24.0f});
    Image& knob = UiFactory::CreateImage("Knob", handle.GetTransform(), kWhite);
    knob.SpriteName("circle");
    knob.RaycastTarget(false);
    UiFactory::Stretch(*knob.GetRectTransform());
    slider.FillRect(&fillArea);
    slider.HandleRect(&handle);
    // The range is set before the value, so 0.5 is judged against the final limits and the slider
    // starts in the middle.
    slider.MinValue(0.0f);
    slider.MaxValue(1.0f);
    slider.SetValueWithoutNotify(0.5f);
    hud.zoom_ = slider;
    hud.Register("ZoomSlider", "slider", *track.GetRectTransform(), kPanel);

    Image& dropdownBox = Panel("SkyDropdown", root, {0.95f, 0.95f, 0.97f, 1.0f}, "panel");
    Anchor(*dropdownBox.GetRectTransform(), {0.5f, 0.0f}, {0.5f, 0.5f}, {-255.0f, 430.0f},
           {340.0f, 74.0f});
    auto& dropdown = dropdownBox.Owner().AddComponent<Engine::Dropdown>();
    Text& caption = Label("Label", dropdownBox.GetTransform(), "", 32.0f, {0.1f, 0.1f, 0.12f, 1.0f},
                          Engine::TextAnchor::MiddleCenter, false);
    Inset(*caption.GetRectTransform(), 6.0f);
    dropdown.CaptionText(&caption);
    dropdown.ItemHeight(64.0f);
    // The order gives the option indices, 0 for day, 1 for dusk and 2 for night, which code
    // reading the selection depends on.
    dropdown.AddOptions({"Day sky", "Dusk sky", "Night sky"});
    hud.sky_ = dropdown;
    hud.Register("SkyDropdown", "dropdown", *dropdownBox.GetRectTransform(), kWhite);

    Image& field = Panel("NameField", root, {0.95f, 0.95f, 0.97f, 1.0f}, "panel");
    Anchor(*field.GetRectTransform(), {0.5f, 0.0f}, {0.5f, 0.5f}, {215.0f, 430.0f},
           {400.0f, 74.0f});
    auto& input = field.Owner().AddComponent<Engine::InputField>();
    Text& typed = Label("Text", field.GetTransform(), "", 32.0f, {0.1f, 0.1f, 0.12f, 1.0f},
                        Engine::TextAnchor::MiddleLeft, false);
    // The typed text and the placeholder get the same inset and alignment, so what is typed
    // appears exactly where the hint stood.
    Inset(*typed.GetRectTransform(), 16.0f);
    Text& placeholder = Label("Placeholder", field.GetTransform(), "Your name", 32.0f,
                              {0.45f, 0.45f, 0.5f, 1.0f}, Engine::TextAnchor::MiddleLeft, false);
    Inset(*placeholder.GetRectTransform(), 16.0f);
    input.TextComponent(&typed);
    input.Placeholder(&placeholder);
    input.CharacterLimit(12);
    hud.name_ = input;
    hud.Register("NameField", "input", *field.GetRectTransform(), kWhite);

    // The blow log: a scroll view on the upper left, newest line on top.
    Image& view = Panel("HitLog", root, kPanel, "panel");
    Anchor(*view.GetRectTransform(), {0.0f, 1.0f}, {0.0f, 1.0f}, {30.0f, -340.0f},
           {310.0f, 290.0f});
    // Clips the lines to the panel; the content is taller than the view and would otherwise be
    // drawn over the scene below it.
    view.Owner().AddComponent<Engine::RectMask2D>();
    auto& scroll = view.Owner().AddComponent<Engine::ScrollRect>();
    RectTransform& content = UiFactory::CreateRect("Content", view.GetTransform());
    // The content spans the view's width and hangs from its top edge, so at position zero the
    // newest line is in sight.
    content.AnchorMin({0.0f, 1.0f});
    content.AnchorMax({1.0f, 1.0f});
    content.Pivot({0.5f, 1.0f});
    constexpr float kLine = 44.0f;
    // Ten lines of 44 plus 8 units of margin at each end make 456. The view shows 290 of them,
    // which leaves 166 to scroll.
    content.SizeDelta({0.0f, kLine * LogLines + 16.0f});
    content.AnchoredPosition({0.0f, 0.0f});
    for (int i = 0; i < LogLines; ++i) {
        Text& line =
            Label("Line " + std::to_string(i + 1), content.GetTransform(), i == 0 ? "Spar!" : "",
                  26.0f, kWhite, Engine::TextAnchor::MiddleLeft, false);
        line.RaycastTarget(true);  // lines catch the drag that scrolls the log
        // The opacity belongs to the row and not to the message: Log moves texts between fixed
        // labels, so the top row stays the brightest.
        line.Color({1.0f, 1.0f, 1.0f, i == 0 ? 1.0f : 0.85f});
        RectTransform& rect = *line.GetRectTransform();
        rect.AnchorMin({0.0f, 1.0f});
        rect.AnchorMax({1.0f, 1.0f});
        rect.Pivot({0.5f, 1.0f});
        // The width is relative to the stretched anchors: 28 less than the content, or 14 units of
        // margin on each side.
        rect.SizeDelta({-28.0f, kLine});
        // Row 0 starts 8 units down and row 9 at 404, ending at 448, 8 units short of the
        // content's end.
        rect.AnchoredPosition({0.0f, -8.0f - kLine * static_cast<float>(i)});
        hud.logLines_.emplace_back(line);
    }
    // Log writes to the front element without a check, so the list must have its full length from
    // here on. The first entry repeats the text already given to the top label, keeping the two in
    // step.
    hud.logTexts_.assign(LogLines, std::string());
    hud.logTexts_[0] = "Spar!";
    scroll.Content(&content);
    scroll.Horizontal(false);
    hud.Register("HitLog", "scroll", *view.GetRectTransform(), kPanel);

    // The overview camera's picture, framed, on the upper right.
    Image& frame = Panel("Overview", root, kPanel, "panel");
    // Hangs at the same height as the blow log on the opposite side.
    Anchor(*frame.GetRectTransform(), {1.0f, 1.0f}, {1.0f, 1.0f}, {-30.0f, -340.0f},
           {250.0f, 310.0f});
    RectTransform& pictureRect = UiFactory::CreateRect("Picture", frame.GetTransform());
    Inset(pictureRect, 8.0f);
    auto& picture = pictureRect.Owner().AddComponent<Engine::RawImage>();
    picture.Texture(overview);
    picture.RaycastTarget(false);
    hud.Register("Overview", "raw", *frame.GetRectTransform(), kPanel);
    return hud;
}

// Keeps a weak handle to the rectangle, so an entry can outlast its widget and readers must
// resolve it first. The colour is the one given at build time and does not follow later changes.
void SandboxHud::Register(std::string name, std::string kind, Engine::RectTransform& rect,
                          Engine::Color color) {
    widgets_.push_back({std::move(name), std::move(kind), Engine::Ref<RectTransform>(rect), color});
}

void SandboxHud::SetHealth(int side, float fraction) {
    // Checked before the cast, since a negative side would turn into a huge index.
    if (side < 0 || side > 1) {
        return;
    }
    if (Image* fill = healthFills_[static_cast<size_t>(side)].Get(); fill != nullptr) {
        fill->FillAmount(std::clamp(fraction, 0.0f, 1.0f));
    }
}

// Takes the share still to run but draws the share already recharged: 0.25 remaining fills the bar
// to 0.75, and 0 fills it completely.
void SandboxHud::SetCooldown(int attack, float remaining) {
    if (attack < 0 || attack >= SandboxAttack::Count) {
        return;
    }
    const auto index = static_cast<size_t>(attack);
    const float left = std::clamp(remaining, 0.0f, 1.0f);
    if (Image* fill = cooldownFills_[index].Get(); fill != nullptr) {
        fill->FillAmount(1.0f - left);
    }
    // The icon dims while the move recharges; the button keeps its colour.
    if (Image* icon = icons_[index].Get(); icon != nullptr) {
        // There is no gradual fade: even 0.01 remaining keeps the icon dim, so full brightness
        // means the move is ready.
        icon->Color({1.0f, 1.0f, 1.0f, left > 0.0f ? 0.45f : 1.0f});
    }
}

void SandboxHud::Log(std::string_view line) {
    // Rotating through reverse iterators moves the last entry to the front and the others one
    // place down: a, b, c becomes c, a, b. The oldest text, now in front, is then overwritten, so
    // the list keeps its length.
    std::rotate(logTexts_.rbegin(), logTexts_.rbegin() + 1, logTexts_.rend());
    logTexts_.front().assign(line);
    for (size_t i = 0; i < logLines_.size() && i < logTexts_.size(); ++i) {
        // Labels whose text is unchanged are left alone, for instance the empty rows of a log that
        // is not yet full.
        if (Text* text = logLines_[i].Get(); text != nullptr && text->GetText() != logTexts_[i]) {
            text->SetText(logTexts_[i]);
        }
    }
}

// On failure it returns false and leaves the output argument untouched.
bool SandboxHud::ButtonCenter(int attack, glm::vec2& center) const {
    if (attack < 0 || attack >= SandboxAttack::Count) {
        return false;
    }
    const Engine::Button* button = buttons_[static_cast<size_t>(attack)].Get();
    if (button == nullptr) {
        return false;
    }
    const RectTransform* rect = button->Owner().GetComponent<RectTransform>();
    if (rect == nullptr) {
        return false;
    }
    // Worked out at the moment of the call, so it follows the current layout; do not keep it
    // across a resize.
    center = rect->ScreenRect().Center();
    return true;
}

// This getter and the ones below return null once the widget is gone, so callers must check the
// result.
Engine::Toggle* SandboxHud::SlowMotionToggle() const {
    return slowMotion_.Get();
}
Engine::Slider* SandboxHud::ZoomSlider() const {
    return zoom_.Get();
}
Engine::Dropdown* SandboxHud::SkyDropdown() const {
    return sky_.Get();
}
Engine::InputField* SandboxHud::NameField() const {
    return name_.Get();
}
// A side outside 0 and 1 gives null as well, so one check covers both cases.
Engine::Text* SandboxHud::NameLabel(int side) const {
    return side >= 0 && side < 2 ? nameLabels_[static_cast<size_t>(side)].Get() : nullptr;
}

}  // namespace App
