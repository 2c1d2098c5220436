#include <gtest/gtest.h>

#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "content/scene/menus/BonusRollBuilder.h"
#include "engine/core/Application.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiSystem.h"
#include "game/Game/Attack.h"
#include "game/Game/FightingStyle.h"
#include "game/Game/GameManager.h"
#include "game/Menus/BonusCard.h"
#include "game/Menus/BonusGeneratorUI.h"
#include "game/Menus/BonusSlot.h"
#include "game/Menus/CasinoRoll.h"
#include "tests/support/EngineTest.h"

namespace {

using StyleList = std::vector<const Game::FightingStyle*>;

// A generator built on a reference-sized screen, from styles registered in the application's
// assets: "Ninja", "Boxer", "Storm" (one attack each) and the power-up "Fury"; nothing owned.
class BonusRollBuilderTest : public Testing::EngineTest {
protected:
    BonusRollBuilderTest() {
        Engine::UiSystem::Get().SetScreenSize({946.0f, 2048.0f});
        // The roll asks the game flow what is owned; an inert one (never woken) owns nothing,
        // where a created one would start the whole game under the test.
        Engine::SceneObject& host = Engine::SceneObject::Create("InertGameManager");
        host.SetActive(false);
        Game::GameManager::Instantiate(nullptr, &host);
        const Game::Attack& jab = app.Assets().Emplace<Game::Attack>("Jab");
        for (const char* name : {"Ninja", "Boxer", "Storm"}) {
            auto& style = app.Assets().Emplace<Game::FightingStyle>(name);
            style.StyleName = std::string("风格") + name;
            style.Attacks = {&jab};
        }
        app.Assets().Emplace<Game::FightingStyle>("Fury").StyleName = "狂暴";
        Engine::Canvas& canvas = Engine::UiFactory::CreateCanvas("Canvas");
        generator = Content::BonusRollBuilder::Build(
            canvas.Owner(), Content::BonusRollBuilder::FromAssets(app.Assets()));
        Frames(1);
    }

    static std::string HitName(glm::vec2 point) {
        const Engine::UiRaycastResult hit = Engine::UiEventSystem::Get().HitTest(point);
        return hit.IsHit() ? hit.object->Name() : std::string();
    }
    static const Game::FightingStyle* Named(const StyleList& list, const std::string& name) {
        for (const Game::FightingStyle* style : list) {
            if (style->Name() == name) {
                return style;
            }
        }
        return nullptr;
    }

    Engine::Ref<Menus::BonusGeneratorUI> generator;
};

TEST_F(BonusRollBuilderTest, TheListsComeFromTheAssetsAndTheStagedRollByName) {
    ASSERT_TRUE(generator);
    EXPECT_EQ(generator->fightingStyles.size(), 3u);
    ASSERT_EQ(generator->powerUps.size(), 1u);
    EXPECT_EQ(generator->powerUps[0]->Name(), "Fury");
    // The designer's three, those the content has, in the designer's order.
    ASSERT_EQ(generator->fakeRollItems.size(), 2u);
    EXPECT_EQ(generator->fakeRollItems[0], Named(generator->fightingStyles, "Ninja"));
    EXPECT_EQ(generator->fakeRollItems[1], Named(generator->fightingStyles, "Storm"));
}

TEST_F(BonusRollBuilderTest, ThreeNamedSlotsWithEveryPartAndHiddenActionButtons) {
    for (size_t i = 0; i < 3; ++i) {
        const Menus::BonusSlot* slot = generator->bonusSlots[i].Get();
        ASSERT_NE(slot, nullptr);
        EXPECT_EQ(slot->Owner().Name(), "BonusSlot" + std::to_string(i + 1));
        EXPECT_TRUE(slot->button && slot->innerCard && slot->casinoRoll && slot->rvPurchasePanel);
        EXPECT_EQ(slot->button->Owner().Name(), "BonusCardButton");
        EXPECT_NE(slot->Owner().SourceTemplate(), nullptr);
        EXPECT_FALSE(slot->rvPurchasePanel->ActiveSelf());
    }
    EXPECT_FALSE(generator->continueButton->ActiveSelf());
    EXPECT_FALSE(generator->rerollButton->ActiveSelf());
    EXPECT_TRUE(generator->endTargetForPickAnimation);
}

TEST_F(BonusRollBuilderTest, EachCardIsInsideTheScreenAndTopMostAtItsCentre) {
    generator->SetBonusForEachSlot(0.2f, false);
    Frames(200);
    for (size_t i = 0; i < 3; ++i) {
        const Engine::Rect area =
            generator->bonusSlots[i]->button->GetRectTransform()->ScreenRect();
        EXPECT_GE(area.x, 0.0f);
        EXPECT_GE(area.y, 0.0f);
        EXPECT_LE(area.x + area.width, 946.0f);
        EXPECT_LE(area.y + area.height, 2048.0f);
        const glm::vec2 centre{area.x + area.width / 2.0f, area.y + area.height / 2.0f};
        EXPECT_EQ(HitName(centre), "BonusCardButton") << "slot " << i;
        // The reel holds the chosen card and its twenty drawn entries, less the chosen one's
        // first occurrence (a pool of four); its reel is hidden again, the card shown.
        EXPECT_EQ(generator->bonusSlots[i]->casinoRoll->CardCount(), 20u);
    }
}

TEST_F(BonusRollBuilderTest, ATapOnACardWinsIt) {
    generator->SetBonusForEachSlot(0.2f, false);
    Frames(200);
    const Engine::Rect area = generator->bonusSlots[1]->button->GetRectTransform()->ScreenRect();
    Engine::UiEventSystem::Get().Tap({area.x + area.width / 2.0f, area.y + area.height / 2.0f});
    EXPECT_EQ(generator->SelectionCount(), 1);
    Frames(120);
    // The copy has flown and is gone; the slot waits hidden for the next roll.
    EXPECT_EQ(generator->GetTransform().Parent()->ChildCount(), 1u);
}

}  // namespace
