#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "zandortools/Lumet/ClockTime.h"
#include "zandortools/Lumet/Lumet.h"
#include "zandortools/Lumet/Settings.h"

namespace Engine {
class Image;
class RectTransform;
class SceneObject;
class Text;
class Transform;
}  // namespace Engine

namespace ZandorTools::Lumet {

class Agent;
class Minion;

// The inspector: its own canvas (kept across scene loads) with two tabs. The agents tab shows
// one panel per live component that carries marks (see LumetMarks), with one agent per marked
// member; the logs tab lists the engine's log lines, stamped with the device clock.
//
// Nothing in the game opens it: its toggle, tab, clear and resize controls are wired to the
// operations below on its own canvas (see LumetCanvasBuilder), and the window's key calls
// Toggle. Hidden, it draws only its small toggle button.
//
// Log lines: the newest MaxLogLines are kept; older ones are dropped as new ones come, so a
// long run does not grow without bound. A line written while some engine code runs is drawn
// from the inspector's next LateUpdate (never in the middle of that code).
class LumetGUI : public Engine::Component {
public:
    static constexpr size_t MaxLogLines = 500;

    enum class LogKind { Error, Assert, Warning, Log, Exception };

    // Templates of the agents, the panel and the log line (see LumetCanvasBuilder).
    Engine::Template toggleAgent;
    Engine::Template fieldAgent;
    Engine::Template dropAgent;
    Engine::Template sliderAgent;
    Engine::Template counterAgent;
    Engine::Template minionAgent;
    Engine::Template vectorAgent;
    Engine::Template methodAgent;
    Engine::Template logAgent;

    Engine::Ref<Engine::RectTransform> self;
    Engine::Ref<Engine::RectTransform> content;
    Engine::Ref<Engine::RectTransform> agentsPanel;
    Engine::Ref<Engine::RectTransform> logsPanel;
    Engine::Ref<Engine::RectTransform> logsHolder;
    Engine::Ref<Engine::RectTransform> header;
    Engine::Ref<Engine::Image> background;
    Engine::Ref<Engine::Image> agentsButtonImage;
    Engine::Ref<Engine::Image> logsButtonImage;
    // The small on-screen button that shows the inspector; hidden while it is shown (the
    // header has its own close button).
    Engine::Ref<Engine::SceneObject> toggleButton;
    Settings settings;
    bool shown = false;
    std::vector<Engine::Ref<Minion>> minions;
    std::vector<Engine::Ref<Engine::Text>> logs;

    // The watched agent's rectangle, and where it came from.
    Engine::Ref<Engine::RectTransform> focused;
    // The object the watched rectangle came from.
    Engine::Ref<Engine::SceneObject> parent;
    float width = 0.0f;
    int index = 0;

    // Where the log stamps' time of day comes from (default: the device's local time).
    DeviceClock clock = &ClockTime::Now;

    // The inspector of the running game, or null.
    static LumetGUI* Instance();

    void OpenAgents();
    void OpenLogs();
    // Rebuilds every panel from a fresh scan of the loaded scenes.
    void Refresh();
    void Show();
    void Hide();
    // Nothing while an agent is watched; else hides a shown inspector and shows a hidden one.
    void Toggle();
    // Scales every cell, title and log line.
    void Resize(float size);
    // Appends one log line (trace is not shown).
    void Log(std::string_view message, std::string_view trace, LogKind kind);
    void ClearLogs();
    // The field agent for one field by the kind of its value and its mark, or null (an empty
    // value, an unsupported kind).
    Agent* CreateAgent(Engine::Component& component, const MemberTable::Field& field,
                       const Command& marker);
    // The control of one method argument under `parent`, or null for an unsupported kind.
    Agent* CreateArgumentAgent(const MemberTable::Parameter& parameter, const Value& argument,
                               Engine::Transform& under);
    void Destroy(Minion& minion);
    void Destroy(Agent& agent);
    bool Focusing() const;
    void Focus(Engine::RectTransform& rect);
    void UnFocus();

    // The line text a log message becomes (sprite, stamp, message).
    static std::string LogLineText(std::string_view message, LogKind kind, ClockTime time);
    static LogKind KindOf(Engine::LogLevel level);

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    struct PendingLine {
        std::string text;
    };

    void Title(Minion& panel) const;
    void ApplyCellSize(Minion& panel) const;
    void AddLogLine(const std::string& text);
    void DropOldestLines();
    Engine::Routine FinishLayout();

    uint64_t logListener_ = 0;
    std::deque<PendingLine> pending_;
    bool started_ = false;
};

}  // namespace ZandorTools::Lumet
