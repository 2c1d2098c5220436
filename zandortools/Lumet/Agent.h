#pragma once

#include <glm/glm.hpp>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "zandortools/Lumet/LumetMembers.h"
#include "zandortools/Lumet/LumetValue.h"

namespace Engine {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace Engine

namespace ZandorTools::Lumet {

class LumetGUI;
class Minion;
class SizeAnimation;
struct Settings;

// The value an agent holds or edits (the name Value is taken by the agent's own operation).
using AgentValue = ::ZandorTools::Lumet::Value;

// One control of the inspector: shows one member (a marked field of `target`) or one argument
// of a marked method (no target, `linked`), and edits it. The kinds derive from it.
//
// Lifetime: the agent belongs to its panel (`manager`), which belongs to the inspector. `member`
// points into a class's mark table, which lives for the whole run.
class Agent : public Engine::Component {
public:
    Engine::Ref<Engine::RectTransform> self;
    Engine::Ref<SizeAnimation> sizeAnim;
    Engine::Ref<Engine::Button> watchButton;
    Engine::Ref<Engine::Image> watchButtonBack;
    Engine::Ref<Engine::Image> watchButtonIcon;
    // The label with the member's name.
    Engine::Ref<Engine::Text> noon;
    Engine::Ref<Minion> manager;
    // The component whose member this agent shows; none for a method's argument.
    Engine::Ref<Engine::Component> target;
    const MemberTable::Field* member = nullptr;
    // Part of a method or a vector: stays when it has no target.
    bool linked = false;
    std::string field;
    // The agent's own value, used when there is no target.
    AgentValue value;
    // Runs after every edit.
    Engine::Event<> onEdit;
    // The layout saved while the agent is watched.
    glm::vec2 pOffsetMin{0.0f};
    glm::vec2 pOffsetMax{0.0f};
    glm::vec2 pAnchorMin{0.0f};
    glm::vec2 pAnchorMax{0.0f};
    glm::vec2 pPivot{0.0f};
    glm::vec2 pSize{0.0f};

    // Shows the watch button only when the target exists and wires it to Watch; writes the
    // member's name into the label.
    virtual void Load();
    // Docks this agent alone at the bottom of the screen and hides the rest of the inspector.
    virtual void Watch();
    // Puts the agent back in its panel, as it was, and shows the inspector again.
    virtual void UnWatch();
    // Sets the target's field (an int field takes a float rounded half to even); a value that
    // was converted on the way pulses the agent and becomes its own value.
    virtual void Write(AgentValue v);
    // value = v, Write(value), then onEdit.
    virtual void Edit(AgentValue v);
    // The target's field value when there is a target, else the agent's own value.
    virtual AgentValue Value() const;
    // Every frame: the label; an agent whose target is gone (and that is not linked) removes
    // itself through the inspector.
    virtual void Tick();

    bool Valid() const;
    const MemberTable::Field* Field() const { return Valid() ? member : nullptr; }
    // The inspector this agent's panel belongs to; null for a loose agent.
    LumetGUI* Inspector() const;
    const Settings* Look() const;

protected:
    void Update() override { Tick(); }
    // Rewires the watch button to `action` alone.
    void WireWatchButton(void (Agent::*action)());
    // The watch button's back and icon for a watched (close) or docked (watch) agent.
    void ShowWatchButton(bool watched);
};

}  // namespace ZandorTools::Lumet
