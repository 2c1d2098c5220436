#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {
class GridLayoutGroup;
class RectTransform;
class Text;
}  // namespace Engine

namespace ZandorTools::Lumet {

class Agent;
class LumetGUI;

// One panel of the inspector: the title of one scanned component, its field agents in a grid
// and its method agents below.
class Minion : public Engine::Component {
public:
    Engine::Ref<LumetGUI> manager;
    Engine::Ref<Engine::Text> title;
    Engine::Ref<Engine::RectTransform> self;
    Engine::Ref<Engine::RectTransform> fieldHolder;
    Engine::Ref<Engine::GridLayoutGroup> fieldLayout;
    std::vector<Engine::Ref<Agent>> agents;
    // The component this panel shows (for the title when the inspector resizes).
    Engine::Ref<Engine::Component> component;
};

}  // namespace ZandorTools::Lumet
