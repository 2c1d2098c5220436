/*
 * Starts the game scene in the current Application: platform services first, then the content,
 * then a scene registered on that content and loaded by the index Register returned.
 */
#include "app/GameSession.h"

#include "content/scene/GameContent.h"
#include "content/scene/GameSceneBuilder.h"
#include "engine/core/Application.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Platform.h"
#include "zandortools/Core/Startup/ContentDirectory.h"

namespace App {

GameSession::GameSession(bool withSoundSamples) {
    Engine::Platform::InstallDesktop();
    content_ = Content::GameContent::Load(ZandorTools::Core::Startup::ContentDirectory(),
                                          withSoundSamples);
    const int scene = Content::GameSceneBuilder::Register(*content_);
    Engine::Application::Current().Scenes().LoadScene(scene);
}

// Defaulted here because deleting through the unique_ptr needs the complete GameContent, which the
// header just forward-declares.
GameSession::~GameSession() = default;

}  // namespace App
