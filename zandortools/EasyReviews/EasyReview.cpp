/*
 * Requests review information on Awake, keeps it, and spends it on the first successful Show. Both
 * service calls answer through callbacks, which only set shared state; the routines look at that
 * state once a frame and then change the component's members. Show depends on RequestReview having
 * succeeded and does nothing before that. Where the service is the desktop one, a dialog is
 * installed as its presenter: the service passes in a completion callback, which is held until the
 * close button is pressed. OnDestroy takes back what Awake installed.
 */
#include "zandortools/EasyReviews/EasyReview.h"

#include <memory>
#include <utility>

#include "engine/core/Objects.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/DesktopStoreReview.h"
#include "engine/platform/IStoreReview.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"

namespace ZandorTools::EasyReviews {

namespace {

// Above every screen of the game: the stand-in dialog covers whatever asked for it.
constexpr int kDebugReviewSortingOrder = 30000;

// The answer of one service call, shared with its callback (which may outlive the routine).
struct RequestAnswer {
    bool arrived = false;
    Engine::ReviewErrorCode error = Engine::ReviewErrorCode::NoError;
    std::optional<Engine::ReviewInfo> info;
};

}  // namespace

Engine::IStoreReview& EasyReview::reviewManager() {
    return Engine::Platform::StoreReview();
}

void EasyReview::Awake() {
    // Comes before the check below, which relies on the instance having been settled.
    Singleton::Awake();
    if (Instance() != this) {
        // A duplicate on its way out makes no request of its own.
        return;
    }
    InstallDesktopPresenter();
    StartRoutine(RequestReview());
}

void EasyReview::OnDestroy() {
    // Only the component that installed the presenter removes it, so a duplicate being destroyed
    // leaves the surviving instance's presenter in place.
    if (presenterInstalled_) {
        if (auto* desktop = dynamic_cast<Engine::DesktopStoreReview*>(&reviewManager());
            desktop != nullptr) {
            desktop->SetPresenter({});
        }
    }
    // Set only by BuildDebugReview; a dialog that came from elsewhere is not destroyed here.
    if (ownsDebugReview_) {
        Engine::Destroy(debugReview);
    }
    Singleton::OnDestroy();
}

Engine::Routine EasyReview::RequestReview() {
    auto answer = std::make_shared<RequestAnswer>();
    reviewManager().RequestReviewFlow(
        [answer](Engine::ReviewErrorCode error, std::optional<Engine::ReviewInfo> info) {
            answer->arrived = true;
            answer->error = error;
            answer->info = info;
        });
    // An answer that arrives during the call itself skips the wait entirely.
    while (!answer->arrived) {
        co_await Engine::NextFrame{};
    }
    // Success without review information counts as a failure too, and Show then stays without
    // effect.
    if (answer->error == Engine::ReviewErrorCode::NoError && answer->info) {
        isLaunchReviewAvailable = true;
        playReviewInfo = answer->info;
    }
}

void EasyReview::Show() {
    // A launch under way already spends this run's request: a second one would only be refused.
    if (!isLaunchReviewAvailable || launching_) {
        return;
    }
    // Set before the routine starts: should LaunchReview finish within that call, it clears the
    // flag, and setting it afterwards would block Show for good. A routine that cannot start
    // clears it below for the same reason.
    launching_ = true;
    if (!StartRoutine(LaunchReview())) {
        launching_ = false;
    }
}

Engine::Routine EasyReview::LaunchReview() {
    // Shared with the callback, which may still be called after this routine has been dropped.
    auto done = std::make_shared<bool>(false);
    if (playReviewInfo) {
        reviewManager().LaunchReviewFlow(*playReviewInfo, [done] { *done = true; });
        while (!*done) {
            co_await Engine::NextFrame{};
        }
    }
    // The information serves one launch. With availability cleared as well, a later Show returns
    // early unless a new request succeeds.
    playReviewInfo.reset();
    isLaunchReviewAvailable = false;
    launching_ = false;
}

void EasyReview::ButtonDebugClose() {
    if (Engine::SceneObject* dialog = debugReview.Get(); dialog != nullptr) {
        // Hidden before the callback runs, so a dialog that the callback causes to be shown again
        // stays visible.
        dialog->SetActive(false);
    }
    // The stored callback is taken out before it is called, so a second press finds it empty and
    // the flow is completed once.
    if (std::function<void()> done = std::exchange(debugDone_, {}); done) {
        done();
    }
}

void EasyReview::InstallDesktopPresenter() {
    auto* desktop = dynamic_cast<Engine::DesktopStoreReview*>(&reviewManager());
    // The cast gives null when the platform's review service is of another kind; no dialog is
    // needed then.
    if (desktop == nullptr) {
        return;
    }
    // A dialog that is already assigned is used as it is.
    if (!debugReview) {
        BuildDebugReview();
    }
    // The service can keep the presenter longer than this component lives. The Ref then yields
    // null and the flow is completed at once, so its caller is not left waiting.
    Engine::Ref<EasyReview> self(this);
    desktop->SetPresenter([self](std::function<void()> done) {
        EasyReview* review = self.Get();
        if (review == nullptr) {
            done();
            return;
        }
        review->PresentDebugReview(std::move(done));
    });
    presenterInstalled_ = true;
}

void EasyReview::PresentDebugReview(std::function<void()> done) {
    Engine::SceneObject* dialog = debugReview.Get();
    if (dialog == nullptr) {
        // Nothing to show: the flow ends as a refused one would.
        done();
        return;
    }
    // Held until ButtonDebugClose, which completes the flow.
    debugDone_ = std::move(done);
    dialog->SetActive(true);
}

void EasyReview::BuildDebugReview() {
    Engine::Canvas& canvas =
        Engine::UiFactory::CreateCanvas("EasyReviewDebug", kDebugReviewSortingOrder);
    Engine::SceneObject& root = canvas.Owner();
    // The dialog follows its owner: if this component survives scene changes, a dialog left in the
    // loaded scene would be lost with that scene.
    if (Owner().GetScene() == &Engine::Application::Current().Scenes().DontDestroyOnLoadScene()) {
        Engine::DontDestroyOnLoad(root);
    }

    Engine::Image& panel = Engine::UiFactory::CreateImage("Panel", root.GetTransform(),
                                                          Engine::Color(0.1f, 0.1f, 0.12f, 0.95f));
    Engine::RectTransform& panelRect = *panel.GetRectTransform();
    panelRect.SizeDelta({700.0f, 320.0f});

    Engine::Text& line = Engine::UiFactory::CreateText("Message", panel.GetTransform(),
                                                       "Enjoying the game? Rate it!", 40.0f);
    line.Alignment(Engine::TextAnchor::MiddleCenter);
    // Keeps the text from taking pointer hits.
    line.RaycastTarget(false);
    Engine::RectTransform& lineRect = *line.GetRectTransform();
    lineRect.SizeDelta({640.0f, 80.0f});
    lineRect.AnchoredPosition({0.0f, 60.0f});

    Engine::Button& close =
        Engine::UiFactory::CreateButton("CloseButton", panel.GetTransform(), "Close");
    Engine::RectTransform& closeRect = *close.GetRectTransform();
    closeRect.SizeDelta({240.0f, 90.0f});
    // With centred anchors and pivots, the message covers y 20 to 100 and the button y -125 to
    // -35, both within the panel's -160 to 160.
    closeRect.AnchoredPosition({0.0f, -80.0f});
    close.OnClick().AddListener(this, &EasyReview::ButtonDebugClose);

    // Built hidden; PresentDebugReview activates it.
    root.SetActive(false);
    debugReview = &root;
    debugCloseButton_ = &close;
    ownsDebugReview_ = true;
}

}  // namespace ZandorTools::EasyReviews
