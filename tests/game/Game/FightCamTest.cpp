#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <span>

#include "engine/camera/VirtualCamera.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/Screen.h"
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

// A view looking along +z with a 32° lens on a screen half as wide as high: its framed part
// reaches tan(16°) × 0.5 × (1 − 2 × FrameSideMargin) to each side per metre ahead. A point 3 m
// to the side 10 m ahead is outside; backing away by d brings it onto the edge when
// 3 / (10 + d) equals that slope.
TEST_F(FightCamTest, TheFitBacksAViewAwayUntilAPointReachesTheEdgeOfTheFramedPart) {
    const glm::quat ahead(1.0f, 0.0f, 0.0f, 0.0f);
    const glm::vec3 back(0.0f, 0.0f, -1.0f);
    const float slope =
        std::tan(glm::radians(16.0f)) * 0.5f * (1.0f - 2.0f * Game::FightCam::FrameSideMargin);
    const std::array<glm::vec3, 2> points = {glm::vec3(0.0f, 0.0f, 10.0f),
                                             glm::vec3(3.0f, 0.0f, 10.0f)};
    const float distance =
        Game::FightCam::FitDistance(ahead, 32.0f, 0.5f, glm::vec3(0.0f), back, points);
    EXPECT_NEAR(distance, 3.0f / slope - 10.0f, 1e-3f);
    // Inside already: no move. A move that cannot help (sideways) is not asked for.
    EXPECT_FLOAT_EQ(Game::FightCam::FitDistance(ahead, 32.0f, 0.5f, glm::vec3(0.0f), back,
                                                std::span(points).first(1)),
                    0.0f);
    EXPECT_FLOAT_EQ(Game::FightCam::FitDistance(ahead, 32.0f, 0.5f, glm::vec3(0.0f),
                                                glm::vec3(0.0f, 1.0f, 0.0f), points),
                    0.0f);
}

// A fighter lying with its head far along the fight line: the gameplay view is pulled out past
// the side distance the spread alone gives, in the same frame, until the head is framed.
TEST_F(FightCamTest, AFighterReachingFarAlongTheLineIsFramedFromTheFirstFrame) {
    Engine::SceneObject& ragdoll = Engine::SceneObject::Create("Ragdoll");
    fighterB.GetTransform().SetParent(&ragdoll.GetTransform(), false);
    Engine::SceneObject& head = Engine::SceneObject::Create("Head", &ragdoll.GetTransform());
    head.AddComponent<Engine::BoxCollider>().Size(glm::vec3(0.2f));
    // Looking at the fight line from the side, as in the game.
    fightCam->gameplayCam->GetTransform().Rotation(
        glm::quatLookAtLH(glm::vec3(-1.0f, 0.0f, 0.0f), glm::vec3(0.0f, 1.0f, 0.0f)));
    Place(-1.0f, 1.0f);
    head.GetTransform().Position({0.0f, 1.0f, 6.0f});
    fightCam->active = true;
    fightCam->reset = true;
    Frames(1);
    const glm::vec3 view = ViewPosition();
    EXPECT_GT(view.x, 20.0f) << "the spread alone gives 13";
    // The head's box, padded, now lies just inside the framed part.
    const auto& lens = fightCam->gameplayCam->Owner().GetComponent<Engine::VirtualCamera>()->lens;
    const float aspect =
        static_cast<float>(Engine::Screen::Width()) / static_cast<float>(Engine::Screen::Height());
    const float reach = 0.1f + Game::FightCam::LimbPadding;
    const std::array<glm::vec3, 1> corner = {glm::vec3(0.0f, 1.0f, 6.0f + reach)};
    const glm::quat turn = fightCam->gameplayCam->GetTransform().Rotation();
    const glm::vec3 back = turn * glm::vec3(0.0f, 0.0f, -1.0f);
    EXPECT_NEAR(Game::FightCam::FitDistance(turn, lens.fieldOfView, aspect, view, back, corner),
                0.0f, 1e-3f);
    const std::array<glm::vec3, 1> farther = {glm::vec3(0.0f, 1.0f, 6.5f + reach)};
    EXPECT_GT(Game::FightCam::FitDistance(turn, lens.fieldOfView, aspect, view, back, farther),
              0.1f);
}

}  // namespace
