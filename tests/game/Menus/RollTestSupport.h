/*
 * Builds a small running game for tests of the style buttons and the bonus-card roll. RollTest's
 * constructor makes the styles, then the screens, then the game flow, and lets one frame pass so
 * that the flow has started before a test begins. Slots, reel cards and style cells come from
 * templates built in code, and BuildGenerator puts the slots into the start screen's casino panel.
 * Objects are wired while inactive and switched on afterwards, so that their start-up code finds
 * its references set. Tests then change what the player owns and read the recorded analytics.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/platform/Platform.h"
#include "engine/platform/RecordingAnalyticsClient.h"
#include "engine/ui/AlphaGroup.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/Game/Attack.h"
#include "game/Game/FightInput.h"
#include "game/Game/FightingStyle.h"
#include "game/Game/GameManager.h"
#include "game/Game/GameSaveData.h"
#include "game/Menus/BonusCard.h"
#include "game/Menus/BonusGeneratorUI.h"
#include "game/Menus/BonusSlot.h"
#include "game/Menus/BossReward.h"
#include "game/Menus/CasinoRoll.h"
#include "game/Menus/MenuLists/MenuList.h"
#include "game/Menus/SqueezeOnClick.h"
#include "game/Menus/StartMenu.h"
#include "game/Menus/StyleButton.h"
#include "game/Menus/StyleSelector.h"
#include "tests/game/Game/ScratchDataDirectory.h"
#include "tests/game/Menus/MenusTestSupport.h"
#include "zandortools/Menus/Body.h"
#include "zandortools/Menus/MenuManager.h"

namespace MenusTesting {

// The game around the style buttons and the bonus-card roll, on the manual clock: a game flow
// (GameManager, started, with no levels) and the fight input beside it, a menu manager whose
// list holds a StartMenu and a BossReward, recorded analytics, and a scratch data directory.
//
// Styles: five fighting styles "Style1".."Style5" (one attack each) and three power-ups
// "Power1".."Power3" (no attack), the master lists in that order. The player owns styles[0]
// and nothing else until a test says otherwise (Own, OwnPowerUp, Buy).
class RollTest : protected FightTesting::ScratchDataDirectory, public MenusTest {
protected:
    // The recording client is installed before any screen or manager exists, so it receives events
    // from the very start. The scratch directory is the first base, so it is ready before the rest
    // and outlives it.
    RollTest() : analytics(Engine::Platform::Install<Engine::RecordingAnalyticsClient>()) {
        // One attack shared by all five styles. The asset store holds the objects; the fixture's
        // lists keep plain pointers to them.
        attack = &app.Assets().Emplace<Game::Attack>("Jab");
        for (int i = 1; i <= 5; ++i) {
            auto& style = app.Assets().Emplace<Game::FightingStyle>("Style" + std::to_string(i));
            // The display name differs from the asset name, so a test can tell which of the two it
            // is looking at.
            style.StyleName = "风格" + std::to_string(i);
            style.Attacks = {attack};
            // Numbering starts at 1 but the list at 0, so "Style1" is styles[0].
            styles.push_back(&style);
        }
        for (int i = 1; i <= 3; ++i) {
            auto& power = app.Assets().Emplace<Game::FightingStyle>("Power" + std::to_string(i));
            power.StyleName = "能量" + std::to_string(i);
            powerUps.push_back(&power);
        }
        // Comes before the managers, so that the menus are in place when the flow starts.
        BuildScreens();
        Engine::SceneObject& managers = Engine::SceneObject::Create("Managers");
        // Inactive while the lists are filled, or the flow would start with no styles.
        managers.SetActive(false);
        auto& flow = managers.AddComponent<Game::GameManager>();
        flow.defaultFightingStyles = {styles[0]};
        flow.allFightingStyles = styles;
        flow.allPowerups = powerUps;
        fightInput = managers.AddComponent<Game::FightInput>();
        managers.SetActive(true);
        game = flow;
        // The flow's start loads the (empty) save and gives the default style. Its splash wait
        // (which leads to the level load and a house ad) is not part of these screens.
        Frames(1);
        // Has to follow the frame, because the routine it stops is begun by the flow's start.
        flow.StopAllRoutines();
    }

    Game::GameManager& Flow() { return *game.Get(); }
    // Replaces the owned fighting styles, the default one included, so an empty list leaves none.
    // The calls go through the flow's own AddStyle in the given order; power-ups are not cleared
    // here.
    void Own(std::vector<const Game::FightingStyle*> owned) {
        Flow().save.fightingStyles.clear();
        for (const Game::FightingStyle* style : owned) {
            Flow().AddStyle(style);
        }
    }
    // Adds to what is owned already, unlike Own.
    void OwnPowerUp(const Game::FightingStyle* power) { Flow().AddPowerUp(power); }
    void Buy(const Game::FightingStyle* style) { Flow().AddPurchasedStyle(style); }

    // Returns copies in the order they were recorded, or an empty list. Events of another kind are
    // left out even if the name matches.
    std::vector<Engine::AnalyticsEvent> DesignEvents(const std::string& name) const {
        std::vector<Engine::AnalyticsEvent> found;
        for (const Engine::AnalyticsEvent& event : analytics.Events()) {
            if (event.kind == Engine::AnalyticsEvent::Kind::Design && event.name == name) {
                found.push_back(event);
            }
        }
        return found;
    }
    // Gives "<missing>" both for an absent key and for a value that is not a string, so a
    // comparison in a test fails with a readable text and std::get does not throw.
    static std::string Field(const Engine::AnalyticsEvent& event, const std::string& key) {
        const Engine::CustomFields::Value* value = event.fields.Find(key);
        return value != nullptr && std::holds_alternative<std::string>(*value)
                   ? std::get<std::string>(*value)
                   : std::string("<missing>");
    }

    // A screen object under the canvas, inactive while `parts` fills it, with a body.
    template <class T>
    T& AddScreen(const std::string& name) {
        Engine::RectTransform& rect = Engine::UiFactory::CreateRect(name, Root());
        Engine::UiFactory::Stretch(rect);
        // Switched off before the menu component is added. It is returned in that state, so the
        // caller has to activate it once its parts are wired.
        rect.Owner().SetActive(false);
        Engine::RectTransform& content = Engine::UiFactory::CreateRect("Body", rect.GetTransform());
        Engine::UiFactory::Stretch(content);
        auto& group = content.Owner().AddComponent<Engine::AlphaGroup>();
        auto& body = content.Owner().AddComponent<ZandorTools::Menus::Body>();
        body.rectTransform = content;
        body.canvasGroup = group;
        T& menu = rect.Owner().AddComponent<T>();
        // Set here for every screen type, so callers can reach the body at once to add their
        // parts.
        menu.body = body;
        return menu;
    }
    static Engine::SceneObject& Part(const std::string& name, Engine::Transform& parent,
                                     bool active = true) {
        // A bare rectangle with no behaviour, enough for parts that a screen only shows or hides.
        // `active` sets the object's own flag; under an inactive parent it stays invisible either
        // way.
        Engine::RectTransform& rect = Engine::UiFactory::CreateRect(name, parent);
        rect.Owner().SetActive(active);
        return rect.Owner();
    }

    // --- The roll.
    // The area of slot `i` (canvas units from the lower left).
    static Engine::Rect SlotArea(size_t i) {
        // Slots are 260 wide and 300 apart, which leaves gaps of 40: slot 0 spans 60 to 320, slot
        // 1 360 to 620 and slot 2 660 to 920.
        return {60.0f + 300.0f * static_cast<float>(i), 800.0f, 260.0f, 380.0f};
    }
    // The point to tap for slot `i`: slot 0 gives 60 + 130 = 190 and 800 + 190 = 990.
    static glm::vec2 SlotCentre(size_t i) {
        const Engine::Rect area = SlotArea(i);
        return {area.x + area.width / 2.0f, area.y + area.height / 2.0f};
    }
    // Well above the slots, whose top edge is at 1180, so a picked card has a clear distance to
    // fly.
    static constexpr glm::vec2 TargetCentre{473.0f, 1800.0f};

    static void BuildReelCard(Engine::SceneObject& root) {
        // The same size as a slot's area, so one card fills the reel's view.
        root.AddComponent<Engine::RectTransform>().SizeDelta({260.0f, 380.0f});
        auto& layout = root.AddComponent<Engine::LayoutElement>();
        // The reel's column sets its children's heights from their preferred height, so a card has
        // to state one.
        layout.PreferredHeight(380.0f);
        root.AddComponent<Engine::AlphaGroup>();
        auto& card = root.AddComponent<Menus::BonusCard>();
        card.title = &Engine::UiFactory::CreateText("Title", root.GetTransform(), "");
    }
    // Made on first use and kept until the program ends, so the pointer stored in each reel stays
    // valid across tests.
    static const Engine::Template& ReelCardTemplate() {
        static const Engine::Template instance("ReelCard", &BuildReelCard);
        return instance;
    }
    // A slot: a reel (scroll view over a column of cards), the card with its button over it.
    static void BuildSlot(Engine::SceneObject& root) {
        root.AddComponent<Engine::RectTransform>();
        root.AddComponent<Engine::AlphaGroup>();
        Engine::Transform& parent = root.GetTransform();
        Engine::RectTransform& reelRect = Engine::UiFactory::CreateRect("Reel", parent);
        Engine::UiFactory::Stretch(reelRect);
        reelRect.Owner().AddComponent<Engine::AlphaGroup>();
        auto& scroll = reelRect.Owner().AddComponent<Engine::ScrollRect>();
        Engine::RectTransform& content =
            Engine::UiFactory::CreateRect("Content", reelRect.GetTransform());
        // Anchored to the top edge with the pivot at the top, the column hangs from there and
        // grows downwards as cards are added.
        content.AnchorMin({0.0f, 1.0f});
        content.AnchorMax({1.0f, 1.0f});
        content.Pivot({0.5f, 1.0f});
        content.SizeDelta({0.0f, 380.0f});
        auto& column = content.Owner().AddComponent<Engine::VerticalLayoutGroup>();
        // Each card gets its preferred height and no share of spare room. With the fitter below,
        // the column becomes as tall as its cards together: three of them ask for 3 × 380 = 1140.
        column.ChildControlHeight(true);
        column.ChildForceExpandHeight(false);
        content.Owner().AddComponent<Engine::ContentSizeFitter>().VerticalFit(
            Engine::ContentSizeFitter::FitMode::PreferredSize);
        // The reel's own rectangle serves as the viewport, so no separate object is needed.
        scroll.Viewport(&reelRect);
        scroll.Content(&content);
        scroll.Horizontal(false);
        auto& reel = reelRect.Owner().AddComponent<Menus::CasinoRoll>();
        reel.scroller = scroll;
        reel.rollingPrefab = &ReelCardTemplate();

        // Created after the reel, which makes it the later sibling and puts the card on top of it.
        Engine::Button& button = Engine::UiFactory::CreateButton("CardButton", parent);
        Engine::UiFactory::Stretch(*button.GetRectTransform());
        button.Owner().AddComponent<Engine::AlphaGroup>();
        auto& card = button.Owner().AddComponent<Menus::BonusCard>();
        card.title = &Engine::UiFactory::CreateText("Title", button.GetTransform(), "");
        // The panel starts hidden. The mark inside has its own flag on, so it appears together
        // with the panel unless it is switched off.
        Engine::SceneObject& video = Part("RvPurchasePanel", parent, false);
        Engine::SceneObject& mark = Part("Unavailable", video.GetTransform());

        auto& squeeze = root.AddComponent<Menus::SqueezeOnClick>();
        squeeze.scalingTransform = root;
        // Shrinks the whole slot to half its width and height.
        squeeze.squeezing = {0.5f, 0.5f, 1.0f};
        // An eighth of a second is an exact binary fraction, so frames of 1/16 s finish it in
        // exactly two.
        squeeze.duration = 0.125f;
        auto& slot = root.AddComponent<Menus::BonusSlot>();
        slot.innerCard = card;
        slot.casinoRoll = reel;
        slot.button = button;
        slot.rvPurchasePanel = video;
        slot.unavailableImg = mark;
    }
    static const Engine::Template& SlotTemplate() {
        static const Engine::Template instance("Slot", &BuildSlot);
        return instance;
    }
    // A generator over `parent` with the fixture's lists, its three slots at SlotArea, hidden
    // continue and reroll buttons and the fly target at TargetCentre.
    Menus::BonusGeneratorUI& BuildGenerator(Engine::Transform& parent) {
        Engine::RectTransform& rect = Engine::UiFactory::CreateRect("Generator", parent);
        Engine::UiFactory::Stretch(rect);
        rect.Owner().SetActive(false);
        auto& generator = rect.Owner().AddComponent<Menus::BonusGeneratorUI>();
        generator.fightingStyles = styles;
        generator.powerUps = powerUps;
        // The last entries of the lists; none of them is the style the player owns at the start.
        generator.fakeRollItems = {styles[3], styles[4], powerUps[2]};
        for (size_t i = 0; i < generator.bonusSlots.size(); ++i) {
            // Each slot is its own copy of the template, renamed "Slot1" onwards so that tests can
            // find it by name.
            Engine::SceneObject& slot = SlotTemplate().Instantiate(&rect.GetTransform());
            slot.Name("Slot" + std::to_string(i + 1));
            Engine::UiFactory::Place(*slot.GetComponent<Engine::RectTransform>(), SlotArea(i));
            generator.bonusSlots[i] = slot.GetComponent<Menus::BonusSlot>();
        }
        Engine::Button& reroll = Engine::UiFactory::CreateButton("Reroll", rect.GetTransform());
        // Hidden at first, like the continue button; the generator receives the objects and not
        // the Button components.
        reroll.Owner().SetActive(false);
        generator.rerollButton = reroll.Owner();
        generator.unavailableImg = Part("RerollUnavailable", reroll.GetTransform());
        Engine::Button& skip = Engine::UiFactory::CreateButton("Continue", rect.GetTransform());
        skip.Owner().SetActive(false);
        generator.continueButton = skip.Owner();
        Engine::RectTransform& target =
            Engine::UiFactory::CreateRect("Target", rect.GetTransform());
        // A 10 × 10 square whose corner lies 5 units back on both axes, so that its centre is
        // exactly TargetCentre.
        Engine::UiFactory::Place(target, {TargetCentre.x - 5.0f, TargetCentre.y - 5.0f, 10, 10});
        generator.endTargetForPickAnimation = target.Owner();
        // Switched on only when fully wired. Under an inactive parent, such as the start screen's
        // casino panel, it still waits until that parent is shown.
        rect.Owner().SetActive(true);
        return generator;
    }

    Engine::RecordingAnalyticsClient& analytics;
    Game::Attack* attack = nullptr;
    // Full lists in creation order, whatever the player owns. Tests use them to name styles by
    // index.
    std::vector<const Game::FightingStyle*> styles;
    std::vector<const Game::FightingStyle*> powerUps;
    Engine::Ref<Game::GameManager> game;
    Engine::Ref<Game::FightInput> fightInput;
    Engine::Ref<Menus::StartMenu> startMenu;
    Engine::Ref<Menus::BossReward> bossReward;
    // The start screen's body, where its parts go.
    Engine::Ref<Engine::SceneObject> startBody;

    // --- The style row.
    static void BuildStyleButton(Engine::SceneObject& root) {
        root.AddComponent<Engine::RectTransform>().SizeDelta({200.0f, 240.0f});
        Engine::Button& button =
            Engine::UiFactory::CreateButton("StyleChoice", root.GetTransform());
        Engine::UiFactory::Stretch(*button.GetRectTransform());
        auto& styleButton = root.AddComponent<Menus::StyleButton>();
        styleButton.styleName = &Engine::UiFactory::CreateText("Name", root.GetTransform(), "");
        // The listener keeps a reference that can turn null and not a raw pointer, so a click
        // after the cell is gone does nothing.
        Engine::Ref<Menus::StyleButton> self = styleButton;
        button.OnClick().AddListener([self] {
            if (Menus::StyleButton* chosen = self.Get(); chosen != nullptr) {
                chosen->Chose(true);
            }
        });
    }
    // As large as a style button, so a row keeps its spacing whichever kind of cell fills it.
    static void BuildEmptyCell(Engine::SceneObject& root) {
        root.AddComponent<Engine::RectTransform>().SizeDelta({200.0f, 240.0f});
    }
    static const Engine::Template& StyleButtonTemplate() {
        static const Engine::Template instance("StyleButton", &BuildStyleButton);
        return instance;
    }
    static const Engine::Template& EmptyCellTemplate() {
        static const Engine::Template instance("EmptyCell", &BuildEmptyCell);
        return instance;
    }
    // The live cells of a row: style buttons and empty cells.
    static int CountCells(const Menus::StyleSelector& selector, const std::string& name) {
        // Looks at direct children only. Cells already marked for destruction are skipped, because
        // they stay in the list until they are really removed and would be counted beside their
        // replacements.
        int count = 0;
        for (const Engine::Transform* child : selector.GetTransform().Children()) {
            if (!child->Owner().IsPendingDestroy() && child->Owner().Name() == name) {
                ++count;
            }
        }
        return count;
    }

    Menus::StartMenu& Start() { return *startMenu.Get(); }
    // The generator inside the start screen's casino panel, which is hidden until something shows
    // that panel.
    Menus::BonusGeneratorUI& StartGenerator() { return *Start().bonusGenerator.Get(); }

private:
    // Builds both screens inactive, wires their parts, activates them and only then hands them to
    // the menu manager. The part references must be complete before the activation, since that is
    // when the screens' start-up code can run.
    void BuildScreens() {
        Menus::StartMenu& start = AddScreen<Menus::StartMenu>("StartMenu");
        startBody = start.body->Owner();
        Engine::Transform& body = start.body->GetTransform();
        Engine::Button& tap = Engine::UiFactory::CreateButton("TapToStart", body);
        Engine::UiFactory::Place(*tap.GetRectTransform(), {273.0f, 300.0f, 400.0f, 150.0f});
        start.tapToStart = tap;
        // The panel is hidden but the row inside it is active, so showing the panel is enough to
        // bring up the row.
        Engine::SceneObject& selection = Part("StyleSelection", body, false);
        Engine::UiFactory::Stretch(*selection.GetComponent<Engine::RectTransform>());
        Engine::SceneObject& row = Part("StyleSelector", selection.GetTransform());
        auto& selector = row.AddComponent<Menus::StyleSelector>();
        selector.styleButtonPrefab = &StyleButtonTemplate();
        selector.EmptyButtonPrefab = &EmptyCellTemplate();
        start.styleSelection = selection;
        start.styleSelector = selector;
        Engine::SceneObject& casino = Part("StyleCasinoUI", body, false);
        Engine::UiFactory::Stretch(*casino.GetComponent<Engine::RectTransform>());
        start.styleCasinoUI = casino;
        // The parent is still inactive here, so the generator does not start to run while the
        // screen is being built.
        start.bonusGenerator = BuildGenerator(casino.GetTransform());
        Engine::SceneObject& popup = Part("PopupStyle", body, false);
        Engine::UiFactory::Stretch(*popup.GetComponent<Engine::RectTransform>());
        Engine::Button& claim = Engine::UiFactory::CreateButton("Claim", popup.GetTransform());
        Engine::UiFactory::Place(*claim.GetRectTransform(), {273.0f, 200.0f, 400.0f, 150.0f});
        start.claimButton = claim;
        start.popupStyle = popup;
        start.StyleName = &Engine::UiFactory::CreateText("StyleName", popup.GetTransform(), "");
        start.popupCasino = Part("PopupCasino", body, false);
        Engine::Button& shop = Engine::UiFactory::CreateButton("Shop", body);
        // Spans 800 to 900 across and 50 to 150 up, clear of the tap button, so a tap on one does
        // not hit the other.
        Engine::UiFactory::Place(*shop.GetRectTransform(), {800.0f, 50.0f, 100.0f, 100.0f});
        start.shopButton = shop;
        start.shopButtonNotif = Part("Notif", shop.GetTransform(), false);
        Menus::BossReward& reward = AddScreen<Menus::BossReward>("BossReward");
        Engine::Transform& rewardBody = reward.body->GetTransform();
        // Bare objects are enough for these two, which start hidden.
        reward.continueBtn = Part("ContinueBtn", rewardBody, false);
        reward.notEnoughMoney = Part("NotEnoughMoney", rewardBody, false);
        start.Owner().SetActive(true);
        reward.Owner().SetActive(true);
        startMenu = start;
        bossReward = reward;
        // The list is owned by the manager after the move below, so it must be filled before that;
        // `list` is empty afterwards.
        auto list = std::make_unique<Menus::MenuList>();
        list->startMenu = start;
        list->bossReward = reward;
        auto& menus = Root().Owner().AddComponent<ZandorTools::Menus::MenuManager>();
        menus.menuList = std::move(list);
    }
};

}  // namespace MenusTesting
