/*
 * Keeps a registry of menus, in a map by ID and a list in registration order that AddMenu and
 * RemoveMenu change together. Awake fills both and then builds the input blocker, whose visibility
 * follows the counter shared by Block and Unblock. Bulk operations copy the matching entries first
 * and act on the copy, since a menu's hooks may come back into the manager. Transition routines
 * run on this component, with one remembered handle per menu.
 */
#include "zandortools/Menus/MenuManager.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/math/Color.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"

namespace ZandorTools::Menus {

void MenuManager::Awake() {
    Singleton::Awake();
    // The base registration can leave this object marked for destruction; going on would
    // initialise the menus for a manager that is about to go away.
    if (IsPendingDestroy()) {
        return;
    }
    for (Menu* menu : Owner().GetComponentsInChildren<Menu>(true)) {
        AddMenu(*menu);
    }
    BuildBlocker();
}

void MenuManager::BuildBlocker() {
    Engine::SceneObject& object = Engine::SceneObject::Create("Blocker", &GetTransform());
    Engine::RectTransform& rect = object.AddComponent<Engine::RectTransform>();
    Engine::UiFactory::Stretch(rect);
    Engine::Canvas& canvas = object.AddComponent<Engine::Canvas>();
    canvas.RenderMode(Engine::CanvasRenderMode::ScreenSpaceOverlay);
    canvas.SortingOrder(BlockerSortingOrder);
    object.AddComponent<Engine::GraphicRaycaster>();
    Engine::Image& image = object.AddComponent<Engine::Image>();
    image.Color(Engine::Color::Clear());
    image.RaycastTarget(true);
    object.SetActive(false);
    blocker = object;
}

// A destroyed menu can still have a map entry, so a lookup succeeds only if the weak reference
// also resolves; otherwise it falls through to the error.
Menu* MenuManager::GetMenu(std::string_view name) const {
    if (auto it = menusInDictionnary.find(name); it != menusInDictionnary.end()) {
        if (Menu* menu = it->second.Get(); menu != nullptr) {
            return menu;
        }
    }
    Engine::Log::Error("Unable to find menu " + std::string(name) + "!");
    return nullptr;
}

void MenuManager::AddMenu(Menu& menu) {
    const std::string& id = menu.ID();
    if (auto it = menusInDictionnary.find(id); it != menusInDictionnary.end()) {
        if (it->second == &menu) {
            return;  // already registered (and initialised)
        }
        if (it->second.Get() != nullptr) {
            Engine::Log::Error("Unable to register menu " + id +
                               ": another menu is registered under that name!");
            return;
        }
        // The menu registered under that name is gone: the newcomer takes its place.
        menusInDictionnary.erase(it);
        // Sweeps out every dead list entry, not just the one that held this ID, so the list may
        // shrink by several.
        std::erase_if(menusInList, [](const Engine::Ref<Menu>& entry) { return !entry; });
    }
    menusInDictionnary.emplace(id, Engine::Ref<Menu>(menu));
    menusInList.emplace_back(menu);
    if (Engine::RectTransform* root = menu.Owner().GetComponent<Engine::RectTransform>();
        root != nullptr) {
        root->AnchoredPosition({0.0f, 0.0f});
    }
    // Runs last, so code reached from Initialize already finds the menu in both the map and the
    // list.
    menu.Initialize();
}

void MenuManager::RemoveMenu(Menu& menu) {
    std::erase_if(menusInDictionnary, [&](const auto& entry) { return entry.second == &menu; });
    std::erase_if(menusInList, [&](const Engine::Ref<Menu>& entry) { return entry == &menu; });
}

namespace {
// Copies the live menus that satisfy the predicate into a new vector in list order, so the
// registry can change while a caller walks the result.
template <class Predicate>
std::vector<Menu*> Select(const std::vector<Engine::Ref<Menu>>& menus, Predicate&& keep) {
    std::vector<Menu*> out;
    for (const Engine::Ref<Menu>& entry : menus) {
        if (Menu* menu = entry.Get(); menu != nullptr && keep(*menu)) {
            out.push_back(menu);
        }
    }
    return out;
}
}  // namespace

std::vector<Menu*> MenuManager::DisplayedMenus() const {
    return Select(menusInList, [](const Menu& menu) { return menu.IsDisplayed(); });
}

std::vector<Menu*> MenuManager::InInvisibleModeMenus() const {
    return Select(menusInList, [](Menu& menu) { return menu.InInvisibleList(); });
}

std::vector<Menu*> MenuManager::ShownOrAlmostMenus() const {
    return Select(menusInList, [](const Menu& menu) { return menu.IsShownOrAlmost(); });
}

std::vector<Menu*> MenuManager::HiddenOrAlmostMenus() const {
    return Select(menusInList, [](const Menu& menu) { return menu.IsHiddenOrAlmost(); });
}

// Returns weak references instead of raw pointers, so a caller that runs menu code between
// elements can detect a menu destroyed along the way.
std::vector<Engine::Ref<Menu>> MenuManager::ShownOrAlmostRefs() const {
    std::vector<Engine::Ref<Menu>> out;
    for (const Engine::Ref<Menu>& entry : menusInList) {
        if (const Menu* menu = entry.Get(); menu != nullptr && menu->IsShownOrAlmost()) {
            out.push_back(entry);
        }
    }
    return out;
}

void MenuManager::HideAllMenusImmediately() {
    // The hooks of one menu may touch the others: each is looked up again when its turn comes.
    for (const Engine::Ref<Menu>& entry : ShownOrAlmostRefs()) {
        if (Menu* menu = entry.Get(); menu != nullptr) {
            menu->HideImmediately({});
        }
    }
}

void MenuManager::HideAllMenus(Callback callback) {
    const std::vector<Engine::Ref<Menu>> menus = ShownOrAlmostRefs();
    if (menus.empty()) {
        if (callback) {
            callback();
        }
        return;
    }
    struct Countdown {
        size_t remaining = 0;
        Callback callback;
    };
    // The total is fixed before the first Hide, so a menu that finishes at once cannot end the
    // wait early: with three menus, an immediate first one leaves 2. The state is shared because
    // the steps can outlive this call.
    auto countdown = std::make_shared<Countdown>(Countdown{menus.size(), std::move(callback)});
    auto step = [countdown] {
        if (countdown->remaining == 0) {
            // Surplus calls after the last menu has reported are ignored, which keeps the unsigned
            // count from wrapping.
            return;
        }
        if (--countdown->remaining == 0 && countdown->callback) {
            Callback done = std::move(countdown->callback);
            countdown->callback = nullptr;
            done();
        }
    };
    for (const Engine::Ref<Menu>& entry : menus) {
        if (Menu* menu = entry.Get(); menu != nullptr) {
            menu->Hide(step, nullptr, true);
        } else {
            step();  // gone since the list was taken: nothing left to wait for
        }
    }
}

void MenuManager::InvisibleMode(bool value) {
    if (value == _invisibleMode) {
        return;
    }
    _invisibleMode = value;
    for (Menu* menu : InInvisibleModeMenus()) {
        menu->InvisibleMode(value);
    }
}

void MenuManager::Block() {
    ++block;
    if (Engine::SceneObject* object = blocker.Get(); object != nullptr) {
        object->SetActive(true);
    }
}

// With two blocks outstanding, one Unblock leaves 1 and the blocker stays; the next reaches 0 and
// hides it. A surplus call goes to -1 and is reset to 0, so it cannot cancel a later Block.
void MenuManager::Unblock(bool force) {
    --block;
    if (block <= 0 || force) {
        block = 0;
        if (Engine::SceneObject* object = blocker.Get(); object != nullptr) {
            object->SetActive(false);
        }
    }
}

void MenuManager::PlayTransition(const Menu& menu, Engine::Routine routine) {
    // The old entry must go before the try_emplace below: a leftover handle would make the
    // insertion fail, and the new routine would be stopped in its place.
    StopTransition(menu);
    const Engine::RoutineHandle handle = StartRoutine(std::move(routine));
    if (handle.IsNone()) {
        return;  // ended within its first step, or refused
    }
    auto [it, inserted] = _transitioners.try_emplace(KeyOf(menu), handle);
    if (!inserted) {
        // The first step of this routine started a newer transition on the same menu, which
        // wins: at most one routine per menu.
        StopRoutine(handle);
    }
}

void MenuManager::StopTransition(const Menu& menu) {
    auto it = _transitioners.find(KeyOf(menu));
    if (it == _transitioners.end()) {
        return;
    }
    const Engine::RoutineHandle handle = it->second;
    _transitioners.erase(it);
    // Stopping destroys the routine's frame, which may run code (a held block lets go): the map
    // entry is already gone by then.
    StopRoutine(handle);
}

// A routine that ends by itself leaves its handle in the map, so an entry alone does not mean a
// transition is playing.
bool MenuManager::IsPlayingTransition(const Menu& menu) const {
    auto it = _transitioners.find(KeyOf(menu));
    return it != _transitioners.end() &&
           Engine::Application::Current().Routines().IsRunning(it->second);
}

}  // namespace ZandorTools::Menus
