#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "engine/math/Rect.h"
#include "engine/ui/UiDrawItem.h"
#include "engine/ui/UiRaycastResult.h"

namespace Engine {

class AlphaGroup;
class Canvas;
class Graphic;
class ILayoutGroupController;
class ILayoutSelfController;
class RectTransform;
class SceneObject;
class Shadow;
class Transform;

// A root canvas's flattened hierarchy: every live UI object beneath it in drawing order
// (depth first, parents before children, earlier siblings first), with the components the
// canvas works with found once. Rebuilt when the structure changes; between rebuilds it holds
// raw pointers, which stay valid because every component it points to tells the canvases when it
// is disabled (which precedes its destruction) and the hierarchy is compared each frame.
class CanvasTree {
public:
    struct Node {
        RectTransform* rect = nullptr;
        const Transform* transform = nullptr;
        const SceneObject* object = nullptr;
        Graphic* graphic = nullptr;
        ILayoutSelfController* selfController = nullptr;
        ILayoutGroupController* groupController = nullptr;
        AlphaGroup* alphaGroup = nullptr;
        const Shadow* shadow = nullptr;
        int32_t parent = -1;
        // One past the last node of this subtree.
        uint32_t end = 0;
        // This node's Transform children as last seen (all of them, UI or not).
        uint32_t childBegin = 0;
        uint32_t childCount = 0;
        // Nearest node at or above with a RectMask2D, or -1.
        int32_t clipNode = -1;
        uint16_t group = 0;
        bool mask = false;
        bool raycastTarget = false;
        // The rectangle as of the last layout.
        Rect localRect{};
    };

    // One sorting canvas: the root (group 0) or a nested canvas with its own sort order.
    struct Group {
        Canvas* canvas = nullptr;
        std::vector<uint32_t> graphics;
        bool raycast = false;
    };

    void Rebuild(Canvas& root);
    // Whether the hierarchy is still the one of the last rebuild.
    bool Matches() const;
    // Runs the layout controllers and computes every stale rectangle, top-down, repeating while
    // a controller's work makes more work (at most a few rounds).
    void Layout();
    bool Raycast(size_t group, glm::vec2 screenPoint, UiRaycastResult& result);
    void BuildDrawList(size_t group, std::vector<UiDrawItem>& out);

    size_t GroupCount() const { return groupCount_; }
    const Group& GetGroup(size_t index) const { return groups_[index]; }
    size_t NodeCount() const { return nodes_.size(); }
    const Transform* RootParent() const { return rootParent_; }

private:
    void Visit(const SceneObject& object, int32_t parent, uint16_t group, bool raycast);
    void RefreshEffective();
    bool ClipContains(int32_t clipNode, glm::vec2 point) const;
    bool ClipRect(int32_t clipNode, Rect& out);
    static void AddShadow(const Shadow& shadow, const glm::mat4& m, size_t first,
                          std::vector<UiDrawItem>& out);
    static bool QuadContains(const glm::mat4& m, const Rect& r, glm::vec2 p);
    static Rect Bounds(const glm::mat4& m, const Rect& r);

    std::vector<Node> nodes_;
    std::vector<const Transform*> children_;
    std::vector<Group> groups_;
    size_t groupCount_ = 0;
    std::vector<float> alpha_;
    std::vector<uint8_t> blocks_;
    std::vector<Rect> clipRects_;
    std::vector<uint32_t> clipStamp_;
    uint32_t clipBuild_ = 0;
    uint64_t alphaSeen_ = 0;
    bool effectiveValid_ = false;
    const Transform* rootParent_ = nullptr;
};

}  // namespace Engine
