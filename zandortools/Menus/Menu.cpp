/*
 * Moves a menu between hidden and shown, either through a transition routine or in one synchronous
 * pass. An animated show or hide sets the moving state, runs the start hooks, raises a block and
 * gives the transition an end step. That end step settles the state, releases the block and runs
 * the callback and end hooks. It may be destroyed without running, so the block's destructor
 * releases too.
 */
#include "zandortools/Menus/Menu.h"

#include <memory>
#include <utility>

#include "engine/core/SceneObject.h"
#include "zandortools/Menus/MenuManager.h"
#include "zandortools/Menus/Transition.h"

namespace ZandorTools::Menus {

namespace {

// One block of the manager's blocker, held by an animated show or hide.
//
// The end step of the transition releases it. A transition can also die before its end (a newer
// transition on the same menu, SetToFrom/SetToTo, an immediate show or hide, the manager's object
// going inactive): its routine is then destroyed with the end step inside it, and the last copy
// of the end step releases the block on its way out. Either way the block comes down once.
class TransitionBlock {
public:
    explicit TransitionBlock(MenuManager& manager) : manager_(manager) { manager.Block(); }
    ~TransitionBlock() { Release(); }
    // A copy would release the same block twice. The end step shares the block through a
    // shared_ptr instead, because std::function needs a callable it can copy.
    TransitionBlock(const TransitionBlock&) = delete;
    TransitionBlock& operator=(const TransitionBlock&) = delete;

