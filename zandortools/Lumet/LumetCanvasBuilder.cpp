/*
 * Builds the inspector's canvas in code: the header bar, the agent and log lists, the floating
 * toggle button, and the templates for agents, panels and log lines. Build keeps the root inactive
 * while it adds the LumetGUI and fills in its references, and activates it at the end. The
 * templates hold a pointer to the GUI's settings and read them whenever their build function runs.
 * The helpers make boxes, labels and sized elements, and AgentFrame supplies what the agent kinds
 * share, except for the method row and the single inputs of a vector.
 */
#include "zandortools/Lumet/LumetCanvasBuilder.h"

#include <array>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiSystem.h"
#include "zandortools/Lumet/CounterAgent.h"
#include "zandortools/Lumet/DropAgent.h"
#include "zandortools/Lumet/InputFieldAgent.h"
#include "zandortools/Lumet/LumetGUI.h"
#include "zandortools/Lumet/MethodAgent.h"
#include "zandortools/Lumet/Minion.h"
#include "zandortools/Lumet/NiceToggle.h"
#include "zandortools/Lumet/SizeAnimation.h"
#include "zandortools/Lumet/SliderAgent.h"
#include "zandortools/Lumet/ToggleAgent.h"
#include "zandortools/Lumet/VectorAgent.h"

