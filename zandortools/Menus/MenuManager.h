#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/routine/Routine.h"
#include "zandortools/Core/DesignPatterns/Singleton.h"
#include "zandortools/Menus/Menu.h"
#include "zandortools/Menus/MenuListBase.h"

namespace ZandorTools::Menus {

class Transition;

// Knows every menu beneath the UI root it sits on, by name and by type; holds the default show
// and hide transitions; runs the menus' transition routines (one per menu at most); and owns the
// full-screen input blocker that swallows touches while menus animate.
//
// A component singleton on the UI root that survives scene loads. A second manager replaces the
// first, destroying the first one's whole scene object; Instance() never creates one (null until
// a manager exists).
//
// Creation (Awake): the singleton registration, then every Menu beneath this object (inactive
// ones included, in hierarchy order) is registered with AddMenu, then the blocker is built: a
// child object "Blocker" with an overlay canvas at sort order 999999, a graphic raycaster and a
// fully transparent image stretched over the screen, inactive until the first Block().
//
// The screen record. The screens' types belong to the game, which the toolkit does not know, so
// the manager holds the record through the empty base MenuListBase: the scene builder sets
// `menuList` to the game's record (a class derived from MenuListBase), and the game reads it
// back with MenuList<Menus::MenuList>(). The manager owns the record for its own lifetime.
//
// Lifetime: menus are held as weak references (a destroyed menu drops out of every list);
// pointers returned here are valid for the current call only. Transitions are data assets that
// outlive the manager (not owned).
class MenuManager : public ZandorTools::Core::DesignPatterns::Singleton<MenuManager> {
public:
    using Callback = std::function<void()>;
    using MenuMap = std::map<std::string, Engine::Ref<Menu>, std::less<>>;

    static constexpr ZandorTools::Core::DesignPatterns::SingletonAttribute singletonAttribute{
        ZandorTools::Core::DesignPatterns::DontDestroyOnLoadMode::Enable,
        ZandorTools::Core::DesignPatterns::MultipleInstanceMode::Replace,
        ZandorTools::Core::DesignPatterns::AutoCreateMode::Disable,
        ZandorTools::Core::DesignPatterns::DestroyMode::SceneObject};

    // The blocker's canvas sorts above every other canvas.
    static constexpr int BlockerSortingOrder = 999999;

    MenuManager() = default;

    // --- Set in the scene ---
    // Default show and hide transitions of menus without their own (may be null: immediate).
    const Transition* transitionIn = nullptr;
    const Transition* transitionOut = nullptr;
    // The game's screen record (see the class comment).
    std::unique_ptr<MenuListBase> menuList;

    // --- Properties ---
    // Registered menus by ID (scene object name).
    const MenuMap& Menus() const { return menusInDictionnary; }
    // Registered menus in registration order (entries of destroyed menus read as empty).
    const std::vector<Engine::Ref<Menu>>& MenusAsList() const { return menusInList; }
    const Transition* TransitionIn() const { return transitionIn; }
    const Transition* TransitionOut() const { return transitionOut; }
    // The record as the toolkit knows it, or null.
    MenuListBase* MenuList() const { return menuList.get(); }
    // The record as the game's type T (derived from MenuListBase), or null when there is none
    // or it is of another type.
    template <class T>
    T* MenuList() const {
        return dynamic_cast<T*>(menuList.get());
    }
    // True while at least one block is outstanding (two spellings of one property).
    bool IsBlocked() const { return block > 0; }
    bool isBlocked() const { return IsBlocked(); }
    // The number of outstanding blocks (never below 0).
    int BlockCount() const { return block; }
    // The blocker object (null before this manager's creation hook ran).
    Engine::SceneObject* Blocker() const { return blocker.Get(); }

    // --- Registry ---
    // The menu registered under that ID; logs "Unable to find menu <name>!" and returns null
    // when there is none.
    Menu* GetMenu(std::string_view name) const;
    // The first registered menu, in registration order, that is a T; null when there is none.
    template <class T>
    T* GetMenu() const {
        for (const Engine::Ref<Menu>& entry : menusInList) {
            if (T* menu = dynamic_cast<T*>(entry.Get()); menu != nullptr) {
                return menu;
            }
        }
        return nullptr;
    }
    // Registers the menu under its ID, appends it to the list, puts its root rectangle at
    // anchored position (0, 0) and calls its Initialize. A second menu with an ID already
    // registered is refused with an error and left untouched.
    void AddMenu(Menu& menu);
    // Forgets the menu; its state and scene object are left as they are.
    void RemoveMenu(Menu& menu);

    // New lists, in registration order, of the registered menus for which IsDisplayed,
    // InInvisibleList, IsShownOrAlmost or IsHiddenOrAlmost holds.
    std::vector<Menu*> DisplayedMenus() const;
    std::vector<Menu*> InInvisibleModeMenus() const;
    std::vector<Menu*> ShownOrAlmostMenus() const;
    std::vector<Menu*> HiddenOrAlmostMenus() const;

    // HideImmediately on every shown or showing menu.
    void HideAllMenusImmediately();
    // Hide (own or default transition, blocking) on every shown or showing menu; `callback`
    // runs once, when the last of them has hidden. With no menu to hide it runs at once.
    void HideAllMenus(Callback callback = {});

    // Writing a new value sets InvisibleMode of every menu in the invisible list; writing the
    // current value does nothing. Default false.
    bool InvisibleMode() const { return _invisibleMode; }
    void InvisibleMode(bool value);

    // Counted blocking: Block raises the count and shows the blocker; Unblock lowers it and hides
    // the blocker once it reaches 0. The count never goes below 0, and force clears every
    // outstanding block at once.
    void Block();
    void Unblock(bool force = false);

    // Stops the menu's running transition routine (if any), then starts `routine` on this
    // component and remembers it for the menu. Refused by the engine (with an error) while this
    // object is inactive. Used by the transitions.
    void PlayTransition(const Menu& menu, Engine::Routine routine);
    // Stops and forgets the menu's remembered routine, if any; harmless for one that has ended.
    void StopTransition(const Menu& menu);
    // Whether a transition routine of that menu is running now.
    bool IsPlayingTransition(const Menu& menu) const;

protected:
    void Awake() override;

private:
    std::vector<Engine::Ref<Menu>> ShownOrAlmostRefs() const;
    void BuildBlocker();
    static uint64_t KeyOf(const Menu& menu) { return menu.Id().serial; }

    MenuMap menusInDictionnary;
    std::vector<Engine::Ref<Menu>> menusInList;
    Engine::Ref<Engine::SceneObject> blocker;
    int block = 0;
    bool _invisibleMode = false;
    // The routine playing each menu's transition, by the menu's object serial (never reused).
    std::unordered_map<uint64_t, Engine::RoutineHandle> _transitioners;
};

}  // namespace ZandorTools::Menus