    void Release() {
        if (released_) {
            return;
        }
        // Set before Unblock is called, so a second Release, such as the destructor's after the
        // end step, does nothing.
        released_ = true;
        // A manager torn down with its routines has nothing left to unblock.
        if (MenuManager* manager = manager_.Get();
            manager != nullptr && !manager->IsPendingDestroy()) {
            manager->Unblock(false);
        }
    }

private:
    Engine::Ref<MenuManager> manager_;
    bool released_ = false;
};

std::shared_ptr<TransitionBlock> RaiseBlock(MenuManager* manager, bool autoBlock) {
    // Null stands for "no block raised", which is why both end steps test the pointer before
    // releasing.
    if (!autoBlock || manager == nullptr) {
        return nullptr;
    }
    return std::make_shared<TransitionBlock>(*manager);
}

}  // namespace

const std::string& Menu::ID() const {
    return Owner().Name();
}

void Menu::InvisibleMode(bool value) {
    invisibleMode = value;
    if (Engine::AlphaGroup* group = overrideCanvasGroup.Get(); group != nullptr) {
        group->Alpha(value ? 0.0f : 1.0f);
    }
}

MenuVisibility* Menu::GetMenuVisibility() {
    // A null result is not remembered, so a MenuVisibility added later is still found.
    if (_menuVisibility.Get() == nullptr) {
        _menuVisibility = Owner().GetComponent<MenuVisibility>();
    }
    return _menuVisibility.Get();
}

bool Menu::InInvisibleList() {
    const MenuVisibility* visibility = GetMenuVisibility();
    return visibility != nullptr && visibility->InInvisibleList();
}

MenuManager* Menu::Manager() const {
    return MenuManager::Instance();
}

void Menu::StopOwnTransition() const {
    // A manager that is absent or about to be destroyed is left alone.
    if (MenuManager* manager = Manager(); manager != nullptr && !manager->IsPendingDestroy()) {
        manager->StopTransition(*this);
    }
}

void Menu::Show(Callback callback, bool closeShownMenus, const Transition* transition,
                bool autoBlock) {
    MenuManager* manager = Manager();
    // Runs before the state tests, so a menu that was shown is already hiding or hidden when they
    // are reached, and is shown anew.
    if (closeShownMenus && manager != nullptr) {
        manager->HideAllMenus({});
    }
    if (state == States::Show) {
        return;
    }
    if (state == States::Shown) {
        if (callback) {
            callback();
        }
        return;
    }
    const Transition* chosen = transition != nullptr     ? transition
                               : transitionIn != nullptr ? transitionIn
                               : manager != nullptr      ? manager->TransitionIn()
                                                         : nullptr;
    if (chosen == nullptr) {
        // Passes false because any closing was already done above.
        ShowImmediately(std::move(callback), false);
        return;
    }

    // Set before the hooks, so a hook that calls Show again meets this state and returns.
    state = States::Show;
    OnShowStart();
    OnShowStartEvent.Invoke();
    // Must come before Play: Animator::FindAnimator searches active objects, so an inactive menu
    // would yield no animator. The start hook and event above run before this activation, unlike
    // in ShowImmediately.
    Owner().SetActive(true);
    std::shared_ptr<TransitionBlock> block = RaiseBlock(manager, autoBlock);

    // Moving the block in leaves the end step as its owner, so destroying the routine also lifts
    // the block. The menu is held by reference and tested, as it may be gone by the end.
    chosen->Play(*this, [self = Engine::Ref<Menu>(this), block = std::move(block),
                         callback = std::move(callback)] {
        if (Menu* menu = self.Get(); menu != nullptr) {
            menu->state = States::Shown;
        }
        // Released explicitly, not left to the destructor, so this block is already down when the
        // callback runs.
        if (block) {
            block->Release();
        }
        if (callback) {
            callback();
        }
        // Looked up again because the callback may have destroyed the menu.
        if (Menu* menu = self.Get(); menu != nullptr) {
            menu->OnShowEnd();
            menu->OnShowEndEvent.Invoke();
        }
    });
}

void Menu::ShowImmediately(Callback callback, bool closeShownMenus) {
    if (closeShownMenus) {
        if (MenuManager* manager = Manager(); manager != nullptr) {
            manager->HideAllMenusImmediately();
        }
    }
    // A hide still running would otherwise reach its end step later and set Hidden on the menu
    // shown here.
    StopOwnTransition();
    state = States::Shown;
    Owner().SetActive(true);
    OnShowStart();
    OnShowStartEvent.Invoke();
    if (callback) {
        callback();
    }
    OnShowEnd();
    OnShowEndEvent.Invoke();
}

void Menu::Hide(Callback callback, const Transition* transition, bool autoBlock) {
    // A NotInit menu passes this test and the next one, so it goes through the full hide.
    if (state == States::Hide) {
        return;
    }
    if (state == States::Hidden) {
        if (callback) {
            callback();
        }
        return;
    }
    MenuManager* manager = Manager();
    const Transition* chosen = transition != nullptr      ? transition
                               : transitionOut != nullptr ? transitionOut
                               : manager != nullptr       ? manager->TransitionOut()
                                                          : nullptr;
    if (chosen == nullptr) {
        HideImmediately(std::move(callback));
        return;
    }

    state = States::Hide;
    OnHideStart();
    OnHideStartEvent.Invoke();
    std::shared_ptr<TransitionBlock> block = RaiseBlock(manager, autoBlock);

    // The transition is captured as a plain pointer and used again at the end, so it must outlive
    // the routine.
    chosen->Play(*this, [self = Engine::Ref<Menu>(this), chosen, block = std::move(block),
                         callback = std::move(callback)] {
        if (Menu* menu = self.Get(); menu != nullptr) {
            menu->state = States::Hidden;
            // The pose reset below matters to a later ShowImmediately, which sets no pose: after a
            // fade from 1 to 0 the alpha would otherwise stay at 0.
            menu->Owner().SetActive(false);
            // Back to the start pose of the hide, ready for the next show.
            chosen->SetToFrom(*menu);
        }
        if (block) {
            block->Release();
        }
        if (Menu* menu = self.Get(); menu != nullptr) {
            menu->OnHideEnd();
            menu->OnHideEndEvent.Invoke();
        }
        // Comes last, so nothing here touches the menu after a callback that may destroy it.
        if (callback) {
            callback();
        }
    });
}

void Menu::HideImmediately(Callback callback) {
    StopOwnTransition();
    state = States::Hidden;
    // Here OnHideStart finds the object already inactive, whereas Hide runs that hook before it
    // deactivates.
    Owner().SetActive(false);
    OnHideStart();
    OnHideStartEvent.Invoke();
    OnHideEnd();
    OnHideEndEvent.Invoke();
    if (callback) {
        callback();
    }
}

void Menu::Initialize() {
    // Other menus are not closed, so several with showAtInit set can end up shown together.
    if (showAtInit) {
        ShowImmediately({}, false);
        return;
    }
    state = States::Hidden;
    Owner().SetActive(false);
}

void Menu::OnDestroy() {
    StopOwnTransition();
}

}  // namespace ZandorTools::Menus
