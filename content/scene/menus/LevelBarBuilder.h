#pragma once

#include <glm/glm.hpp>

namespace Engine {
class Transform;
}
namespace Menus {
class LevelBar;
}

namespace Content {

// A Menus::LevelBar under `parent`: a horizontal strip of `size` canvas units whose centre sits
// `position` units from the parent's point `anchor`, with the boss picture at its right end and
// the marker template the bar fills with one marker per level of the world (ten markers fit).
// `winScreen` marks the bar of the victory screen. The markers are made by the bar's
// UpdateDisplays(), not here.
class LevelBarBuilder {
public:
    LevelBarBuilder() = delete;

    static constexpr glm::vec2 DefaultSize{860.0f, 130.0f};

    static Menus::LevelBar& Build(Engine::Transform& parent, bool winScreen,
                                  glm::vec2 anchor = {0.5f, 0.5f},
                                  glm::vec2 position = {0.0f, 0.0f}, glm::vec2 size = DefaultSize);
};

}  // namespace Content
