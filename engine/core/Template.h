#pragma once

#include <functional>
#include <string>

namespace Engine {

class SceneObject;
class Transform;

// A named builder of a hierarchy: the engine's stand-in for an authored object template.
// Instantiate creates a root object named after the template, under the given parent, and lets
// the builder fill it (components, children); Awake and OnEnable run once the whole hierarchy
// exists. The template must outlive the objects built from it (templates live in the asset
// registry or as statics for the whole run).
class Template {
public:
    using Builder = std::function<void(SceneObject& root)>;

    Template() = default;
    Template(std::string name, Builder builder)
        : name_(std::move(name)), builder_(std::move(builder)) {}

    const std::string& Name() const { return name_; }
    bool IsEmpty() const { return !builder_; }

    SceneObject& Instantiate(Transform* parent = nullptr) const;

private:
    std::string name_;
    Builder builder_;
};

}  // namespace Engine
