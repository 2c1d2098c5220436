#pragma once

#include <string>
#include <vector>

namespace Engine {

class SceneObject;
void DontDestroyOnLoad(SceneObject& object);

// A loaded scene: a name, a build index and its root objects in order. Scenes are created and
// owned by the SceneManager; a Scene* stays valid until the scene is unloaded.
class Scene {
public:
    Scene(std::string name, int buildIndex, int handle)
        : name_(std::move(name)), buildIndex_(buildIndex), handle_(handle) {}
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return name_; }
    // Index in the list of registered scenes; −1 for the survive-scene-loads scene.
    int BuildIndex() const { return buildIndex_; }
    // Unique per load: loading the same scene twice gives two handles.
    int Handle() const { return handle_; }
    bool IsLoaded() const { return loaded_; }
    const std::vector<SceneObject*>& RootObjects() const { return roots_; }
    size_t RootCount() const { return roots_.size(); }

private:
    friend class SceneManager;
    friend class SceneObject;
    friend class Transform;
    friend class Application;
    friend void DontDestroyOnLoad(SceneObject& object);

    void AddRoot(SceneObject& object);
    void RemoveRoot(SceneObject& object);

    std::string name_;
    int buildIndex_;
    int handle_;
    bool loaded_ = true;
    std::vector<SceneObject*> roots_;
};

}  // namespace Engine
