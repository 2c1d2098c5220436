#pragma once

namespace Content {

class GameContent;

// Builds the game scene from the content: the arena, the camera rig with the named views, the
// managers (game flow, levels, fight input, fight camera, audio, equipped items, chest room),
// and the menu canvas with every screen. The game flow starts on the next frame.
class GameSceneBuilder {
public:
    // The scene's name in the scene list.
    static constexpr const char* SceneName = "Game";

    GameSceneBuilder() = delete;

    // Into the active scene. `content` must outlive the scene.
    static void Build(const GameContent& content);
    // Registers "Game" with the scene manager (build index returned); loading it builds it.
    static int Register(const GameContent& content);
};

}  // namespace Content
