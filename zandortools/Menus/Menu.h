#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/AlphaGroup.h"
#include "zandortools/Menus/Body.h"
#include "zandortools/Menus/MenuVisibility.h"

namespace ZandorTools::Menus {

class MenuManager;
class Transition;

// Base of every screen: a component on a scene object beneath the menu manager's UI root.
//
// A menu appears and disappears through a small state machine with two stable states (Hidden,
// Shown) and two moving ones (Show, Hide, while a transition animates its Body). The screen
// classes override the four hooks; the scene binds the four events. Its scene object is active
// from the start of a show to the end of a hide.
//
// Show and Hide pick a transition in this order: the argument, the menu's own (transitionIn or
// transitionOut), the manager's default. With none of the three they run the immediate sequence.
// An animated show or hide blocks input through the manager's counted blocker until it ends.
//
// Orders (a callback is always optional):
//   Show:            OnShowStart, OnShowStartEvent, activate, block | ... | state Shown, unblock,
//                    callback, OnShowEnd, OnShowEndEvent
//   Hide:            OnHideStart, OnHideStartEvent, block | ... | state Hidden, deactivate, the
//                    transition's SetToFrom, unblock, OnHideEnd, OnHideEndEvent, callback
//   ShowImmediately: state Shown, activate, OnShowStart, OnShowStartEvent, callback, OnShowEnd,
//                    OnShowEndEvent
//   HideImmediately: state Hidden, deactivate, OnHideStart, OnHideStartEvent, OnHideEnd,
//                    OnHideEndEvent, callback
//
// One transition runs per menu at most: starting one stops the running one, whose end steps
// (state change, hooks, end event, callback) then never run; the block it raised is released
// when its routine stops, so input is never blocked for good. ShowImmediately and
// HideImmediately stop a running transition the same way before they run, so the immediate
// sequence is the last word on the menu's state.
//
// Lifetime: transitions are data assets that outlive every menu (not owned here); the body and
// the alpha group are weak references.
class Menu : public Engine::Component {
public:
    using Callback = std::function<void()>;
    using BodyType = ZandorTools::Menus::Body;

    enum class States : int32_t {
        NotInit = 0,  // not yet initialised by the manager
        Hidden = 1,   // hidden; the scene object is inactive
        Hide = 2,     // hide transition running
        Shown = 3,    // shown; the scene object is active
        Show = 4,     // show transition running
    };

    Menu() = default;

    // --- Set in the scene ---
    // The menu's own show and hide transitions (may be null: the manager's defaults apply).
    const Transition* transitionIn = nullptr;
    const Transition* transitionOut = nullptr;
    // Show at once when the manager registers the menu. Default false.
    bool showAtInit = false;
    // The animated content.
    Engine::Ref<BodyType> body;
    // The alpha group that invisible mode drives (may be empty).
    Engine::Ref<Engine::AlphaGroup> overrideCanvasGroup;

    // Invoked at the four moments their names give.
    Engine::Event<> OnShowStartEvent;
    Engine::Event<> OnShowEndEvent;
    Engine::Event<> OnHideStartEvent;
    Engine::Event<> OnHideEndEvent;

    // --- Properties ---
    // The name of the menu's scene object: the manager's registry key.
    const std::string& ID() const;
    States State() const { return state; }
    // Hide, Shown or Show. NotInit is neither displayed, shown-or-almost nor hidden-or-almost.
    bool IsDisplayed() const { return state > States::Hidden; }
    bool IsShownOrAlmost() const { return state == States::Shown || state == States::Show; }
    bool IsHiddenOrAlmost() const { return state == States::Hidden || state == States::Hide; }
    BodyType* Body() const { return body.Get(); }
    bool InvisibleMode() const { return invisibleMode; }
    // Stores the mode; the override alpha group (if any) goes to alpha 0 when invisible, 1
    // otherwise. State, activation and blocking are untouched.
    void InvisibleMode(bool value);
    // The MenuVisibility on the same scene object (looked up once, then kept), or null.
    MenuVisibility* GetMenuVisibility();
    // That component's InInvisibleList; false without one.
    bool InInvisibleList();

    // --- Operations ---
    // Animated show (see the class comment). On a menu that is showing: nothing, the callback
    // is dropped. On a shown menu: the callback at once, no hook. closeShownMenus first hides
    // every shown or showing menu (this one included) with the manager's HideAllMenus.
    void Show(Callback callback = {}, bool closeShownMenus = false,
              const Transition* transition = nullptr, bool autoBlock = true);
    // The immediate show sequence, whatever the state. closeShownMenus first hides every shown
    // or showing menu at once.
    void ShowImmediately(Callback callback = {}, bool closeShownMenus = false);
    // Animated hide. On a menu that is hiding: nothing, the callback is dropped. On a hidden
    // menu: the callback at once, no hook.
    void Hide(Callback callback = {}, const Transition* transition = nullptr,
              bool autoBlock = true);
    // The immediate hide sequence, whatever the state.
    void HideImmediately(Callback callback = {});

    // Called once by the manager when it registers the menu. The base shows the menu at once
    // when showAtInit is set; otherwise it marks it Hidden and deactivates its object, running
    // no hook and no event.
    virtual void Initialize();

protected:
    // Screen hooks; the base does nothing.
    virtual void OnShowStart() {}
    virtual void OnShowEnd() {}
    virtual void OnHideStart() {}
    virtual void OnHideEnd() {}

    // A menu that dies mid-transition takes its routine (and the routine's block) with it; the
    // routine's callback is dropped. Subclasses that override OnDestroy call this one first.
    void OnDestroy() override;

    States state = States::NotInit;
    bool invisibleMode = false;

private:
    MenuManager* Manager() const;
    void StopOwnTransition() const;

    Engine::Ref<MenuVisibility> _menuVisibility;
};

}  // namespace ZandorTools::Menus
