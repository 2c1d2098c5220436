#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/ObjectRegistry.h"
#include "engine/core/Transform.h"

namespace Engine {

class Scene;
class Template;
class SceneObject;
void DontDestroyOnLoad(SceneObject& object);

namespace Detail {
template <class T>
constexpr int ExecutionOrderOf() {
    if constexpr (requires { T::ExecutionOrder; }) {
        return T::ExecutionOrder;
    } else {
        return 0;
    }
}
}  // namespace Detail

// A node of a scene: name, tag, layer, active flag, transform, components and children.
// Created with SceneObject::Create (or by a template) and owned by the engine; destroyed with
// Engine::Destroy at the end of the frame.
class SceneObject final : public Object {
public:
    // A new object in the active scene, or under `parent` (in the parent's scene).
    static SceneObject& Create(std::string name = "New Object", Transform* parent = nullptr);

    const std::string& Name() const { return name_; }
    void Name(std::string value) { name_ = std::move(value); }
    const std::string& Tag() const { return tag_; }
    void Tag(std::string value) { tag_ = std::move(value); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    // Layer index 0..31 (default 0).
    int Layer() const { return layer_; }
    void Layer(int value) { layer_ = value; }

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const;
    void SetActive(bool value);

    Transform& GetTransform() { return transform_; }
    const Transform& GetTransform() const { return transform_; }
    Scene* GetScene() const { return scene_; }
    // The template this object was instantiated from, if any (roots of instantiations only).
    const Template* SourceTemplate() const { return sourceTemplate_; }

    template <class T, class... A>
    T& AddComponent(A&&... args) {
        auto component = std::unique_ptr<T>(new T(std::forward<A>(args)...));
        T& ref = *component;
        Attach(std::move(component), Detail::ExecutionOrderOf<T>());
        return ref;
    }

    template <class T>
    T* GetComponent() const {
        for (Component* component : components_) {
            if (auto* found = dynamic_cast<T*>(component); found != nullptr) {
                return found;
            }
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (Component* component : components_) {
            if (auto* found = dynamic_cast<T*>(component); found != nullptr) {
                out.push_back(found);
            }
        }
        return out;
    }
    // This object first, then its descendants depth first in child order. Inactive objects are
    // skipped (with their subtrees) unless includeInactive.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        T* result = nullptr;
        VisitHierarchy(includeInactive, [&](const SceneObject& object) {
            result = object.GetComponent<T>();
            return result == nullptr;
        });
        return result;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        GetComponentsInChildren(out, includeInactive);
        return out;
    }
    // Appends to `out` without clearing it, for callers that reuse a buffer.
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        VisitHierarchy(includeInactive, [&](const SceneObject& object) {
            for (Component* component : object.components_) {
                if (auto* found = dynamic_cast<T*>(component); found != nullptr) {
                    out.push_back(found);
                }
            }
            return true;
        });
    }
    // This object, then its parents up to the root.
    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* t = &transform_; t != nullptr; t = t->Parent()) {
            if (T* found = t->Owner().GetComponent<T>(); found != nullptr) {
                return found;
            }
        }
        return nullptr;
    }

    const std::vector<Component*>& Components() const { return components_; }

    // Depth-first pre-order walk; `visit` returns false to stop. Returns false if stopped.
    template <class F>
    bool VisitHierarchy(bool includeInactive, F&& visit) const {
        if (!includeInactive && !activeSelf_) {
            return true;
        }
        if (!visit(*this)) {
            return false;
        }
        for (const Transform* child : transform_.Children()) {
            if (!child->Owner().VisitHierarchy(includeInactive, visit)) {
                return false;
            }
        }
        return true;
    }

private:
    friend class Application;
    friend class Scene;
    friend class SceneManager;
    friend class Transform;
    friend class Template;
    friend void DontDestroyOnLoad(SceneObject& object);

    SceneObject();
    void Attach(std::unique_ptr<Component> component, int executionOrder);
    void DetachComponent(Component& component);
    void SyncActivation();
    void MoveToScene(Scene* scene);

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    Transform transform_;
    Scene* scene_ = nullptr;
    const Template* sourceTemplate_ = nullptr;
    std::vector<Component*> components_;
};

}  // namespace Engine