namespace ZandorTools::Lumet {

namespace {

using Engine::Color;
using Engine::RectTransform;
using Engine::Transform;

constexpr Color Backdrop{0.04f, 0.05f, 0.07f, 0.93f};
constexpr Color PanelColor{0.12f, 0.13f, 0.17f, 1.0f};
constexpr Color CellColor{0.18f, 0.19f, 0.24f, 1.0f};
constexpr Color FieldColor{0.07f, 0.08f, 0.10f, 1.0f};
constexpr Color TextColor{0.93f, 0.94f, 0.96f, 1.0f};
constexpr Color DimText{0.62f, 0.64f, 0.70f, 1.0f};
// Both heights are used twice: for the strip itself and for the inset of what lies below it. The
// header's also positions the scrolling lists, and the name's also positions each agent's control
// area.
constexpr float HeaderHeight = 64.0f;
constexpr float NameHeight = 36.0f;

// Anchors between two corners of the parent (fractions) with pixel insets from them.
void Anchor(RectTransform& rect, glm::vec2 min, glm::vec2 max, glm::vec2 offsetMin = {},
            glm::vec2 offsetMax = {}) {
    // A positive offsetMin and a negative offsetMax shrink the rectangle inwards. When both
    // anchors are the same point, the offsets alone give the size: {-40, -40} to {-6, -6} at the
    // top-right corner is a square of 34 by 34.
    rect.AnchorMin(min);
    rect.AnchorMax(max);
    rect.OffsetMin(offsetMin);
    rect.OffsetMax(offsetMax);
}

Engine::Image& Box(const std::string& name, Transform& parent, Color color,
                   const char* sprite = "panel") {
    Engine::Image& image = Engine::UiFactory::CreateImage(name, parent, color);
    image.SpriteName(sprite);
    // Slicing stretches the middle of the sprite and keeps its corners, so one sprite can back
    // boxes of many sizes.
    image.ImageType(Engine::Image::Type::Sliced);
    image.PixelsPerUnitMultiplier(2.0f);
    return image;
}

Engine::Text& Label(const std::string& name, Transform& parent, std::string_view text, float size,
                    Engine::TextAnchor alignment = Engine::TextAnchor::MiddleLeft,
                    Color color = TextColor) {
    Engine::Text& label = Engine::UiFactory::CreateText(name, parent, text, size);
    label.Alignment(alignment);
    label.Color(color);
    // Labels ignore touches, so that a tap on a button's caption reaches the button behind it.
    label.RaycastTarget(false);
    return label;
}

// The caption is a child of the button and is not returned. A caller that needs to change it later
// looks it up among the children, as BuildCounterAgent does.
Engine::Button& TextButton(const std::string& name, Transform& parent, std::string_view text,
                           Color color, float fontSize) {
    Engine::Image& back = Box(name, parent, color);
    Engine::Button& button = back.Owner().AddComponent<Engine::Button>();
    Engine::Text& label =
        Label("Text", back.GetTransform(), text, fontSize, Engine::TextAnchor::MiddleCenter);
    Engine::UiFactory::Stretch(*label.GetRectTransform());
    return button;
}

// A negative width or height skips that setter and leaves the element's default in place. A given
// height is also the minimum, so a layout cannot squeeze it below that, while a width is only a
// preference. A flexibleWidth above 0 lets the element take up spare room in its row.
Engine::LayoutElement& Sized(Engine::SceneObject& object, float width, float height,
                             float flexibleWidth = 0.0f) {
    Engine::LayoutElement& element = object.AddComponent<Engine::LayoutElement>();
    if (width >= 0.0f) {
        element.PreferredWidth(width);
    }
    if (height >= 0.0f) {
        element.PreferredHeight(height);
        element.MinHeight(height);
    }
    element.FlexibleWidth(flexibleWidth);
    return element;
}

// The parts every agent has: its back, the name label along the top, the watch button in the
// top-right corner and the size pulse. Returns the area below the name for the control.
RectTransform& AgentFrame(Engine::SceneObject& root, Agent& agent, const Settings& look) {
    // Dereferenced without a check, so the root must already have its rectangle; the template
    // wrapper in Build adds one before it calls the builder.
    RectTransform& rect = *root.GetComponent<RectTransform>();
    // The same 400 by 200 as the grid cell in BuildPanel, scaled alike: at a size of 1.25 both are
    // 500 by 250. Change the two together.
    rect.SizeDelta(glm::vec2(400.0f * look.size, 200.0f * look.size));
    Engine::Image& back = root.AddComponent<Engine::Image>();
    back.SpriteName("panel");
    back.ImageType(Engine::Image::Type::Sliced);
    back.PixelsPerUnitMultiplier(2.0f);
    back.Color(CellColor);
    Sized(root, 300.0f * look.size, -1.0f);
    agent.self = rect;
    agent.sizeAnim = root.AddComponent<SizeAnimation>();

    Engine::Text& name = Label("Name", root.GetTransform(), "", look.H());
    // The label runs from 36 to 4 below the top edge, so it is 32 high. It stops 44 short of the
    // right edge because the watch button begins 40 from that edge.
    Anchor(*name.GetRectTransform(), {0.0f, 1.0f}, {1.0f, 1.0f}, {10.0f, -NameHeight},
           {-44.0f, -4.0f});
    agent.noon = name;

    Engine::Image& watchBack = Box("Watch", root.GetTransform(), look.forward, "circle");
    Anchor(*watchBack.GetRectTransform(), {1.0f, 1.0f}, {1.0f, 1.0f}, {-40.0f, -40.0f},
           {-6.0f, -6.0f});
    Engine::Button& watch = watchBack.Owner().AddComponent<Engine::Button>();
    Engine::Image& icon =
        Engine::UiFactory::CreateImage("Icon", watchBack.GetTransform(), TextColor);
    icon.Sprite(look.focus);
    icon.RaycastTarget(false);
    // An inset of 8 on each side leaves the icon 18 by 18 inside the button's 34 by 34. The icon
    // ignores touches, so they go to the button.
    Anchor(*icon.GetRectTransform(), {0.0f, 0.0f}, {1.0f, 1.0f}, {8.0f, 8.0f}, {-8.0f, -8.0f});
    agent.watchButton = watch;
    agent.watchButtonBack = watchBack;
    agent.watchButtonIcon = icon;

    RectTransform& area = Engine::UiFactory::CreateRect("Control", root.GetTransform());
    // The control area starts 38 below the top, which is 2 under the name strip, and keeps 8 from
    // the other edges. An agent of 400 by 200 therefore leaves 384 by 154 for its control.
    Anchor(area, {0.0f, 0.0f}, {1.0f, 1.0f}, {8.0f, 8.0f}, {-8.0f, -NameHeight - 2.0f});
    return area;
}

// The input box comes back without a position of its own, so each caller anchors it. Only the text
// inside is placed here, 8 in from the left and right.
Engine::InputField& TextInput(Transform& parent, const Settings& look) {
    Engine::Image& back = Box("Input", parent, FieldColor);
    Engine::InputField& input = back.Owner().AddComponent<Engine::InputField>();
    Engine::Text& text = Label("Text", back.GetTransform(), "", look.H());
    Anchor(*text.GetRectTransform(), {0.0f, 0.0f}, {1.0f, 1.0f}, {8.0f, 0.0f}, {-8.0f, 0.0f});
    input.TextComponent(&text);
    return input;
}

void BuildInputAgent(Engine::SceneObject& root, const Settings& look) {
    auto& agent = root.AddComponent<InputFieldAgent>();
    RectTransform& area = AgentFrame(root, agent, look);
    Engine::InputField& input = TextInput(area.GetTransform(), look);
    Anchor(*input.GetRectTransform(), {0.0f, 0.0f}, {1.0f, 1.0f});
    agent.input = input;
    // The listener keeps a Ref and asks it at each call, doing nothing when it gives null. A
    // captured plain reference could dangle if the box outlived the agent.
    input.OnEndEdit().AddListener([ref = Engine::Ref<InputFieldAgent>(agent)](const std::string&) {
        if (InputFieldAgent* a = ref.Get(); a != nullptr) {
            a->InputEdit();
        }
    });
}

void BuildToggleAgent(Engine::SceneObject& root, const Settings& look) {
    auto& agent = root.AddComponent<ToggleAgent>();
    RectTransform& area = AgentFrame(root, agent, look);
    Engine::Image& track =
        Box("Switch", area.GetTransform(), Color{0.35f, 0.36f, 0.42f, 1.0f}, "panel");
    // Replaces the multiplier of 2 that Box has just set.
    track.PixelsPerUnitMultiplier(1.0f);
    RectTransform& rect = *track.GetRectTransform();
    // Anchors and pivot are all at the left middle, so the switch keeps its 96 by 44 and stays
    // vertically centred, 4 in from the left, however large the agent is.
    Anchor(rect, {0.0f, 0.5f}, {0.0f, 0.5f});
    rect.Pivot({0.0f, 0.5f});
    rect.SizeDelta({96.0f, 44.0f});
    rect.AnchoredPosition({4.0f, 0.0f});
    Engine::Image& knob = Box("Knob", track.GetTransform(), TextColor, "circle");
    knob.RaycastTarget(false);
    // A knob of 38 in a track 44 high leaves 3 above and below when centred.
    knob.GetRectTransform()->SizeDelta({38.0f, 38.0f});
    auto& nice = track.Owner().AddComponent<NiceToggle>();
    nice.knob = *knob.GetRectTransform();
    nice.track = track;
    Engine::Button& button = track.Owner().AddComponent<Engine::Button>();
    // The press goes to the NiceToggle and not to the agent, which only gets a reference to it
    // below.
    button.OnClick().AddListener(&nice, &NiceToggle::Press);
    agent.back = track;
    agent.niceToggle = nice;
    nice.Teleport();
}

void BuildDropAgent(Engine::SceneObject& root, const Settings& look) {
    auto& agent = root.AddComponent<DropAgent>();
    RectTransform& area = AgentFrame(root, agent, look);
    Engine::Image& back = Box("Dropdown", area.GetTransform(), FieldColor);
    Anchor(*back.GetRectTransform(), {0.0f, 0.0f}, {1.0f, 1.0f});
    Engine::Dropdown& dropdown = back.Owner().AddComponent<Engine::Dropdown>();
    Engine::Text& caption = Label("Caption", back.GetTransform(), "", look.H());
    Anchor(*caption.GetRectTransform(), {0.0f, 0.0f}, {1.0f, 1.0f}, {8.0f, 0.0f}, {-8.0f, 0.0f});
    dropdown.CaptionText(&caption);
    // The agent's `content` is not set here, so DropAgent::Load passes over its sizing step and
    // only fills the list. The options come from Load too; this builder leaves the drop-down
    // empty.
    agent.dropdown = dropdown;
}

void BuildSliderAgent(Engine::SceneObject& root, const Settings& look) {
    auto& agent = root.AddComponent<SliderAgent>();
    RectTransform& area = AgentFrame(root, agent, look);
    // Three labels share the upper half of the area. The current value is centred over the full
    // width, while the minimum and maximum keep to the outer 30 percent on either side, so a very
    // long current value can run into them.
    Engine::Text& current =
        Label("Current", area.GetTransform(), "", look.H(), Engine::TextAnchor::MiddleCenter);
    Anchor(*current.GetRectTransform(), {0.0f, 0.5f}, {1.0f, 1.0f});
    Engine::Text& min =
        Label("Min", area.GetTransform(), "", look.P(), Engine::TextAnchor::MiddleLeft, DimText);
    Anchor(*min.GetRectTransform(), {0.0f, 0.5f}, {0.3f, 1.0f});
    Engine::Text& max =
        Label("Max", area.GetTransform(), "", look.P(), Engine::TextAnchor::MiddleRight, DimText);
    Anchor(*max.GetRectTransform(), {0.7f, 0.5f}, {1.0f, 1.0f});

    Engine::Image& track = Box("Slider", area.GetTransform(), FieldColor);
    Anchor(*track.GetRectTransform(), {0.0f, 0.0f}, {1.0f, 0.5f}, {6.0f, 6.0f}, {-6.0f, -6.0f});
    Engine::Slider& slider = track.Owner().AddComponent<Engine::Slider>();
    // Fill and handle each get a parent as large as the track, and the slider receives only the
    // inner rectangles. Both ignore touches, so a drag lands on the track, which carries the
    // Slider.
    RectTransform& fillArea = Engine::UiFactory::CreateRect("Fill Area", track.GetTransform());
    Anchor(fillArea, {0.0f, 0.0f}, {1.0f, 1.0f});
    Engine::Image& fill = Box("Fill", fillArea.GetTransform(), look.button);
    fill.RaycastTarget(false);
    slider.FillRect(fill.GetRectTransform());
    RectTransform& handleArea = Engine::UiFactory::CreateRect("Handle Area", track.GetTransform());
    Anchor(handleArea, {0.0f, 0.0f}, {1.0f, 1.0f});
    Engine::Image& handle = Box("Handle", handleArea.GetTransform(), TextColor, "circle");
    handle.RaycastTarget(false);
    handle.GetRectTransform()->SizeDelta({30.0f, 0.0f});
    slider.HandleRect(handle.GetRectTransform());
    agent.slider = slider;
    agent.currentText = current;
    agent.minText = min;
    agent.maxText = max;
}

void BuildCounterAgent(Engine::SceneObject& root, const Settings& look) {
    auto& agent = root.AddComponent<CounterAgent>();
    RectTransform& area = AgentFrame(root, agent, look);
    // The plain signs are placeholders: CounterAgent::Load writes the step after them and also
    // wires the clicks, since the step is not known here. The two buttons take 30 percent of the
    // width each and the value the 40 between them.
    Engine::Button& backward =
        TextButton("Backward", area.GetTransform(), "-", look.dark, look.H());
    Anchor(*backward.GetRectTransform(), {0.0f, 0.0f}, {0.3f, 1.0f});
    Engine::Button& forward = TextButton("Forward", area.GetTransform(), "+", look.dark, look.H());
    Anchor(*forward.GetRectTransform(), {0.7f, 0.0f}, {1.0f, 1.0f});
    Engine::Text& current =
        Label("Current", area.GetTransform(), "", look.H(), Engine::TextAnchor::MiddleCenter);
    Anchor(*current.GetRectTransform(), {0.3f, 0.0f}, {0.7f, 1.0f});
    agent.backwardButton = backward;
    agent.forwardButton = forward;
    agent.backwardText = backward.Owner().GetComponentInChildren<Engine::Text>();
    agent.forwardText = forward.Owner().GetComponentInChildren<Engine::Text>();
    agent.currentText = current;
}

void BuildVectorAgent(Engine::SceneObject& root, const Settings& look) {
    auto& agent = root.AddComponent<VectorAgent>();
    RectTransform& area = AgentFrame(root, agent, look);
    for (size_t i = 0; i < agent.inputs.size(); ++i) {
        // Each cell is a third of the width, so the one at index 1 runs from 1/3 to 2/3. The
        // divisor is fixed and does not follow the size of `inputs`, so another number of inputs
        // needs another divisor. The inset of 2 on both sides leaves 4 between neighbours.
        const float from = static_cast<float>(i) / 3.0f;
        RectTransform& cell =
            Engine::UiFactory::CreateRect("Input" + std::to_string(i), area.GetTransform());
        Anchor(cell, {from, 0.0f}, {from + 1.0f / 3.0f, 1.0f}, {2.0f, 0.0f}, {-2.0f, 0.0f});
        // Each input is an agent of its own but does not go through AgentFrame. It has no name
        // label, watch button or size animation, so code that handles these inputs must accept
        // empty references for them.
        auto& input = cell.Owner().AddComponent<InputFieldAgent>();
        Engine::InputField& field = TextInput(cell.GetTransform(), look);
        Anchor(*field.GetRectTransform(), {0.0f, 0.0f}, {1.0f, 1.0f});
        input.input = field;
        input.self = cell;
        field.OnEndEdit().AddListener(
            [ref = Engine::Ref<InputFieldAgent>(input)](const std::string&) {
                if (InputFieldAgent* a = ref.Get(); a != nullptr) {
                    a->InputEdit();
                }
            });
        agent.inputs[i] = input;
    }
}

// A method is a row and not a grid cell, so this builder sets up its own back and layout in place
// of AgentFrame, and the agent gets no watch button.
void BuildMethodAgent(Engine::SceneObject& root, const Settings& look) {
    auto& agent = root.AddComponent<MethodAgent>();
    Engine::Image& back = root.AddComponent<Engine::Image>();
    back.SpriteName("panel");
    back.ImageType(Engine::Image::Type::Sliced);
    back.PixelsPerUnitMultiplier(2.0f);
    back.Color(CellColor);
    // The width is left to the column that holds the row. The height is 110 at a size of 1 and
    // 137.5 at 1.25.
    Sized(root, -1.0f, 110.0f * look.size);
    auto& row = root.AddComponent<Engine::HorizontalLayoutGroup>();
    row.Padding(Engine::RectOffset{10.0f, 10.0f, 6.0f, 6.0f});
    row.Spacing(8.0f);
    row.ChildControlWidth(true);
    row.ChildControlHeight(true);
    // With forced expansion off, spare width is shared out by flexible width alone. The label cell
    // has 1 and the button 0, so the label grows and the button stays at its preferred width.
    row.ChildForceExpandWidth(false);
    row.ChildForceExpandHeight(true);
    agent.self = *root.GetComponent<RectTransform>();
    agent.sizeAnim = root.AddComponent<SizeAnimation>();

    RectTransform& labelCell = Engine::UiFactory::CreateRect("Label", root.GetTransform());
    Sized(labelCell.Owner(), 120.0f, -1.0f, 1.0f);
    Engine::Text& name = Label("Name", labelCell.GetTransform(), "", look.H());
    Engine::UiFactory::Stretch(*name.GetRectTransform());
    agent.noon = name;

    Engine::Button& execute =
        TextButton("Execute", root.GetTransform(), "Run", look.button, look.H());
    Sized(execute.Owner(), 120.0f * look.size, -1.0f);
    agent.executeButton = execute;
}

void BuildPanel(Engine::SceneObject& root, const Settings& look) {
    auto& panel = root.AddComponent<Minion>();
    Engine::Image& back = root.AddComponent<Engine::Image>();
    back.SpriteName("panel");
    back.ImageType(Engine::Image::Type::Sliced);
    back.PixelsPerUnitMultiplier(2.0f);
    back.Color(PanelColor);
    auto& column = root.AddComponent<Engine::VerticalLayoutGroup>();
    column.Padding(Engine::RectOffset{12.0f, 12.0f, 10.0f, 12.0f});
    column.Spacing(8.0f);
    column.ChildControlWidth(true);
    column.ChildControlHeight(true);
    column.ChildForceExpandWidth(true);
    // Rows keep their preferred height; forcing expansion would spread spare panel height among
    // them.
    column.ChildForceExpandHeight(false);
    panel.self = *root.GetComponent<RectTransform>();

    Engine::Text& title = Label("Title", root.GetTransform(), "", look.H());
    title.HorizontalOverflow(Engine::Text::HorizontalWrap::Wrap);
    panel.title = title;

    RectTransform& fields = Engine::UiFactory::CreateRect("Fields", root.GetTransform());
    auto& grid = fields.Owner().AddComponent<Engine::GridLayoutGroup>();
    grid.Spacing({8.0f, 8.0f});
    // The cell size is worked out once, when the panel is built. The panel keeps the grid in
    // `fieldLayout`, through which a later change of size can reach it.
    grid.CellSize({400.0f * look.size, 200.0f * look.size});
    panel.fieldHolder = fields;
    panel.fieldLayout = grid;
}

// A scrolling list filling `parent` below the header: returns the list's content, which grows
// with what it holds.
RectTransform& ScrollingList(const std::string& name, Transform& parent) {
    Engine::Image& area = Engine::UiFactory::CreateImage(name, parent, Color::Clear());
    Anchor(*area.GetRectTransform(), {0.0f, 0.0f}, {1.0f, 1.0f}, {8.0f, 8.0f},
           {-8.0f, -HeaderHeight - 8.0f});
    Engine::ScrollRect& scroll = area.Owner().AddComponent<Engine::ScrollRect>();
    scroll.Horizontal(false);
    scroll.Vertical(true);
    scroll.Movement(Engine::ScrollRect::MovementType::Clamped);
    RectTransform& viewport = Engine::UiFactory::CreateRect("Viewport", area.GetTransform());
    Engine::UiFactory::Stretch(viewport);
    viewport.Owner().AddComponent<Engine::RectMask2D>();
    RectTransform& content = Engine::UiFactory::CreateRect("Content", viewport.GetTransform());
    // The content is anchored along the viewport's top edge with its pivot there too, so it takes
    // the viewport's width and grows downwards. A pivot in the middle would make it grow both ways
    // and push the first rows out of view.
    content.AnchorMin({0.0f, 1.0f});
    content.AnchorMax({1.0f, 1.0f});
    content.Pivot({0.5f, 1.0f});
    content.SizeDelta({0.0f, 0.0f});
    content.AnchoredPosition({0.0f, 0.0f});
    auto& column = content.Owner().AddComponent<Engine::VerticalLayoutGroup>();
    column.Spacing(10.0f);
    column.ChildControlWidth(true);
    column.ChildControlHeight(true);
    column.ChildForceExpandWidth(true);
    column.ChildForceExpandHeight(false);
    // The column adds up the preferred heights of its children and the fitter applies the sum to
    // the content, which starts at zero height. Without the fitter there would be nothing to
    // scroll.
    auto& fitter = content.Owner().AddComponent<Engine::ContentSizeFitter>();
    fitter.VerticalFit(Engine::ContentSizeFitter::FitMode::PreferredSize);
    scroll.Viewport(&viewport);
    scroll.Content(&content);
    return content;
}

}  // namespace

LumetGUI& LumetCanvasBuilder::Build() {
    Engine::Canvas& canvas = Engine::UiFactory::CreateCanvas("LumetInspector", SortingOrder);
    Engine::SceneObject& root = canvas.Owner();
    // Kept inactive until the references below are filled in, so that components do not start
    // running on a half-built GUI.
    root.SetActive(false);
    if (auto* scaler = root.GetComponent<Engine::CanvasScaler>(); scaler != nullptr) {
        // The height is about 2.165 times the width. Matching at 0 scales by width alone, so the
        // layout's widths hold on taller or shorter screens and only the height available to the
        // lists changes.
        scaler->ReferenceResolution({ReferenceWidth, ReferenceWidth * 2048.0f / 946.0f});
        scaler->MatchWidthOrHeight(0.0f);
    }
    LumetGUI& gui = root.AddComponent<LumetGUI>();
    Settings& look = gui.settings;
    Engine::SpriteAtlas& atlas = Engine::UiSystem::Get().Atlas();
    // Set before a template runs, because AgentFrame copies the focus sprite into each watch icon
    // as it builds.
    look.focus = atlas.Get("ring");
    look.close = atlas.Get("icon_cross");

    RectTransform& self = Engine::UiFactory::CreateRect("Self", root.GetTransform());
    Engine::UiFactory::Stretch(self);
    gui.self = self;

    // The backdrop holds both lists; hidden with the header.
    Engine::Image& background =
        Engine::UiFactory::CreateImage("Background", self.GetTransform(), Backdrop);
    Engine::UiFactory::Stretch(*background.GetRectTransform());
    gui.background = background;
    // ScrollingList returns the innermost rectangle. Two parents up, past the viewport, is the
    // scroll area, which is kept as the panel; its content is then read back from the ScrollRect.
    // Another level inside ScrollingList would break this climb, here and for the logs.
    RectTransform& agents = *ScrollingList("Agents", background.GetTransform())
                                 .ParentRectTransform()
                                 ->ParentRectTransform();
    gui.agentsPanel = agents;
    gui.content = *agents.Owner().GetComponent<Engine::ScrollRect>()->Content();
    RectTransform& logs = *ScrollingList("Logs", background.GetTransform())
                               .ParentRectTransform()
                               ->ParentRectTransform();
    gui.logsPanel = logs;
    RectTransform& logLines = *logs.Owner().GetComponent<Engine::ScrollRect>()->Content();
    // Log lines sit closer together than the spacing of 10 that ScrollingList gives.
    logLines.Owner().GetComponent<Engine::VerticalLayoutGroup>()->Spacing(4.0f);
    gui.logsHolder = logLines;
    // The inspector starts closed: the backdrop is hidden here and the header once its buttons are
    // in place.
    background.Owner().SetActive(false);

    Engine::Image& header = Box("Header", self.GetTransform(), look.dark);
    Anchor(*header.GetRectTransform(), {0.0f, 1.0f}, {1.0f, 1.0f}, {0.0f, -HeaderHeight},
           {0.0f, 0.0f});
    gui.header = *header.GetRectTransform();
    auto& bar = header.Owner().AddComponent<Engine::HorizontalLayoutGroup>();
    bar.Padding(Engine::RectOffset{8.0f, 8.0f, 8.0f, 8.0f});
    bar.Spacing(6.0f);
    bar.ChildControlWidth(true);
    bar.ChildControlHeight(true);
    bar.ChildForceExpandWidth(false);
    bar.ChildForceExpandHeight(true);
    struct HeaderButton {
        const char* name;
        const char* label;
        float width;
    };
    // The order is both the order on screen and the index into `made` below, so moving an entry
    // means changing the wiring as well. The widths add up to 474; with 30 of spacing and 16 of
    // padding the bar needs 520.
    const std::array<HeaderButton, 6> buttons = {{{"AgentsTab", "Agents", 120.0f},
                                                  {"LogsTab", "Logs", 96.0f},
                                                  {"Clear", "Clear", 90.0f},
                                                  {"Smaller", "A-", 56.0f},
                                                  {"Larger", "A+", 56.0f},
                                                  {"Close", "X", 56.0f}}};
    std::array<Engine::Button*, 6> made{};
    for (size_t i = 0; i < buttons.size(); ++i) {
        Engine::Button& button =
            TextButton(buttons[i].name, header.GetTransform(), buttons[i].label, look.dark, 20.0f);
        // Only the Logs tab, at index 1, is flexible. It takes the bar's spare width and so pushes
        // the four buttons after it to the right edge.
        Sized(button.Owner(), buttons[i].width, -1.0f, i == 1 ? 1.0f : 0.0f);
        made[i] = &button;
    }
    made[0]->OnClick().AddListener(&gui, &LumetGUI::OpenAgents);
    made[1]->OnClick().AddListener(&gui, &LumetGUI::OpenLogs);
    made[2]->OnClick().AddListener(&gui, &LumetGUI::ClearLogs);
    made[3]->OnClick().AddListener([ref = Engine::Ref<LumetGUI>(gui)] {
        if (LumetGUI* g = ref.Get(); g != nullptr) {
            // One press changes the size by an eighth, which a float holds exactly, so repeated
            // presses do not drift. The lower limit is 0.5: from 0.625 a press gives 0.5, and
            // further presses stay there.
            g->Resize(std::max(0.5f, g->settings.size - 0.125f));
        }
    });
    made[4]->OnClick().AddListener([ref = Engine::Ref<LumetGUI>(gui)] {
        if (LumetGUI* g = ref.Get(); g != nullptr) {
            // The upper limit is 1.5, so 1.375 goes to 1.5 and stays there.
            g->Resize(std::min(1.5f, g->settings.size + 0.125f));
        }
    });
    made[5]->OnClick().AddListener(&gui, &LumetGUI::Toggle);
    gui.agentsButtonImage = made[0]->Owner().GetComponent<Engine::Image>();
    gui.logsButtonImage = made[1]->Owner().GetComponent<Engine::Image>();
    header.Owner().SetActive(false);

    // Always on screen, small and see-through, at the left edge below the middle.
    Engine::Button& toggle = TextButton("LumetToggle", self.GetTransform(), "{ }",
                                        Color{0.10f, 0.11f, 0.14f, 0.45f}, 18.0f);
    RectTransform& toggleRect = *toggle.GetRectTransform();
    // Both anchors are one point on the left edge, 38 percent of the way up. With the pivot at the
    // left middle, the button of 44 by 44 is centred on that height and stands 4 in from the edge.
    // Its parent is `self`, so hiding the backdrop and header leaves it on screen.
    Anchor(toggleRect, {0.0f, 0.38f}, {0.0f, 0.38f});
    toggleRect.Pivot({0.0f, 0.5f});
    toggleRect.SizeDelta({44.0f, 44.0f});
    toggleRect.AnchoredPosition({4.0f, 0.0f});
    toggle.OnClick().AddListener(&gui, &LumetGUI::Toggle);
    gui.toggleButton = toggle.Owner();

    // Each template builds its kind on a root with a rectangle, sized by the shared settings.
    const Settings* shared = &gui.settings;
    using Build = void (*)(Engine::SceneObject&, const Settings&);
    // The wrapper captures the address of the settings and not a copy, so each build uses the size
    // in force at that moment. The settings are part of the GUI, so the templates must not be run
    // after it is gone.
    auto kind = [shared](const char* name, Build build) {
        return Engine::Template(name, [shared, build](Engine::SceneObject& r) {
            // The rectangle has to come first, since the builders fetch it from the root and
            // dereference it unchecked.
            r.AddComponent<RectTransform>();
            build(r, *shared);
        });
    };
    gui.toggleAgent = kind("ToggleAgent", &BuildToggleAgent);
    gui.fieldAgent = kind("FieldAgent", &BuildInputAgent);
    gui.dropAgent = kind("DropAgent", &BuildDropAgent);
    gui.sliderAgent = kind("SliderAgent", &BuildSliderAgent);
    gui.counterAgent = kind("CounterAgent", &BuildCounterAgent);
    gui.vectorAgent = kind("VectorAgent", &BuildVectorAgent);
    gui.methodAgent = kind("MethodAgent", &BuildMethodAgent);
    gui.minionAgent = kind("Panel", &BuildPanel);
    gui.logAgent = Engine::Template("LogLine", [shared](Engine::SceneObject& r) {
        r.AddComponent<RectTransform>();
        Engine::Text& text = r.AddComponent<Engine::Text>();
        // The font size is read when the line is made, so a later change of size does not by
        // itself alter lines already in the list.
        text.FontSize(shared->H());
        text.Color(TextColor);
        text.RaycastTarget(false);
    });
    root.SetActive(true);
    return gui;
}

}  // namespace ZandorTools::Lumet
