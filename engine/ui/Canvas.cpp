/*
 * Keeps a canvas registered with UiSystem while enabled, fits a root canvas to the screen and
 * hands out its draw list. The root is found by walking up the hierarchy on demand, whereas
 * DrawList relies on the tree, root pointer and group index that a canvas update leaves behind.
 * Property setters only store the value and mark the structure changed.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/CanvasTree.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/ui/UiSystem.h"

namespace Engine {

Canvas::Canvas() = default;
Canvas::~Canvas() = default;

void Canvas::Awake() {
    if (Owner().GetComponent<RectTransform>() == nullptr) {
        Owner().AddComponent<RectTransform>();
    }
}

void Canvas::OnUiEnable() {
    UiSystem::Get().Register(*this);
    // A canvas on screen takes pointers: make sure someone turns touches into UI events.
    UiEventSystem::Get();
    // Fit at once, so that rectangles read before the first canvas update are already right.
    RefitToScreen();
}

void Canvas::RefitToScreen() {
    if (IsActiveAndEnabled() && IsRootCanvas()) {
        FitToScreen(UiSystem::Get().ScreenSize());
    }
}

void Canvas::OnUiDisable() {
    // Find may return null, in which case there is nothing to unregister from.
    if (UiSystem* system = UiSystem::Find(); system != nullptr) {
        system->Unregister(*this);
    }
    drawList_.clear();
}

void Canvas::RenderMode(CanvasRenderMode value) {
    if (value == renderMode_) {
        return;
    }
    renderMode_ = value;
    UiSystem::MarkStructureChanged();
}

void Canvas::SortingOrder(int value) {
    // An override that is already on stays on; one that is off turns on only if the Transform has
    // a parent.
    overrideSorting_ = overrideSorting_ || GetTransform().Parent() != nullptr;
    sortingOrder_ = value;
    UiSystem::MarkStructureChanged();
}

void Canvas::OverrideSorting(bool value) {
    if (value == overrideSorting_) {
        return;
    }
    overrideSorting_ = value;
    UiSystem::MarkStructureChanged();
}

Canvas* Canvas::RootCanvas() const {
    if (!IsActiveAndEnabled()) {
        return nullptr;
    }
    const Canvas* root = this;
    // The climb goes on to the top after a match, so the outermost enabled canvas wins. The break
    // only leaves the component loop of one object.
    for (const Transform* t = GetTransform().Parent(); t != nullptr; t = t->Parent()) {
        for (Component* component : t->Owner().Components()) {
            if (auto* canvas = dynamic_cast<Canvas*>(component);
                canvas != nullptr && canvas->IsActiveAndEnabled()) {
                root = canvas;
                break;
            }
        }
    }
    return const_cast<Canvas*>(root);
}

bool Canvas::IsRootCanvas() const {
    // A disabled canvas gets nullptr from RootCanvas, so it never counts as a root.
    return RootCanvas() == this;
}

float Canvas::ScaleFactor() const {
    const Canvas* root = RootCanvas();
    // While disabled there is no root to ask, so the canvas reports the factor it last stored
    // itself.
    return root != nullptr ? root->scaleFactor_ : scaleFactor_;
}

float Canvas::ReferencePixelsPerUnit() const {
    const Canvas* root = RootCanvas();
    if (root == nullptr) {
        return 100.0f;
    }
    const CanvasScaler* scaler = root->Owner().GetComponent<CanvasScaler>();
    return scaler != nullptr ? scaler->ReferencePixelsPerUnit() : 100.0f;
}

const std::vector<UiDrawItem>& Canvas::DrawList() {
    // Callers get a reference to this member, so the next call or a disable overwrites what they
    // hold.
    drawList_.clear();
    if (!IsActiveAndEnabled()) {
        return drawList_;
    }
    // Must come before the lines below: the update sets isRoot_, rootCanvas_ and groupIndex_.
    UiSystem::Get().UpdateCanvases();
    Canvas* root = isRoot_ ? this : rootCanvas_;
    // The sign check also protects the cast, since -1 as size_t would be a huge index.
    if (root != nullptr && root->tree_ && groupIndex_ >= 0) {
        root->tree_->BuildDrawList(static_cast<size_t>(groupIndex_), drawList_);
    }
    return drawList_;
}

void Canvas::ForceUpdateCanvases() {
    UiSystem::Get().UpdateCanvases();
}

void Canvas::FitToScreen(glm::vec2 screenSize) {
    const CanvasScaler* scaler = Owner().GetComponent<CanvasScaler>();
    float scale = scaler != nullptr && scaler->IsActiveAndEnabled()
                      ? scaler->ComputeScaleFactor(screenSize)
                      : 1.0f;
    // The size below is divided by the scale, so zero, negative, infinite and NaN factors fall
    // back to 1.
    if (!std::isfinite(scale) || !(scale > 0.0f)) {
        scale = 1.0f;
    }
    scaleFactor_ = scale;
    RectTransform* rect = GetRectTransform();
    if (rect == nullptr) {
        return;
    }
    rect->AnchorMin({0.0f, 0.0f});
    rect->AnchorMax({0.0f, 0.0f});
    rect->Pivot({0.5f, 0.5f});
    // On a 1920x1080 screen with scale 2 the rectangle is 960x540 units, centred at (960, 540),
    // and the local scale of 2 below brings it back to full screen pixels.
    rect->SizeDelta(screenSize / scale);
    if (rect->AnchoredPosition() != screenSize * 0.5f) {
        rect->AnchoredPosition(screenSize * 0.5f);
    }
    Transform& transform = GetTransform();
    const glm::vec3 scale3(scale);
    if (transform.LocalScale() != scale3) {
        transform.LocalScale(scale3);
    }
}

}  // namespace Engine
