#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <glm/glm.hpp>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Objects.h"
#include "engine/core/Time.h"
#include "engine/ui/AlphaGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "tests/engine/ui/UiTestSupport.h"
#include "zandortools/Menus/Body.h"
#include "zandortools/Menus/Menu.h"
#include "zandortools/Menus/MenuManager.h"
#include "zandortools/Menus/Transition.h"

namespace MenusTesting {

using ZandorTools::Menus::Menu;
using ZandorTools::Menus::MenuManager;
using ZandorTools::Menus::Transition;
using States = Menu::States;

// A screen that writes every hook, and every event of its four lists, into a shared log, with
// what it saw at that moment (whether its object was active and input blocked) on request.
class RecordingMenu : public Menu {
public:
    explicit RecordingMenu(std::vector<std::string>* log) : log_(log) {
        OnShowStartEvent.AddListener([this] { Write("OnShowStartEvent"); });
        OnShowEndEvent.AddListener([this] { Write("OnShowEndEvent"); });
        OnHideStartEvent.AddListener([this] { Write("OnHideStartEvent"); });
        OnHideEndEvent.AddListener([this] { Write("OnHideEndEvent"); });
    }

    // Prefix entries with the menu's name (for logs shared by several menus).
    bool prefixWithName = false;
    // Append "(active)"/"(inactive)" and "(blocked)" to hook entries.
    bool recordContext = false;

protected:
    void OnShowStart() override { Write("OnShowStart"); }
    void OnShowEnd() override { Write("OnShowEnd"); }
    void OnHideStart() override { Write("OnHideStart"); }
    void OnHideEnd() override { Write("OnHideEnd"); }

private:
    void Write(const std::string& what) {
        std::string entry = prefixWithName ? ID() + ":" + what : what;
        if (recordContext) {
            entry += Owner().ActiveSelf() ? " (active)" : " (inactive)";
            const MenuManager* manager = MenuManager::Instance();
            if (manager != nullptr && manager->IsBlocked()) {
                entry += " (blocked)";
            }
        }
        log_->push_back(std::move(entry));
    }

    std::vector<std::string>* log_;
};

// Another screen type, for the lookups by type.
class OtherMenu : public RecordingMenu {
public:
    using RecordingMenu::RecordingMenu;
};

// A transition that only records that it was chosen and ends at once.
class RecordingTransition : public Transition {
public:
    RecordingTransition(std::string name, std::vector<std::string>* log)
        : Transition(std::move(name)), log_(log) {}

    void Play(Menu& menu, Callback callback = {}) const override {
        (void)menu;
        log_->push_back("played " + Name());
        if (callback) {
            callback();
        }
    }
    void SetToFrom(Menu& menu) const override { (void)menu; }
    void SetToTo(Menu& menu) const override { (void)menu; }

private:
    std::vector<std::string>* log_;
};

// The menu canvas of the game in miniature: a root canvas of 946 × 2048 units (the screen is
// the reference size, so units are pixels) on which the manager sits, and menus beneath it, each
// with a stretched Body child carrying an alpha group. Menus are added before the manager so
// that its creation hook registers them; frames advance 1/16 s of real time, a step that sums
// exactly.
class MenusTest : public UiTesting::UiTest {
protected:
    static constexpr double kStep = 1.0 / 16.0;

    MenusTest() : root(Engine::UiFactory::CreateCanvas("MenuCanvas").Owner()) {
        Clock().FrameStep(kStep);
    }

    template <class T = RecordingMenu>
    T& AddMenu(const std::string& name,
               const std::type_identity_t<std::function<void(T&)>>& configure = {}) {
        Engine::RectTransform& rect = Engine::UiFactory::CreateRect(name, root.GetTransform());
        Engine::UiFactory::Stretch(rect);
        Engine::RectTransform& content = Engine::UiFactory::CreateRect("Body", rect.GetTransform());
        Engine::UiFactory::Stretch(content);
        Engine::AlphaGroup& group = content.Owner().AddComponent<Engine::AlphaGroup>();
        auto& body = content.Owner().AddComponent<ZandorTools::Menus::Body>();
        body.rectTransform = content;
        body.canvasGroup = group;
        T& menu = rect.Owner().AddComponent<T>(&log);
        menu.body = body;
        if (configure) {
            configure(menu);
        }
        return menu;
    }

    MenuManager& CreateManager(const std::function<void(MenuManager&)>& configure = {}) {
        // The defaults are read when menus show, so they may be set after the creation hook.
        MenuManager& created = root.AddComponent<MenuManager>();
        if (configure) {
            configure(created);
        }
        return created;
    }

    template <class T, class... A>
    T& Asset(A&&... args) {
        return app.Assets().Emplace<T>(std::forward<A>(args)...);
    }

    static Engine::AlphaGroup& AlphaOf(Menu& menu) { return *menu.Body()->CanvasGroup(); }
    static Engine::RectTransform& RectOf(Menu& menu) { return *menu.Body()->RectTransform(); }
    static glm::vec3 ScaleOf(Menu& menu) {
        return menu.Body()->Owner().GetTransform().LocalScale();
    }

    // A callback that counts its calls.
    static Menu::Callback Counter(int& count) {
        return [&count] { ++count; };
    }
    // A callback that appends an entry to the log.
    Menu::Callback Logged(std::string entry) {
        return [this, entry = std::move(entry)] { log.push_back(entry); };
    }

    std::vector<std::string> log;
    Engine::SceneObject& root;
};

}  // namespace MenusTesting
