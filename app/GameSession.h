#pragma once

#include <memory>

namespace Content {
class GameContent;
}

namespace App {

// The game itself, in the running Application: the desktop platform services (analytics to the
// data directory, haptics, store review), the authored content loaded once, and the game scene
// built and made active. The window and the headless mode both play through one of these.
//
// Lifetime: create it after the Application boots and keep it until the Application goes; the
// content it holds outlives every scene built from it.
class GameSession {
public:
    // `withSoundSamples`: whether a sound device will play the sounds (they are only
    // synthesised then).
    explicit GameSession(bool withSoundSamples = true);
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    const Content::GameContent& Content() const { return *content_; }

private:
    std::unique_ptr<Content::GameContent> content_;
};

}  // namespace App
