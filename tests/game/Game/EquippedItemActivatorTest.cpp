/*
 * Checks pieces that show or hide their own object as an equippable item is equipped and
 * unequipped. Each test builds a hierarchy through a template, so that fields are set before the
 * pieces wake, then changes the item and reads the active flag of the piece. Listener counts on
 * the item's two events show whether a piece has joined or left. Several tests hide a parent or
 * the piece itself, because a piece that never wakes follows its item only when a helper component
 * higher up initialises it.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "game/Game/EquippedItemActivator.h"
#include "game/Game/EquippedItemActivatorsParent.h"
#include "game/Game/SkinDataObject.h"
#include "tests/zandortools/ItemMaster/ItemStoreTest.h"
#include "zandortools/ItemMaster/EquippedItemsManager.h"
#include "zandortools/ItemMaster/IEquippableMethods.h"

namespace {

using Game::EquippedItemActivator;
using Game::EquippedItemActivatorsParent;
using Game::SkinDataObject;
using Game::SkinTypes;
using ZandorTools::ItemMaster::IEquippable;
using ZandorTools::ItemMaster::IEquippableMethods;

// Supplies two items of the same skin type and the helpers that build pieces for them. The items
// belong to the fixture, so within one test their equipped state and listeners carry over from one
// built hierarchy to the next.
class EquippedItemActivatorTest : public ItemMasterTesting::ItemStoreTest {
protected:
    EquippedItemActivatorTest() {
        redHat.skinType = SkinTypes::Hat;
        blueHat.skinType = SkinTypes::Hat;
    }

    // Builds a hierarchy the way scene content is built: fields are set before anything wakes.
    Engine::SceneObject& Build(const std::function<void(Engine::SceneObject&)>& builder) {
        // The template is local to this call, while the returned object lives on. Tests take
        // pointers to pieces out of the builder and use them after this returns, so they must not
        // outlive the built root.
        const Engine::Template source("Fighter", builder);
        return source.Instantiate();
    }
    // A 3D piece showing `item` under `parent`.
    static EquippedItemActivator& Piece(Engine::SceneObject& parent, SkinDataObject& item,
                                        bool startsActive = true) {
        auto& object = Engine::SceneObject::Create(item.Name(), &parent.GetTransform());
        // Set before the component is added, so an inactive piece is inactive from the beginning.
        // The item is assigned last, which is early enough only because Build holds back waking
        // until the builder is done.
        object.SetActive(startsActive);
        auto& activator = object.AddComponent<EquippedItemActivator>();
        activator.equippable = &item;
        return activator;
    }

    SkinDataObject& redHat = MakeItem<SkinDataObject>("RedHat", "red-hat");
    SkinDataObject& blueHat = MakeItem<SkinDataObject>("BlueHat", "blue-hat");
};

TEST_F(EquippedItemActivatorTest, APieceFollowsItsItemFromTheStoredState) {
    // Done before the pieces exist, so no event can reach them: the blue piece can only be right
    // by reading the stored state when it initialises.
    IEquippableMethods::SetEquipped(blueHat, true);
    EquippedItemActivator* red = nullptr;
    EquippedItemActivator* blue = nullptr;
    Build([&](Engine::SceneObject& root) {
        red = &Piece(root, redHat);
        blue = &Piece(root, blueHat);
    });
    EXPECT_TRUE(red->initialized);
    EXPECT_FALSE(red->Owner().ActiveSelf());
    EXPECT_TRUE(blue->Owner().ActiveSelf());

    IEquippableMethods::Equip(redHat);
    EXPECT_TRUE(red->Owner().ActiveSelf());
    IEquippableMethods::Unequip(blueHat);
    EXPECT_FALSE(blue->Owner().ActiveSelf());
}

TEST_F(EquippedItemActivatorTest, AnOverlapGroupSwapsThePiecesOfOneSlot) {
    EquippedItemActivator* red = nullptr;
    EquippedItemActivator* blue = nullptr;
    Build([&](Engine::SceneObject& root) {
        auto& manager = root.AddComponent<ZandorTools::ItemMaster::EquippedItemsManager>();
        // One group with both hats. Equipping blue must take red off, which hides the red piece
        // although the test never calls Unequip.
        manager.items.push_back({{&redHat, &blueHat}});
        red = &Piece(root, redHat);
        blue = &Piece(root, blueHat);
    });
    IEquippableMethods::Equip(redHat);
    IEquippableMethods::Equip(blueHat);
    EXPECT_FALSE(red->Owner().ActiveSelf());
    EXPECT_TRUE(blue->Owner().ActiveSelf());
}

// The first field only labels failures. The last is the expected result: whether the piece
// initialises and reacts to its item.
struct HiddenPieceCase {
    const char* what;
    bool parentHelper;
    bool follows;
};

TEST_F(EquippedItemActivatorTest, APieceUnderAnInactiveParentFollowsOnlyWithTheHelperAbove) {
    const HiddenPieceCase cases[] = {
        {"with EquippedItemActivatorsParent", true, true},
        {"without", false, false},
    };
    for (const HiddenPieceCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Both rounds share one item, so each starts from the same stored state, not equipped.
        IEquippableMethods::SetEquipped(redHat, false);
        EquippedItemActivator* piece = nullptr;
        Engine::SceneObject* hiddenParent = nullptr;
        Engine::SceneObject& root = Build([&](Engine::SceneObject& built) {
            if (c.parentHelper) {
                built.AddComponent<EquippedItemActivatorsParent>();
            }
            hiddenParent = &Engine::SceneObject::Create("Pieces", &built.GetTransform());
            // The piece's own flag stays on, but under a hidden parent it does not wake by itself.
            // Only the helper on the active root can initialise it.
            hiddenParent->SetActive(false);
            piece = &Piece(*hiddenParent, redHat);
        });
        EXPECT_EQ(piece->initialized, c.follows);

        IEquippableMethods::Equip(redHat);
        EXPECT_EQ(piece->Owner().ActiveSelf(), true);  // starts active, so unchanged without
        IEquippableMethods::Unequip(redHat);
        // With the helper the piece has followed the item and is off. Without it nothing has
        // touched the flag, which is still on as it was created.
        EXPECT_EQ(piece->Owner().ActiveSelf(), !c.follows);
        Engine::DestroyImmediate(root);
    }
}

TEST_F(EquippedItemActivatorTest, AHiddenPieceWithTheHelperAboveShowsWhenItsItemIsEquipped) {
    EquippedItemActivator* piece = nullptr;
    Build([&](Engine::SceneObject& root) {
        root.AddComponent<EquippedItemActivatorsParent>();
        // Here the piece itself is inactive, not its parent. It could not wake to start listening,
        // so without the helper nothing would ever show it.
        piece = &Piece(root, redHat, false);
    });
    EXPECT_TRUE(piece->initialized);
    IEquippableMethods::Equip(redHat);
    EXPECT_TRUE(piece->Owner().ActiveInHierarchy());
}

TEST_F(EquippedItemActivatorTest, PreviewPiecesOnlyObeyForcedCalls) {
    EquippedItemActivator* piece = nullptr;
    Build([&](Engine::SceneObject& root) {
        root.AddComponent<EquippedItemActivatorsParent>();
        piece = &Piece(root, redHat);
        // Must be set inside the builder: the helper initialises pieces when the hierarchy wakes,
        // and by then the flag has to be in place.
        piece->previewMode = true;
    });
    EXPECT_FALSE(piece->initialized);
    EXPECT_EQ(redHat.OnEquipped().ListenerCount(), 0U);
    // Hides the piece first, so that the Equip call below has something to change if the piece
    // were listening after all.
    piece->ForceDeactivate();
    IEquippableMethods::Equip(redHat);
    EXPECT_FALSE(piece->Owner().ActiveSelf());
    piece->ForceActivate();
    EXPECT_TRUE(piece->Owner().ActiveSelf());
}

TEST_F(EquippedItemActivatorTest, MakeSaveIndependantStopsFollowingForGood) {
    IEquippableMethods::SetEquipped(redHat, true);
    EquippedItemActivator* piece = nullptr;
    Build([&](Engine::SceneObject& root) { piece = &Piece(root, redHat); });
    // The item is stored as equipped and the piece is showing, so the hidden state checked next
    // comes from this call and not from the item.
    piece->MakeSaveIndependant();
    EXPECT_FALSE(piece->Owner().ActiveSelf());
    EXPECT_EQ(redHat.OnEquipped().ListenerCount(), 0U);
    EXPECT_EQ(redHat.OnUnequipped().ListenerCount(), 0U);

    IEquippableMethods::Equip(redHat);
    // A repeated Init must not join the events again. The Equip calls on either side cover both
    // moments, before and after it.
    piece->Init();
    IEquippableMethods::Equip(redHat);
    EXPECT_FALSE(piece->Owner().ActiveSelf());
    // Forced calls still work on an independent piece, and the Unequip that follows must no longer
    // hide it.
    piece->ForceActivate();
    IEquippableMethods::Unequip(redHat);
    EXPECT_TRUE(piece->Owner().ActiveSelf());
}

TEST_F(EquippedItemActivatorTest, MakeSaveIndependantBeforeThePieceWokeStillHidesIt) {
    // With the item stored as equipped, a piece that still read the stored state on waking would
    // show itself and fail the test.
    IEquippableMethods::SetEquipped(redHat, true);
    EquippedItemActivator* piece = nullptr;
    Engine::SceneObject* hiddenParent = nullptr;
    Build([&](Engine::SceneObject& root) {
        hiddenParent = &Engine::SceneObject::Create("Pieces", &root.GetTransform());
        hiddenParent->SetActive(false);
        piece = &Piece(*hiddenParent, redHat);
    });
    piece->MakeSaveIndependant();
    hiddenParent->SetActive(true);  // wakes the piece: it must not start following now
    IEquippableMethods::Equip(redHat);
    EXPECT_FALSE(piece->Owner().ActiveSelf());
    EXPECT_EQ(redHat.OnEquipped().ListenerCount(), 0U);
}

TEST_F(EquippedItemActivatorTest, ALeavingListenerDuringTheEventIsNotCalled) {
    EquippedItemActivator* piece = nullptr;
    Build([&](Engine::SceneObject& root) { piece = &Piece(root, redHat); });
    // Added after the piece: the piece is told first, shows, then is made independent (hidden).
    redHat.OnEquipped().AddListener([&](IEquippable&) { piece->MakeSaveIndependant(); });
    // The piece's own listener runs before the lambda, so it removes its listeners while the same
    // event is still being raised. The final state is hidden because the lambda acts last.
    IEquippableMethods::Equip(redHat);
    EXPECT_FALSE(piece->Owner().ActiveSelf());

    // The other way round: the piece leaves before its turn comes and is not called.
    EquippedItemActivator* second = nullptr;
    // The lambda is added while the pointer is still null, so OnEquipped must not be raised until
    // the second piece has been built.
    redHat.OnEquipped().AddListener([&](IEquippable&) { second->MakeSaveIndependant(); });
    // The first half left the item equipped. Taking it off lets the second piece start hidden, so
    // that showing it by mistake would be visible.
    IEquippableMethods::SetEquipped(redHat, false);
    Build([&](Engine::SceneObject& root) { second = &Piece(root, redHat); });
    ASSERT_FALSE(second->Owner().ActiveSelf());
    // The lambda was added before the second piece, so it runs first and makes that piece leave.
    // Were the piece still called afterwards, it would show itself again.
    IEquippableMethods::Equip(redHat);
    EXPECT_FALSE(second->Owner().ActiveSelf());
}

TEST_F(EquippedItemActivatorTest, ADestroyedPieceStopsListening) {
    EquippedItemActivator* piece = nullptr;
    Engine::SceneObject& root =
        Build([&](Engine::SceneObject& built) { piece = &Piece(built, redHat); });
    EXPECT_EQ(redHat.OnEquipped().ListenerCount(), 1U);
    EXPECT_EQ(redHat.OnUnequipped().ListenerCount(), 1U);
    Engine::Destroy(root);
    // Engine::Destroy does not have to take effect at once, so a frame passes before the counts
    // are read.
    Frames(1);
    EXPECT_EQ(redHat.OnEquipped().ListenerCount(), 0U);
    EXPECT_EQ(redHat.OnUnequipped().ListenerCount(), 0U);
    IEquippableMethods::Equip(redHat);
    IEquippableMethods::Unequip(redHat);
}

TEST_F(EquippedItemActivatorTest, APieceDestroyedBeforeItWokeIsNeverCalled) {
    // Initialised by the helper, but its object never became active, so it never woke and its
    // destruction runs no hook of its own.
    Engine::SceneObject* hiddenParent = nullptr;
    Engine::SceneObject& root = Build([&](Engine::SceneObject& built) {
        built.AddComponent<EquippedItemActivatorsParent>();
        hiddenParent = &Engine::SceneObject::Create("Pieces", &built.GetTransform());
        hiddenParent->SetActive(false);
        // Inactive itself and under an inactive parent, so nothing but the helper on the root
        // reaches this piece.
        Piece(*hiddenParent, redHat, false);
    });
    Engine::Destroy(root);
    Frames(1);
    IEquippableMethods::Equip(redHat);  // would touch the freed piece (caught under ASan)
    IEquippableMethods::Unequip(redHat);
    // Read only after both events have been raised, so this does not settle whether the listener
    // goes at destruction or at the next event.
    EXPECT_EQ(redHat.OnEquipped().ListenerCount(), 0U);
}

TEST_F(EquippedItemActivatorTest, APieceWithoutEquippableItemWarnsOnce) {
    // Created before the hierarchy, so that a warning logged while the piece wakes is captured as
    // well.
    Engine::LogCapture log;
    EquippedItemActivator* piece = nullptr;
    Build([&](Engine::SceneObject& root) {
        auto& object = Engine::SceneObject::Create("Loose", &root.GetTransform());
        piece = &object.AddComponent<EquippedItemActivator>();
    });
    // A second initialisation on purpose: the expected list holds one message, so a repeated
    // warning would fail.
    piece->Init();
    EXPECT_EQ(log.Messages(Engine::LogLevel::Warning),
              (std::vector<std::string>{"EquippedItemActivator on Loose: no equippable item set; "
                                        "the piece does not follow any item."}));
    EXPECT_EQ(piece->Equippable(), nullptr);
    // With no item to follow, the piece leaves its object as it was created, which is active.
    EXPECT_TRUE(piece->Owner().ActiveSelf());
}

}  // namespace
