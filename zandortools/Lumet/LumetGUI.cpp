/*
 * Finds the marked members of live components and builds a panel of controls for each component,
 * next to a list of log lines. Refresh is the centre: it destroys the old panels, scans the scene,
 * and lets CreateAgent pick a control for each field by its value's kind and its mark. Log
 * messages take a separate path: the listener set in OnEnable only queues text, and LateUpdate
 * turns the queue into text objects. Focus lifts one control out of its panel and hides the rest,
 * and UnFocus puts it back. References are resolved and checked for null at each use, since panels
 * and lines can be gone by then.
 */
#include "zandortools/Lumet/LumetGUI.h"

#include <algorithm>
#include <typeinfo>

#include "engine/core/Objects.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeName.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Font.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/Text.h"
#include "zandortools/Lumet/CounterAgent.h"
#include "zandortools/Lumet/DropAgent.h"
#include "zandortools/Lumet/InputFieldAgent.h"
#include "zandortools/Lumet/MethodAgent.h"
#include "zandortools/Lumet/Minion.h"
#include "zandortools/Lumet/NiceToggle.h"
#include "zandortools/Lumet/SliderAgent.h"
#include "zandortools/Lumet/ToggleAgent.h"
#include "zandortools/Lumet/VectorAgent.h"

namespace ZandorTools::Lumet {

namespace {

// The class's own name, without its namespaces.
std::string ShortTypeName(const Engine::Component& component) {
    // For a polymorphic object, typeid on a reference gives the dynamic type, so a component held
    // through its base class still yields its own class.
    const std::string dotted = Engine::DottedTypeName(typeid(component));
    const size_t dot = dotted.rfind('.');
    // For "Game.Ui.Panel" the last dot is at 7, so the text from 8 on, "Panel", is returned. A
    // name without a dot is returned whole.
    return dot == std::string::npos ? dotted : dotted.substr(dot + 1);
}

// Copies a template under the given parent and returns the wanted component of the copy. An empty
// template gives null without creating anything, so callers must check the result before using it.
template <class A>
A* Spawn(const Engine::Template& source, Engine::Transform& under) {
    if (source.IsEmpty()) {
        return nullptr;
    }
    Engine::SceneObject& object = Engine::Instantiate(source, &under);
    // The copy is switched on whatever state its template is kept in.
    object.SetActive(true);
    return object.GetComponent<A>();
}

// A reference that resolves to null is ignored, so the tab code can run even if an image was not
// set.
void SetColor(const Engine::Ref<Engine::Image>& image, Engine::Color color) {
    if (Engine::Image* i = image.Get(); i != nullptr) {
        i->Color(color);
    }
}

// Switches the whole object that owns the rectangle, not just the rectangle component.
void SetActive(const Engine::Ref<Engine::RectTransform>& rect, bool value) {
    if (Engine::RectTransform* r = rect.Get(); r != nullptr) {
        r->Owner().SetActive(value);
    }
}

// Takes the reference by value: the routine outlives the call that started it, so it needs its own
// copy in the coroutine frame.
Engine::Routine FinishLayoutOf(Engine::Ref<LumetGUI> gui) {
    co_await Engine::NextFrame{};
    // Resolved only after the wait, because the inspector may have been destroyed during that
    // frame. A null inspector also makes the content null, so the single check below covers both.
    LumetGUI* inspector = gui.Get();
    Engine::RectTransform* content = inspector != nullptr ? inspector->content.Get() : nullptr;
    if (content == nullptr) {
        co_return;
    }
    std::vector<Engine::Text*> texts;
    content->Owner().GetComponentsInChildren(texts, true);
    for (Engine::Text* text : texts) {
        text->Font(inspector->settings.basic);
    }
    // Comes after the fonts are set, so that the forced update works with the final fonts.
    Engine::Canvas::ForceUpdateCanvases();
}

}  // namespace

LumetGUI* LumetGUI::Instance() {
    // Nothing is cached, so each call searches again and cannot return a pointer kept from an
    // earlier inspector.
    return Engine::FindFirstObjectOfType<LumetGUI>(true);
}

void LumetGUI::Awake() {}

void LumetGUI::OnEnable() {
    // Zero means no listener is registered. The check keeps a repeated enable from adding a second
    // listener, which would show each message twice.
    if (logListener_ == 0) {
        logListener_ = Engine::Log::AddListener(
            [ref = Engine::Ref<LumetGUI>(this)](const Engine::LogEntry& entry) {
                // The callback holds a reference instead of a bare this, so a message that arrives
                // after the inspector is gone is ignored.
                if (LumetGUI* gui = ref.Get(); gui != nullptr) {
                    gui->Log(entry.message, {}, KindOf(entry.level));
                }
            });
    }
}

void LumetGUI::OnDisable() {
    if (logListener_ != 0) {
        Engine::Log::RemoveListener(logListener_);
        // Back to zero, so that the next OnEnable registers again.
        logListener_ = 0;
    }
}

void LumetGUI::Start() {
    Engine::Transform* root = &GetTransform();
    // Climbs to the topmost ancestor, so that the whole canvas is kept across scene loads and not
    // just this object.
    while (root->Parent() != nullptr) {
        root = root->Parent();
    }
    Engine::DontDestroyOnLoad(root->Owner());
    OpenAgents();
    Refresh();
    started_ = true;
}

// Exactly one tab is open at a time: its button gets the `button` colour and the other one the
// `dark` colour. OpenLogs is the mirror image, so a change here needs its counterpart there.
void LumetGUI::OpenAgents() {
    SetActive(agentsPanel, true);
    SetActive(logsPanel, false);
    SetColor(agentsButtonImage, settings.button);
    SetColor(logsButtonImage, settings.dark);
}

void LumetGUI::OpenLogs() {
    SetActive(agentsPanel, false);
    SetActive(logsPanel, true);
    SetColor(agentsButtonImage, settings.dark);
    SetColor(logsButtonImage, settings.button);
}

void LumetGUI::Refresh() {
    // 1.
    for (const auto& panel : std::vector<Engine::Ref<Minion>>(minions)) {
        if (Minion* m = panel.Get(); m != nullptr) {
            // Destroy erases the panel from `minions`, which is why the loop walks a copy of the
            // list; walking the list itself would invalidate the iteration.
            Destroy(*m);
        }
    }
    // Drops references that were already null and so were skipped by the loop.
    minions.clear();
    if (Engine::RectTransform* rect = self.Get(); rect != nullptr) {
        // Anchors at 0 and 1 with zero offsets stretch the rectangle over its whole parent.
        rect->AnchorMin(glm::vec2(0.0f));
        rect->AnchorMax(glm::vec2(1.0f));
        rect->OffsetMin(glm::vec2(0.0f));
        rect->OffsetMax(glm::vec2(0.0f));
        // Last among its siblings, so it is drawn over them.
        rect->GetTransform().SetAsLastSibling();
    }
    Engine::RectTransform* holder = content.Get();
    // By now the old panels are gone, so without a content holder the inspector is left with an
    // empty list.
    if (holder == nullptr) {
        return;
    }
    // 2.
    std::vector<Engine::Component*> components = Engine::FindObjectsOfType<Engine::Component>();
    // Must run before `minions()` is read below, which hands out the records of the scan.
    Lumet::Scan(components);
    // 3.
    for (const Lumet::Minion& scanned : Lumet::minions()) {
        // Two types share a name here: `Lumet::Minion` is the scan's record of a component and its
        // marked members, while the plain `Minion` below is the panel on screen.
        Engine::Component* component = scanned.mono.Get();
        if (component == nullptr) {
            continue;
        }
        Minion* panel = Spawn<Minion>(minionAgent, holder->GetTransform());
        if (panel == nullptr) {
            Engine::Log::Error("Something went wrong when referencing " +
                               ShortTypeName(*component));
            // A panel that cannot be made costs only its own component; the others are still
            // built.
            continue;
        }
        // Kept inactive while it is filled and switched on as the last step, so it does not appear
        // half built.
        panel->Owner().SetActive(false);
        panel->manager = Engine::Ref<LumetGUI>(this);
        // Has to be set before Title, which returns without writing anything when the panel has no
        // component.
        panel->component = Engine::Ref<Engine::Component>(component);
        Title(*panel);
        // 4.
        for (const Lumet::MethodReference& reference : scanned.methods) {
            MethodAgent* agent = Spawn<MethodAgent>(methodAgent, panel->GetTransform());
            if (agent == nullptr) {
                Engine::Log::Error("Something went wrong when referencing " +
                                   (reference.info != nullptr ? reference.info->name : ""));
                continue;
            }
            agent->Owner().SetActive(true);
            agent->manager = Engine::Ref<Minion>(panel);
            agent->Load(*reference.info, *component, reference.attribute);
            panel->agents.emplace_back(agent);
        }
        // 5.
        for (const Lumet::FieldReference& reference : scanned.fields) {
            Agent* agent = CreateAgent(*component, *reference.field, reference.attribute);
            if (agent == nullptr) {
                const Value current = reference.field->get(*component);
                // CreateAgent also returns null for an empty value; that case is passed over
                // silently, and only a value with content gets a log line.
                if (!IsEmpty(current)) {
                    std::string type =
                        ::ZandorTools::Lumet::KindOf(current) == ValueKind::Unsupported
                            ? std::get<UnsupportedValue>(current).typeName
                            : ValueText(current);
                    // The class's own name, as the panel titles show it.
                    if (const size_t dot = type.rfind('.'); dot != std::string::npos) {
                        // "Engine.Ui.Sprite" has its last dot at 9, so ten characters go and
                        // "Sprite" remains.
                        type.erase(0, dot + 1);
                    }
                    Engine::Log::Write(Engine::LogLevel::Info,
                                       type + " isn't supported (yet) in the Lumet inspector :(");
                }
                continue;
            }
            agent->Owner().SetActive(true);
            agent->manager = Engine::Ref<Minion>(panel);
            if (Engine::RectTransform* fields = panel->fieldHolder.Get(); fields != nullptr) {
                // CreateAgent places the control under the inspector's own rectangle; here it
                // moves into the panel's grid. Without a grid it stays where it was made.
                agent->GetTransform().SetParent(&fields->GetTransform(), false);
            }
            panel->agents.emplace_back(agent);
        }
        // 6. (A panel without fields gives the grid no room.)
        if (Engine::RectTransform* fields = panel->fieldHolder.Get(); fields != nullptr) {
            fields->Owner().SetActive(fields->GetTransform().ChildCount() > 0);
        }
        ApplyCellSize(*panel);
        panel->Owner().SetActive(true);
        minions.emplace_back(panel);
    }
    // 7.
    if (Owner().ActiveInHierarchy()) {
        StartRoutine(FinishLayoutOf(Engine::Ref<LumetGUI>(this)));
    }
}

// Writes a title such as "Class Player on Hero", with the two names bold at size H and the words
// between them at size P. The sizes are baked into the text as tags, so Resize has to call this
// again.
void LumetGUI::Title(Minion& panel) const {
    Engine::Text* title = panel.title.Get();
    const Engine::Component* component = panel.component.Get();
    if (title == nullptr || component == nullptr) {
        return;
    }
    const std::string h = FloatText(settings.H());
    const std::string p = FloatText(settings.P());
    title->SetText("<size=" + p + ">Class </size><size=" + h + "><b>" + ShortTypeName(*component) +
                   "</b></size><size=" + p + "> on </size><size=" + h + "><b>" +
                   component->Owner().Name() + "</b></size>");
}

void LumetGUI::ApplyCellSize(Minion& panel) const {
    if (Engine::GridLayoutGroup* grid = panel.fieldLayout.Get(); grid != nullptr) {
        // The cell keeps its 2:1 shape at any scale: a size of 0.5 gives 200 by 100.
        grid->CellSize(glm::vec2(400.0f * settings.size, 200.0f * settings.size));
    }
}

void LumetGUI::Show() {
    // Rebuilds on every call, even when already shown, so the panels match the components that
    // exist now.
    Refresh();
    SetActive(header, true);
    if (Engine::Image* back = background.Get(); back != nullptr) {
        back->Owner().SetActive(true);
    }
    if (Engine::SceneObject* button = toggleButton.Get(); button != nullptr) {
        button->SetActive(false);
    }
    shown = true;
}

void LumetGUI::Hide() {
    SetActive(header, false);
    if (Engine::Image* back = background.Get(); back != nullptr) {
        back->Owner().SetActive(false);
    }
    if (Engine::SceneObject* button = toggleButton.Get(); button != nullptr) {
        // While a control is being watched the button stays off too. Focus relies on this by
        // setting `focused` before it calls Hide.
        button->SetActive(!Focusing());
    }
    shown = false;
}

void LumetGUI::Toggle() {
    if (Focusing()) {
        return;
    }
    if (shown) {
        Hide();
    } else {
        Show();
    }
}

void LumetGUI::Resize(float size) {
    // Stored first, since ApplyCellSize, Title and the font size below all read the settings.
    // Panels and log lines made later pick up the same scale.
    settings.size = size;
    for (const auto& ref : minions) {
        if (Minion* panel = ref.Get(); panel != nullptr) {
            ApplyCellSize(*panel);
            Title(*panel);
        }
    }
    for (const auto& ref : logs) {
        if (Engine::Text* line = ref.Get(); line != nullptr) {
            line->FontSize(settings.H());
        }
    }
}

// Info, and any value outside the listed levels, ends up as Log. Assert and Exception are never
// produced here; they can only come from a direct call to Log.
LumetGUI::LogKind LumetGUI::KindOf(Engine::LogLevel level) {
    switch (level) {
        case Engine::LogLevel::Error:
            return LogKind::Error;
        case Engine::LogLevel::Warning:
            return LogKind::Warning;
        case Engine::LogLevel::Info:
            break;
    }
    return LogKind::Log;
}

// Assert and Exception lines get no sprite and start with the space before the bracket. The time
// is not padded: a Log message "Ready" at five minutes and seven seconds past nine becomes
// "<sprite name=log> [9:5:7] Ready".
std::string LumetGUI::LogLineText(std::string_view message, LogKind kind, ClockTime time) {
    std::string line;
    switch (kind) {
        case LogKind::Error:
            line = "<sprite name=error>";
            break;
        case LogKind::Warning:
            line = "<sprite name=warning>";
            break;
        case LogKind::Log:
            line = "<sprite name=log>";
            break;
        case LogKind::Assert:
        case LogKind::Exception:
            break;
    }
    line += " [";
    line += std::to_string(time.hour);
    line += ':';
    line += std::to_string(time.minute);
    line += ':';
    line += std::to_string(time.second);
    line += "] ";
    line += message;
    return line;
}

void LumetGUI::Log(std::string_view message, std::string_view trace, LogKind kind) {
    (void)trace;
    // The stamp is the time of the call, not of the later drawing. An unset clock gives a default
    // ClockTime instead of calling an empty function.
    const ClockTime now = clock ? clock() : ClockTime{};
    // Only queues, and creates no objects, because a message can come from the middle of other
    // engine code.
    pending_.push_back(PendingLine{LogLineText(message, kind, now)});
    // Bounds the queue even when LateUpdate does not run for a long time; the oldest lines go
    // first.
    while (pending_.size() > MaxLogLines) {
        pending_.pop_front();
    }
}

void LumetGUI::LateUpdate() {
    if (pending_.empty()) {
        return;
    }
    // Lines waiting beyond what the list keeps would be dropped at once: skip them.
    while (pending_.size() > MaxLogLines) {
        pending_.pop_front();
    }
    std::deque<PendingLine> lines;
    // Takes the whole queue before drawing. A message logged while the lines are created lands in
    // the emptied queue and waits for the next LateUpdate, instead of changing the container under
    // the loop.
    lines.swap(pending_);
    for (const PendingLine& line : lines) {
        AddLogLine(line.text);
    }
    // Trims once after the whole batch: with 500 lines shown and 500 waiting, the list briefly
    // holds 1000 before it returns to 500.
    DropOldestLines();
}

// The text has already left the queue, so a missing holder or template means that the line is
// lost, not retried.
void LumetGUI::AddLogLine(const std::string& text) {
    Engine::RectTransform* holder = logsHolder.Get();
    if (holder == nullptr) {
        return;
    }
    Engine::Text* line = Spawn<Engine::Text>(logAgent, holder->GetTransform());
    if (line == nullptr) {
        return;
    }
    line->Font(settings.basic);
    line->FontSize(settings.H());
    line->SetText(text);
    logs.emplace_back(line);
}

void LumetGUI::DropOldestLines() {
    // Dead references go first, so that they do not count towards the limit and push out live
    // lines.
    std::erase_if(logs,
                  [](const Engine::Ref<Engine::Text>& line) { return line.Get() == nullptr; });
    if (logs.size() <= MaxLogLines) {
        return;
    }
    // New lines are added at the back, so the oldest are at the front: with 503 lines the excess
    // is 3, and entries 0 to 2 are destroyed and erased.
    const size_t excess = logs.size() - MaxLogLines;
    for (size_t i = 0; i < excess; ++i) {
        if (Engine::Text* line = logs[i].Get(); line != nullptr) {
            Engine::Destroy(line->Owner());
        }
    }
    logs.erase(logs.begin(), logs.begin() + static_cast<std::ptrdiff_t>(excess));
}

void LumetGUI::ClearLogs() {
    for (const auto& ref : logs) {
        if (Engine::Text* line = ref.Get(); line != nullptr) {
            Engine::Destroy(line->Owner());
        }
    }
    logs.clear();
    // Waiting lines are cleared as well; otherwise messages from before the clear would show up at
    // the next LateUpdate.
    pending_.clear();
}

// Chooses the control by the kind of the field's current value. For numbers the mark decides
// further: a range gives a slider, otherwise a step gives a counter, otherwise an input field. The
// control is created under the inspector's rectangle, and the caller moves it to its place.
Agent* LumetGUI::CreateAgent(Engine::Component& component, const MemberTable::Field& field,
                             const Command& marker) {
    Engine::RectTransform* root = self.Get();
    if (root == nullptr) {
        return nullptr;
    }
    Engine::Transform& under = root->GetTransform();
    const Value current = field.get(component);
    Agent* agent = nullptr;
    // Binds a new control to its component and field, and passes null through so that it can wrap
    // Spawn directly. It runs before each Load, so the control already knows its target by then.
    auto prepare = [&](Agent* created) {
        if (created != nullptr) {
            created->target = Engine::Ref<Engine::Component>(&component);
            // Keeps the address of the field entry, so the entry must outlive the control.
            created->member = &field;
            created->field = field.name;
        }
        return created;
    };
    switch (::ZandorTools::Lumet::KindOf(current)) {
        case ValueKind::Float: {
            const glm::vec2 range = marker.rangeFloat;
            // Counts a range as set when its squared length reaches a tiny threshold. A range of 0
            // to 1 sums to 1 and gives a slider; a mark made with StepFloat(0.5) leaves the range
            // at zero, sums to 0 and goes on to the step test.
            if (range.x * range.x + range.y * range.y >= 1e-10f) {
                auto* slider =
                    static_cast<SliderAgent*>(prepare(Spawn<SliderAgent>(sliderAgent, under)));
                if (slider != nullptr) {
                    slider->Load(range.x, range.y);
                }
                agent = slider;
            } else if (marker.stepFloat == 0.0f) {
                agent = prepare(Spawn<InputFieldAgent>(fieldAgent, under));
                if (agent != nullptr) {
                    agent->Load();
                }
            } else {
                auto* counter =
                    static_cast<CounterAgent*>(prepare(Spawn<CounterAgent>(counterAgent, under)));
                if (counter != nullptr) {
                    counter->Load(marker.stepFloat);
                }
                agent = counter;
            }
            break;
        }
        case ValueKind::Int: {
            const glm::ivec2 range = marker.rangeInt;
            // Integers need no tolerance: any range other than 0 to 0 gives a slider, and it wins
            // over a step.
            if (range != glm::ivec2(0)) {
                auto* slider =
                    static_cast<SliderAgent*>(prepare(Spawn<SliderAgent>(sliderAgent, under)));
                if (slider != nullptr) {
                    // The slider works in floats, which hold whole numbers exactly only up to
                    // 16777216; larger ends may be rounded.
                    slider->Load(static_cast<float>(range.x), static_cast<float>(range.y));
                }
                agent = slider;
            } else if (marker.stepInt != 0) {
                auto* counter =
                    static_cast<CounterAgent*>(prepare(Spawn<CounterAgent>(counterAgent, under)));
                if (counter != nullptr) {
                    counter->Load(static_cast<float>(marker.stepInt));
                }
                agent = counter;
            } else {
                agent = prepare(Spawn<InputFieldAgent>(fieldAgent, under));
                if (agent != nullptr) {
                    agent->Load();
                }
            }
            break;
        }
        case ValueKind::String:
            agent = prepare(Spawn<InputFieldAgent>(fieldAgent, under));
            break;
        case ValueKind::Bool:
            agent = prepare(Spawn<ToggleAgent>(toggleAgent, under));
            break;
        case ValueKind::Enum:
            agent = prepare(Spawn<DropAgent>(dropAgent, under));
            break;
        case ValueKind::Vector2:
        case ValueKind::Vector3:
            agent = prepare(Spawn<VectorAgent>(vectorAgent, under));
            break;
        default:
            return nullptr;
    }
    const ValueKind kind = ::ZandorTools::Lumet::KindOf(current);
    // Float and Int controls were loaded in their own branches, some of them with a range or step,
    // so loading them here would do it twice.
    if (agent != nullptr && kind != ValueKind::Float && kind != ValueKind::Int) {
        agent->Load();
    }
    return agent;
}

// Unlike CreateAgent, this binds no component or field and calls no Load: the argument is kept in
// the control's own `value`. The kind comes from the declared parameter, not from the argument
// passed in.
Agent* LumetGUI::CreateArgumentAgent(const MemberTable::Parameter& parameter, const Value& argument,
                                     Engine::Transform& under) {
    Agent* agent = nullptr;
    switch (parameter.kind) {
        case ValueKind::Bool: {
            auto* toggle = Spawn<ToggleAgent>(toggleAgent, under);
            if (toggle != nullptr) {
                // Null when the argument does not hold a bool; the toggle then starts off.
                const bool* on = std::get_if<bool>(&argument);
                if (NiceToggle* nice = toggle->niceToggle.Get(); nice != nullptr) {
                    nice->Initialize(on != nullptr && *on);
                }
            }
            agent = toggle;
            break;
        }
        case ValueKind::Int:
        case ValueKind::Float:
        case ValueKind::String:
            agent = Spawn<InputFieldAgent>(fieldAgent, under);
            break;
        case ValueKind::Enum: {
            auto* drop = Spawn<DropAgent>(dropAgent, under);
            if (drop != nullptr) {
                // The enum type comes from the parameter, as there is no field to take it from.
                drop->type = parameter.enumType;
            }
            agent = drop;
            break;
        }
        case ValueKind::Vector2:
        case ValueKind::Vector3:
            agent = Spawn<VectorAgent>(vectorAgent, under);
            break;
        default:
            return nullptr;
    }
    if (agent != nullptr) {
        agent->value = argument;
    }
    return agent;
}

// Also sweeps out dead references on the way. It changes `minions`, so a caller that loops over
// the panels must loop over a copy, as Refresh does.
void LumetGUI::Destroy(Minion& minion) {
    std::erase_if(minions, [&](const Engine::Ref<Minion>& ref) {
        return ref.Get() == &minion || ref.Get() == nullptr;
    });
    Engine::Destroy(minion.Owner());
}

void LumetGUI::Destroy(Agent& agent) {
    Minion* panel = agent.manager.Get();
    if (panel == nullptr) {
        // A control without a panel, such as one fresh from CreateArgumentAgent, is in no panel's
        // list and is simply destroyed.
        Engine::Destroy(agent.Owner());
        return;
    }
    const size_t before = panel->agents.size();
    std::erase_if(panel->agents, [&](const Engine::Ref<Agent>& ref) {
        return ref.Get() == &agent || ref.Get() == nullptr;
    });
    if (panel->agents.size() == before) {
        return;  // already gone from its panel
    }
    Engine::Destroy(agent.Owner());
    // A panel does not outlive its last control: removing the only one left removes the panel too.
    if (panel->agents.empty()) {
        Destroy(*panel);
    }
}

bool LumetGUI::Focusing() const {
    // Asks the reference instead of a flag, so a watched rectangle that no longer resolves counts
    // as not watched, and Toggle works again.
    return focused.Get() != nullptr;
}

// Only one rectangle can be watched; a second request is ignored until UnFocus.
void LumetGUI::Focus(Engine::RectTransform& rect) {
    if (Focusing()) {
        return;
    }
    Engine::RectTransform* own = self.Get();
    if (own == nullptr) {
        return;
    }
    focused = Engine::Ref<Engine::RectTransform>(&rect);
    Engine::Transform& transform = rect.GetTransform();
    // The sibling index and the parent must be read before the move below, which changes both.
    // UnFocus needs them to restore the place.
    index = static_cast<int>(transform.GetSiblingIndex());
    parent = transform.Parent() != nullptr
                 ? Engine::Ref<Engine::SceneObject>(&transform.Parent()->Owner())
                 : Engine::Ref<Engine::SceneObject>();
    transform.SetParent(&own->GetTransform(), true);
    const int screenWidth = Engine::Screen::Width();
    const int screenHeight = Engine::Screen::Height();
    // Centred across, a quarter of the way along the height. The divisions are whole-number ones:
    // a 1080 by 1921 screen gives 540 and 480.
    transform.Position(
        glm::vec3(static_cast<float>(screenWidth / 2), static_cast<float>(screenHeight / 4), 0.0f));
    // Saved before the next line overwrites it with half the screen width; the height is left
    // alone.
    width = rect.SizeDelta().x;
    rect.SizeDelta(glm::vec2(static_cast<float>(screenWidth / 2), rect.SizeDelta().y));
    // Comes after `focused` is set, so that Hide also leaves the toggle button off.
    Hide();
}

void LumetGUI::UnFocus() {
    Engine::RectTransform* rect = focused.Get();
    if (rect == nullptr) {
        focused = nullptr;
        return;
    }
    Engine::Transform& transform = rect->GetTransform();
    // If the old parent is gone, the rectangle stays under the inspector, and only its position
    // and width are reset.
    if (Engine::SceneObject* home = parent.Get(); home != nullptr) {
        transform.SetParent(&home->GetTransform(), false);
        // Clamped because a negative index cast to an unsigned type would become a huge one.
        transform.SetSiblingIndex(static_cast<size_t>(std::max(0, index)));
    }
    transform.LocalPosition(glm::vec3(0.0f));
    rect->SizeDelta(glm::vec2(width, rect->SizeDelta().y));
    focused = nullptr;
    parent = nullptr;
    // Runs last, when the rectangle is home and the watch is cleared. Show calls Refresh, which
    // replaces the existing panels, so pointers to their controls must not be kept past this call.
    Show();
}

}  // namespace ZandorTools::Lumet
