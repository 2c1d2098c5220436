/*
 * Builds an object tree between BeginBuild and EndBuild; the root already points back to its
 * template when the builder, if any, runs.
 */
#include "engine/core/Template.h"

#include "engine/core/Application.h"
#include "engine/core/SceneObject.h"

namespace Engine {

SceneObject& Template::Instantiate(Transform* parent) const {
    Application& app = Application::Current();
    app.BeginBuild();
    SceneObject& root = SceneObject::Create(name_, parent);
    root.sourceTemplate_ = this;
    if (builder_) {
        builder_(root);
    }
    app.EndBuild();
    return root;
}

}  // namespace Engine
