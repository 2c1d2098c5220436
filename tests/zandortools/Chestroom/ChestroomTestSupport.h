/*
 * Builds a small chest room in code for tests and records what its manager reports. Build() stores
 * the key count, wires a manager and a panel to hand-made objects, then wakes the manager; Open()
 * asks that manager for a visit, and OpenOne() plays one chest through the panel's list. The
 * manager's events land in the fixture's own records, which tests compare afterwards. Build() must
 * come first, since the other steps go through pointers that it sets. The scratch directory is the
 * first base, so it is set up before the engine and removed after it.
 */
#pragma once

#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/math/Random.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiFactory.h"
#include "tests/game/Game/ScratchDataDirectory.h"
#include "tests/support/EngineTest.h"
#include "zandortools/Chestroom/ChestButton.h"
#include "zandortools/Chestroom/ChestroomManager.h"
#include "zandortools/Chestroom/ChestroomPanelController.h"

namespace ChestroomTesting {

// A room of bare chests and keys (no pictures), its manager and panel, in a scratch data
// directory. Build() after setting what the store holds.
class RoomTest : protected FightTesting::ScratchDataDirectory, public Testing::EngineTest {
protected:
    using Manager = ZandorTools::Chestroom::ChestroomManager;
    using Panel = ZandorTools::Chestroom::ChestroomPanelController;
    using Chest = ZandorTools::Chestroom::ChestButton;

    // A function-local static, so the template is built on first use and its address stays valid
    // for the panels that point to it.
    static const Engine::Template& ChestTemplate() {
        static const Engine::Template chest("Chest", [](Engine::SceneObject& root) {
            root.AddComponent<Engine::RectTransform>();
            Engine::Text& amount = Engine::UiFactory::CreateText("Amount", root.GetTransform(), "");
            // The label is wired inside the builder, so each chest made from the template refers
            // to its own text.
            root.AddComponent<Chest>().currencyText = amount;
        });
        return chest;
    }
    static const Engine::Template& KeyTemplate() {
        static const Engine::Template key("Key", [](Engine::SceneObject& root) {
            root.AddComponent<Engine::RectTransform>();
            root.AddComponent<Engine::Toggle>();
        });
        return key;
    }

    // Stored keys before the manager starts; `chests` chests a visit.
    void Build(int storedKeys, int chests = 9) {
        // Written before the manager wakes; it replaces any key count a test stored earlier.
        Engine::KeyValueStore::SetInt(Manager::NbKeysKey, storedKeys);
        Engine::SceneObject& object = Engine::SceneObject::Create("Chestroom manager");
        // A component added to an inactive object does not wake yet, which leaves time to set its
        // fields and listeners.
        object.SetActive(false);
        manager = &object.AddComponent<Manager>();
        manager->nbChests = chests;
        Engine::SceneObject& room = Engine::SceneObject::Create("Chestroom");
        room.AddComponent<Engine::RectTransform>();
        Engine::SceneObject& main = Engine::SceneObject::Create("Main", &room.GetTransform());
        Engine::SceneObject& grid = Engine::SceneObject::Create("Grid", &main.GetTransform());
        Engine::SceneObject& keys = Engine::SceneObject::Create("Keys", &main.GetTransform());
        Engine::SceneObject& more = Engine::SceneObject::Create("More", &main.GetTransform());
        more.AddComponent<Engine::RectTransform>();
        Engine::Text& moreText = Engine::UiFactory::CreateText("Text", more.GetTransform(), "");
        Engine::Button& moreButton = more.AddComponent<Engine::Button>();
        // Unlike the manager's object, the room is active, so the panel is added awake, before the
        // references below are assigned.
        panel = &room.AddComponent<Panel>();
        panel->mainPanel = main;
        panel->prizesPanel = grid;
        panel->keysPanel = keys;
        panel->chestButtonPrefab = &ChestTemplate();
        panel->keyTogglePrefab = &KeyTemplate();
        panel->getMoreKeysButton = moreButton;
        panel->getMoreKeysText = moreText;
        panel->noThanksButton = Engine::SceneObject::Create("NoThanks", &main.GetTransform());
        panel->closeButton = Engine::SceneObject::Create("Close", &main.GetTransform());
        manager->chestroom = room;
        manager->chestroomDidCloseEvent.AddListener([this](bool won) { closes.push_back(won); });
        manager->gotTopPrizeEvent.AddListener([this] { ++topPrizes; });
        manager->moneyChestOpened.AddListener([this](int amount) { paid.push_back(amount); });
        manager->proposedRewardedVideoEvent.AddListener([this] { ++offers; });
        // Wakes the manager, now that the chest count, room and listeners are in place.
        object.SetActive(true);
    }

    // A visit of the game's kind: Normal, the given prize, coins from 3 to 20 a chest.
    bool Open(bool withTopPrize = true) {
        return manager->OpenChestroomIfAvailable(ZandorTools::Chestroom::Difficulty::Normal,
                                                 withTopPrize ? &PrizeTemplate() : nullptr, 3, 20,
                                                 1, 1.0f);
    }
    // The static keeps the prize's address valid after Open() returns.
    static const Engine::Template& PrizeTemplate() {
        static const Engine::Template prize("Prize", [](Engine::SceneObject&) {});
        return prize;
    }

    // Takes a snapshot in panel order, skipping destroyed chests: nine live chests with two open
    // give seven pointers.
    std::vector<Chest*> ClosedChests() const {
        std::vector<Chest*> closed;
        for (const auto& chest : panel->Chests()) {
            if (chest && !chest->Open()) {
                closed.push_back(chest.Get());
            }
        }
        return closed;
    }
    // Touches the first closed chest and waits out its sequence.
    Chest* OpenOne() {
        // Needs at least one closed chest, as front() on an empty vector is undefined.
        Chest* chest = ClosedChests().front();
        chest->PlayerDidTouch();
        Frames(130);
        return chest;
    }
    bool Shown(const Engine::Ref<Engine::SceneObject>& part) const {
        // An empty or destroyed reference gives false before it is dereferenced; an inactive
        // parent also counts as not shown.
        return part && part->ActiveInHierarchy();
    }

    // Null until Build(); the scene objects own both components.
    Manager* manager = nullptr;
    Panel* panel = nullptr;
    // One entry per event, in order, so a test can check both how often and with what value it
    // fired.
    std::vector<bool> closes;
    std::vector<int> paid;
    int topPrizes = 0;
    int offers = 0;
};

}  // namespace ChestroomTesting
