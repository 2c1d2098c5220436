#pragma once

#include <functional>
#include <optional>

#include "engine/core/Ref.h"
#include "engine/platform/StoreReviewTypes.h"
#include "engine/routine/Routine.h"
#include "zandortools/Core/DesignPatterns/Singleton.h"

namespace Engine {
class Button;
class IStoreReview;
class SceneObject;
}  // namespace Engine

namespace ZandorTools::EasyReviews {

// Asks the store's in-app review dialog to appear when the game chooses, at most once per run.
//
// When created it requests a review flow from the installed review service
// (Engine::Platform::StoreReview()); Show() launches the dialog if that request succeeded and
// nothing has been launched since. States: requested (waiting) -> available -> launched
// (waiting) -> spent. A refused request, or Show() while the request is still pending, does
// nothing (a later Show() may launch once the request has succeeded). Whether the store shows a
// dialog is its own decision; the game is never told.
//
// On the desktop (a DesktopStoreReview installed when this is created) the dialog is an
// in-game stand-in, `debugReview`: a small panel with a line of text and a close button wired to
// ButtonDebugClose(). A launch shows it, and the flow ends when it is closed. Without a scene
// value one is built on a canvas of its own, inactive, and destroyed with this component.
class EasyReview : public Core::DesignPatterns::Singleton<EasyReview> {
public:
    // The review information of the successful request; none before it, after a launch, or
    // when the request failed.
    std::optional<Engine::ReviewInfo> playReviewInfo;
    // Whether a launch is possible now. False at start.
    bool isLaunchReviewAvailable = false;
    // The stand-in dialog (scene value or built on the desktop; see the class comment).
    Engine::Ref<Engine::SceneObject> debugReview;

    // The platform's review service this component talks to (the one installed now).
    static Engine::IStoreReview& reviewManager();

    // Launches the review flow if a request succeeded and none has been launched since.
    void Show();
    // Hides `debugReview` and ends the flow it stands for (bound to its close button).
    void ButtonDebugClose();

    // The close button of the dialog this component built (empty for a scene-provided dialog
    // or off the desktop), for bots and tests that tap it at its screen position.
    Engine::Ref<Engine::Button> DebugCloseButton() const { return debugCloseButton_; }
    // Whether a launch is under way (its dialog not yet done).
    bool IsLaunching() const { return launching_; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Engine::Routine RequestReview();
    Engine::Routine LaunchReview();
    void InstallDesktopPresenter();
    void BuildDebugReview();
    void PresentDebugReview(std::function<void()> done);

    bool launching_ = false;
    // The desktop dialog's pending "done", called when it is closed.
    std::function<void()> debugDone_;
    Engine::Ref<Engine::Button> debugCloseButton_;
    // Whether `debugReview` was built here (then it is destroyed with this component).
    bool ownsDebugReview_ = false;
    bool presenterInstalled_ = false;
};

}  // namespace ZandorTools::EasyReviews
