/*
 * Checks a camera that frames two fighters from the side, moving along their line with their
 * midpoint and away from it as they spread apart. The fixture wires up the rig, and the tests
 * either ask for the target position directly or place the fighters, run frames and read where the
 * view went. A requested reset jumps to the target, and other moves take time.
 */
#include <gtest/gtest.h>

#include "game/Game/FightCam.h"
#include "tests/zandortools/CameraManager/CameraManagerTestSupport.h"

namespace {

using CameraManagerTesting::Near;

// The fight rig: FightCam at the origin with its gameplay view as a child at x = 12, and two
// fighter roots on the fight line.
class FightCamTest : public CameraManagerTesting::CameraManagerTest {
protected:
    FightCamTest()
        : fightCamObject(Engine::SceneObject::Create("FightCam")),
          fighterA(Engine::SceneObject::Create("FighterA")),
          fighterB(Engine::SceneObject::Create("FighterB")) {
        auto& view = AddCamera("GameplayCam", {12.0f, 3.0f, 0.0f});
        view.GetTransform().SetParent(&fightCamObject.GetTransform(), true);
        fightCam = &fightCamObject.AddComponent<Game::FightCam>();
        fightCam->gameplayCam = &view;
        fightCam->FighterA = &fighterA;
        fightCam->FighterB = &fighterB;
        // Runs one frame with all the fields set, so the camera has taken its starting position
        // from the view before a test begins.
        Frames(1);
    }

    void Place(float za, float zb) {
        fighterA.GetTransform().Position({0.0f, 0.0f, za});
        fighterB.GetTransform().Position({0.0f, 0.0f, zb});
    }
    glm::vec3 ViewPosition() { return fightCam->gameplayCam->GetTransform().Position(); }

    Engine::SceneObject& fightCamObject;
    Engine::SceneObject& fighterA;
    Engine::SceneObject& fighterB;
    Game::FightCam* fightCam = nullptr;
};

TEST_F(FightCamTest, SideDistanceGrowsWithTheSpreadAboveItsFloor) {
    EXPECT_TRUE(Near(fightCam->startPos, {12.0f, 3.0f, 0.0f}, 1e-5f));
    // Fighters 2 apart put the view at 13, while two on the same spot still leave it at 10.46.
    // Along the line it aims for the midpoint: (-3 + 1) / 2 = -1.
    EXPECT_FLOAT_EQ(fightCam->TargetFor(-1.0f, 1.0f).x, 13.0f);
    EXPECT_FLOAT_EQ(fightCam->TargetFor(2.0f, 2.0f).x, 10.46f);
    EXPECT_FLOAT_EQ(fightCam->TargetFor(-3.0f, 1.0f).z, -1.0f);
}

TEST_F(FightCamTest, AResetSnapsAtOnceAndLaterMovesGlide) {
    Place(-1.0f, 1.0f);
    fightCam->active = true;
    fightCam->reset = true;
    Frames(1);
    EXPECT_FALSE(fightCam->reset);
    EXPECT_TRUE(Near(ViewPosition(), {13.0f, 3.0f, 0.0f}, 1e-4f));
    // Only the child view is moved. The rig's own object stays at the origin.
    EXPECT_FLOAT_EQ(fightCamObject.GetTransform().Position().x, 0.0f);

    // The midpoint becomes (3 + 5) / 2 = 4 while the spread stays 2, so only z should change and x
    // ends at 13 again.
    Place(3.0f, 5.0f);
    Frames(1);
    const glm::vec3 afterOneFrame = ViewPosition();
    EXPECT_GT(afterOneFrame.z, 0.0f);
    EXPECT_LT(afterOneFrame.z, 4.0f);
    Frames(120);
    EXPECT_TRUE(Near(ViewPosition(), {13.0f, 3.0f, 4.0f}, 1e-2f));
}

TEST_F(FightCamTest, HoldsStillWhenInactiveOrAFighterIsGone) {
    Place(-1.0f, 1.0f);
    fightCam->active = true;
    fightCam->reset = true;
    Frames(1);
    const glm::vec3 framed = ViewPosition();
    fightCam->active = false;
    // Moves the midpoint to 8.5, so a camera that was still following would clearly leave its
    // place.
    Place(8.0f, 9.0f);
    Frames(30);
    EXPECT_TRUE(Near(ViewPosition(), framed, 1e-5f));

    // Switched on again with the fighters still far from the framed spot, so now only the missing
    // fighter can hold the view still.
    fightCam->active = true;
    Engine::DestroyImmediate(fighterB);
    Frames(30);
    EXPECT_TRUE(Near(ViewPosition(), framed, 1e-5f));
}

}  // namespace
