/*
 * Keeps the registered canvases, sorts them into roots with one CanvasTree each, and answers draw
 * order and hit tests from those trees. Changes only bump process-wide counters; UpdateCanvases
 * later compares them with the values it last saw and rebuilds or lays out as needed. The draw
 * order is sorted lazily after a rebuild. Both CanvasesInDrawOrder and Raycast run the update
 * first, so they work on current trees even between frames.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasTree.h"
#include "engine/ui/SpriteAtlas.h"

namespace Engine {

namespace {

// Process-wide change counters: components bump them from their hooks and setters without
// looking anything up, and each canvas update compares them with what it last saw.
uint64_t g_structure = 1;
uint64_t g_layout = 1;
// Handed out through AlphaSerial for others to compare; UpdateCanvases does not read it.
uint64_t g_alpha = 1;
// A new tick does not force a rebuild by itself; it makes the next update compare the trees with
// the real hierarchy once more.
uint64_t g_tick = 1;

bool IsOverlay(const Canvas& canvas) {
    return canvas.RenderMode() == CanvasRenderMode::ScreenSpaceOverlay;
}

}  // namespace

UiSystem::UiSystem() = default;
UiSystem::~UiSystem() = default;

UiSystem& UiSystem::Get() {
    return Application::Current().GetSystem<UiSystem>();
}

UiSystem* UiSystem::Find() {
    Application* app = Application::CurrentOrNull();
    return app != nullptr ? app->FindSystem<UiSystem>() : nullptr;
}

void UiSystem::MarkStructureChanged() {
    ++g_structure;
}
void UiSystem::MarkLayoutChanged() {
    ++g_layout;
}
void UiSystem::MarkAlphaChanged() {
    ++g_alpha;
}
void UiSystem::MarkHierarchyChanged() {
    ++g_tick;
}
uint64_t UiSystem::AlphaSerial() {
    return g_alpha;
}

void UiSystem::Input() {}

void UiSystem::Render() {
    // Bumped before the update so that the hierarchy is compared in each Render stage, even when
    // no component reported a change.
    ++g_tick;
    UpdateCanvases();
}

void UiSystem::EndOfFrame() {
    // Whatever ran after the Render stage (end-of-frame routines, other systems, code between
    // frames) may have moved objects around: look again before the next hit test.
    ++g_tick;
}

void UiSystem::Shutdown() {
    canvases_.clear();
    roots_.clear();
    drawOrder_.clear();
}

void UiSystem::SetScreenSize(glm::vec2 pixels) {
    if (!std::isfinite(pixels.x) || !std::isfinite(pixels.y) || !(pixels.x > 0.0f) ||
        !(pixels.y > 0.0f)) {
        Log::Warning("UiSystem: ignored a screen size that is not positive");
        return;
    }
    if (pixels == screenSize_) {
        return;
    }
    screenSize_ = pixels;
    MarkLayoutChanged();
    for (Canvas* canvas : canvases_) {
        canvas->RefitToScreen();
    }
}

SpriteAtlas& UiSystem::Atlas() {
    if (!atlas_) {
        atlas_ = std::make_unique<SpriteAtlas>();
    }
    return *atlas_;
}

void UiSystem::Register(Canvas& canvas) {
    if (canvas.registered_) {
        return;
    }
    canvas.registered_ = true;
    // Each registration takes a fresh number, so a canvas that registers again moves behind the
    // others in sequence: of roots 1 and 2 with equal sort order, the first returns as 3 and then
    // draws on top.
    canvas.sequence_ = nextSequence_++;
    canvases_.push_back(&canvas);
    MarkStructureChanged();
}

void UiSystem::Unregister(Canvas& canvas) {
    if (!canvas.registered_) {
        return;
    }
    canvas.registered_ = false;
    canvas.isRoot_ = false;
    canvas.groupIndex_ = -1;
    canvas.rootCanvas_ = nullptr;
    // Removed from all three lists at once, because the lists hold plain pointers and the next
    // Refresh may come only after the canvas is gone.
    std::erase(canvases_, &canvas);
    std::erase(roots_, &canvas);
    std::erase(drawOrder_, &canvas);
    MarkStructureChanged();
}

// Regroups all canvases from scratch. The first pass wipes the old grouping, the second finds the
// roots, and the trees are rebuilt only when every root is known.
void UiSystem::Refresh() {
    roots_.clear();
    for (Canvas* canvas : canvases_) {
        canvas->groupIndex_ = -1;
        canvas->rootCanvas_ = nullptr;
        canvas->root_.Reset();
        canvas->isRoot_ = false;
    }
    for (Canvas* canvas : canvases_) {
        bool nested = false;
        // The walk starts at the parent, and one active canvas anywhere above is enough to make
        // this one nested. A disabled canvas above does not count, so its children can become
        // roots.
        for (const Transform* t = canvas->GetTransform().Parent(); t != nullptr && !nested;
             t = t->Parent()) {
            for (Component* component : t->Owner().Components()) {
                if (auto* above = dynamic_cast<Canvas*>(component);
                    above != nullptr && above->IsActiveAndEnabled()) {
                    nested = true;
                    break;
                }
            }
        }
        if (!nested) {
            canvas->isRoot_ = true;
            canvas->rootSequence_ = canvas->sequence_;
            // An existing tree is reused, so a canvas that stays a root keeps its tree object
            // across rebuilds.
            if (!canvas->tree_) {
                canvas->tree_ = std::make_unique<CanvasTree>();
            }
            roots_.push_back(canvas);
        }
    }
    for (Canvas* root : roots_) {
        root->tree_->Rebuild(*root);
    }
    sortDirty_ = true;
}

void UiSystem::UpdateCanvases() {
    // A call that comes back in while an update is running returns at once; otherwise a nested
    // Refresh could change roots_ under the loops below.
    if (refreshing_) {
        return;
    }
    refreshing_ = true;
    if (validatedTick_ != g_tick) {
        validatedTick_ = g_tick;
        for (Canvas* root : roots_) {
            if (!root->tree_->Matches()) {
                MarkStructureChanged();
                // One mismatch is enough, since the structure mark makes Refresh rebuild every
                // root's tree.
                break;
            }
        }
    }
    bool rebuilt = false;
    if (seenStructure_ != g_structure) {
        // Stored before Refresh, so a structure change marked during the rebuild still differs and
        // is picked up by the next update.
        seenStructure_ = g_structure;
        Refresh();
        rebuilt = true;
    }
    for (Canvas* root : roots_) {
        // Fitting comes before the layout check, so a layout change marked while fitting is
        // handled in this same update.
        root->FitToScreen(screenSize_);
    }
    if (rebuilt || seenLayout_ != g_layout) {
        for (Canvas* root : roots_) {
            root->tree_->Layout();
        }
        // Stored after the pass, so marks made by the layout itself do not cause another one.
        seenLayout_ = g_layout;
    }
    refreshing_ = false;
}

void UiSystem::SortCanvases() {
    drawOrder_.clear();
    for (Canvas* root : roots_) {
        for (size_t g = 0; g < root->tree_->GroupCount(); ++g) {
            drawOrder_.push_back(root->tree_->GetGroup(g).canvas);
        }
    }
    // Overlay is judged by the root, the sort order by the canvas itself. A camera canvas with
    // order 50 still sorts before, and so below, an overlay canvas with order 0. Equal orders fall
    // back to the root's sequence, then to the group index within the tree.
    std::stable_sort(drawOrder_.begin(), drawOrder_.end(), [](const Canvas* a, const Canvas* b) {
        const Canvas& rootA = a->isRoot_ ? *a : *a->rootCanvas_;
        const Canvas& rootB = b->isRoot_ ? *b : *b->rootCanvas_;
        const int overlayA = IsOverlay(rootA) ? 1 : 0;
        const int overlayB = IsOverlay(rootB) ? 1 : 0;
        if (overlayA != overlayB) {
            return overlayA < overlayB;
        }
        if (a->SortingOrder() != b->SortingOrder()) {
            return a->SortingOrder() < b->SortingOrder();
        }
        if (a->rootSequence_ != b->rootSequence_) {
            return a->rootSequence_ < b->rootSequence_;
        }
        return a->groupIndex_ < b->groupIndex_;
    });
    sortDirty_ = false;
}

const std::vector<Canvas*>& UiSystem::CanvasesInDrawOrder() {
    UpdateCanvases();
    // Checked after the update, because a Refresh in there is what raises the flag.
    if (sortDirty_) {
        SortCanvases();
    }
    return drawOrder_;
}

bool UiSystem::Raycast(glm::vec2 screenPoint, UiRaycastResult& result) {
    result.Clear();
    const std::vector<Canvas*>& order = CanvasesInDrawOrder();
    // The far edges are outside: on a 946 × 2048 screen x = 945.5 can hit, x = 946 cannot. The
    // result is already cleared, so a miss leaves it empty.
    if (!std::isfinite(screenPoint.x) || !std::isfinite(screenPoint.y) || screenPoint.x < 0.0f ||
        screenPoint.y < 0.0f || screenPoint.x >= screenSize_.x || screenPoint.y >= screenSize_.y) {
        return false;
    }
    // Walks from the top canvas down and stops at the first hit. The test comes before the
    // decrement, so three canvases give 2, 1, 0 and an empty list never wraps the unsigned index.
    for (size_t k = order.size(); k-- > 0;) {
        Canvas* canvas = order[k];
        Canvas* root = canvas->isRoot_ ? canvas : canvas->rootCanvas_;
        // A canvas without a place in a root's tree has no group to test.
        if (root == nullptr || !root->tree_ || canvas->groupIndex_ < 0) {
            continue;
        }
        const auto group = static_cast<size_t>(canvas->groupIndex_);
        if (!root->tree_->GetGroup(group).raycast) {
            continue;
        }
        if (root->tree_->Raycast(group, screenPoint, result)) {
            return true;
        }
    }
    return false;
}

}  // namespace Engine
