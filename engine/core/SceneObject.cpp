/*
 * Creates scene nodes and keeps their links, scene and component activation in step. Create and
 * Attach hand ownership to the ObjectRegistry, so the vectors here hold plain pointers. Attach and
 * SetActive both end in Application's SyncComponent, which SetActive reaches for the whole subtree
 * through SyncActivation.
 */
#include "engine/core/SceneObject.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace Engine {

SceneObject::SceneObject() : transform_(*this) {}

SceneObject& SceneObject::Create(std::string name, Transform* parent) {
    Application& app = Application::Current();
    auto& object = static_cast<SceneObject&>(
        ObjectRegistry::Instance().Add(std::unique_ptr<SceneObject>(new SceneObject())));
    object.name_ = std::move(name);
    if (parent != nullptr) {
        // Only parentless objects enter a scene's root list; a child is reached through its
        // parent's children_.
        object.scene_ = parent->Owner().scene_;
        object.transform_.parent_ = parent;
        parent->children_.push_back(&object.transform_);
    } else {
        Scene* scene = app.Scenes().ActiveScene();
        if (scene == nullptr) {
            scene = &app.Scenes().CreateScene("Untitled");
        }
        object.scene_ = scene;
        scene->AddRoot(object);
    }
    return object;
}

bool SceneObject::ActiveInHierarchy() const {
    for (const Transform* t = &transform_; t != nullptr; t = t->Parent()) {
        if (!t->Owner().activeSelf_) {
            return false;
        }
    }
    return true;
}

void SceneObject::SetActive(bool value) {
    if (activeSelf_ == value) {
        return;
    }
    // Under an inactive ancestor the flag is stored, but the effective state stays inactive, so
    // the subtree walk is skipped.
    const bool parentActive =
        transform_.Parent() == nullptr || transform_.Parent()->Owner().ActiveInHierarchy();
    activeSelf_ = value;
    if (parentActive) {
        SyncActivation();
    }
}

void SceneObject::SyncActivation() {
    Application& app = Application::Current();
    // Components first, then children, as a parent's components see their children's state
    // settle after their own hooks (the order objects were activated in).
    for (size_t i = 0; i < components_.size(); ++i) {
        // Indexing with a fresh size check stays valid if this call adds components and the vector
        // reallocates.
        app.SyncComponent(*components_[i]);
    }
    for (size_t i = 0; i < transform_.children_.size(); ++i) {
        transform_.children_[i]->Owner().SyncActivation();
    }
}

void SceneObject::Attach(std::unique_ptr<Component> component, int executionOrder) {
    Application& app = Application::Current();
    Component& ref = static_cast<Component&>(ObjectRegistry::Instance().Add(std::move(component)));
    ref.owner_ = this;
    ref.executionOrder_ = executionOrder;
    ref.sequence_ = app.nextComponentSequence_++;
    components_.push_back(&ref);
    // Comes last, so the component already has its owner, order, sequence and list entry when it
    // is synced.
    app.SyncComponent(ref);
}

void SceneObject::DetachComponent(Component& component) {
    components_.erase(std::remove(components_.begin(), components_.end(), &component),
                      components_.end());
}

// Updates scene_ through the subtree but not the root lists; the caller pairs it with RemoveRoot
// and AddRoot.
void SceneObject::MoveToScene(Scene* scene) {
    scene_ = scene;
    for (Transform* child : transform_.children_) {
        child->Owner().MoveToScene(scene);
    }
}

}  // namespace Engine
