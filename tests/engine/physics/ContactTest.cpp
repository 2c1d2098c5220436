/*
 * Checks which objects hear about trigger and collision contacts, how often, and what they are
 * told. Each test builds colliders and bodies with the fixture's helpers, attaches a
 * ContactRecorder to the objects that listen, advances the world with Frames and then reads the
 * recorded counts and names. Callbacks are expected after the physics step, so handlers may change
 * the scene. Layer rules, compound bodies, child triggers and disabled listeners are covered as
 * well. The distances used correspond to 0.02 s of movement per frame.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "tests/engine/physics/PhysicsTestSupport.h"

namespace {

using Engine::Collider;
using Engine::Rigidbody;
using Engine::SceneObject;
using PhysicsTesting::ContactRecorder;
using PhysicsTesting::PhysicsTest;

class ContactTest : public PhysicsTest {
protected:
    // A static trigger cube of side 1 at the origin, listening.
    ContactRecorder& TriggerZone(const std::string& name = "Zone",
                                 glm::vec3 position = glm::vec3(0.0f)) {
        SceneObject& zone = Object(name, position);
        Box(zone, glm::vec3(1.0f), true);
        // The zone gets no body of its own, so an entry depends on the visitor having one.
        return Recorder(zone);
    }
};

TEST_F(ContactTest, TriggerEntersOncePerOverlapBeginOnBothSidesAndAgainAfterReentry) {
    ContactRecorder& zone = TriggerZone();
    // The ball overlaps the zone while its centre is within 0.5 + 0.25 = 0.75 of the origin along
    // x.
    Rigidbody& ball = FreeSphere("Ball", glm::vec3(-3.0f, 0, 0), 0.25f);
    ContactRecorder& ballSide = Recorder(ball.Owner());
    ball.Velocity(glm::vec3(5.0f, 0, 0));
    Frames(60);  // through the zone and out
    ASSERT_GT(ball.Position().x, 1.0f);
    EXPECT_EQ(zone.triggerEnters, 1);
    EXPECT_EQ(ballSide.triggerEnters, 1);
    // Comparing the whole list pins the number of calls as well as the name.
    EXPECT_EQ(zone.otherNames, std::vector<std::string>{"Ball"});
    EXPECT_EQ(ballSide.otherNames, std::vector<std::string>{"Zone"});
    EXPECT_EQ(zone.collisionEnters + ballSide.collisionEnters, 0);

    ball.Velocity(glm::vec3(-5.0f, 0, 0));
    // From about x = 3, 28 frames at 5 units per second cover 2.8, so the ball stops around 0.2,
    // still inside the zone.
    Frames(28);
    EXPECT_EQ(zone.triggerEnters, 2);
    EXPECT_EQ(ballSide.triggerEnters, 2);
    // Resting inside: no more entries.
    ball.Velocity(glm::vec3(0.0f));
    // Moves within the overlap that already exists, which must not count as a new entry.
    ball.Position(glm::vec3(0.0f));
    Frames(30);
    EXPECT_EQ(zone.triggerEnters, 2);
    EXPECT_FALSE(zone.calledDuringStep);
    EXPECT_FALSE(ballSide.calledDuringStep);
}

TEST_F(ContactTest, TriggersNeedARigidbodyOnOneSide) {
    ContactRecorder& zone = TriggerZone();
    // Static solid collider moved into the zone by code: nothing (neither side has a body).
    SceneObject& wall = Object("Wall", glm::vec3(5.0f, 0, 0));
    Box(wall, glm::vec3(0.5f));
    // A kinematic body moved into it by its transform: counts.
    SceneObject& hand = Object("Hand", glm::vec3(-5.0f, 0, 0));
    Sphere(hand, 0.2f);
    Body(hand).IsKinematic(true);
    // A static trigger moved over a dynamic body: counts too.
    Rigidbody& crate = FreeSphere("Crate", glm::vec3(0, 5.0f, 0), 0.3f);
    ContactRecorder& probe = TriggerZone("Probe", glm::vec3(0, 10.0f, 0));
    // Lets everything settle apart first, so that the entries below come from the moves alone.
    Frames(2);
    wall.GetTransform().Position(glm::vec3(0.2f, 0, 0));
    hand.GetTransform().Position(glm::vec3(-0.2f, 0, 0));
    probe.GetTransform().Position(crate.Position());
    Frames(2);
    // The wall overlaps the zone as well, so the exact list also proves that it was not reported.
    EXPECT_EQ(zone.otherNames, std::vector<std::string>{"Hand"});
    EXPECT_EQ(probe.otherNames, std::vector<std::string>{"Crate"});
}

// Two kinematic triggers must still notice each other. The fist travels from x = -2 to 2 in steps
// of 0.1, and the overlap lasts while it is within 0.35 of the centre, so it enters once and
// leaves again.
TEST_F(ContactTest, KinematicHitVolumeEntersAKinematicHurtVolume) {
    SceneObject& hurt = Object("Hurtbox", glm::vec3(0, 1.0f, 0));
    Box(hurt, glm::vec3(0.5f), true);
    Body(hurt).IsKinematic(true);
    ContactRecorder& hurtSide = Recorder(hurt);
    SceneObject& fist = Object("Fist", glm::vec3(-2.0f, 1.0f, 0));
    Sphere(fist, 0.1f, true);
    Rigidbody& fistBody = Body(fist);
    fistBody.IsKinematic(true);
    ContactRecorder& fistSide = Recorder(fist);
    for (int i = 0; i < 40; ++i) {
        fistBody.MovePosition(fistBody.Position() + glm::vec3(0.1f, 0, 0));
        Frames(1);
    }
    EXPECT_EQ(hurtSide.otherNames, std::vector<std::string>{"Fist"});
    EXPECT_EQ(fistSide.otherNames, std::vector<std::string>{"Hurtbox"});
}

TEST_F(ContactTest, CallbacksRunAfterTheStepAndMayDestroyCreateAndTeleport) {
    ContactRecorder& zone = TriggerZone();
    int spawned = 0;
    zone.onTrigger = [&](Collider& other) {
        // A handler may change the world only because the step has already finished.
        EXPECT_FALSE(World().IsStepping());
        if (other.Name() == "Doomed") {
            // Destruction is put off to the end of the frame, so other stays usable for the rest
            // of this call.
            Engine::Destroy(other.Owner());
            // A new body right in the zone: it enters at the next step.
            const float z = -0.3f + 0.6f * static_cast<float>(spawned);
            Rigidbody& fresh =
                FreeSphere("Spawned" + std::to_string(spawned++), glm::vec3(0, 0, z), 0.1f);
            Recorder(fresh.Owner());
        } else if (other.Name() == "Vanishing") {
            // The object is gone when this returns, so other must not be touched afterwards.
            Engine::DestroyImmediate(other.Owner());
        } else if (other.Name() == "Hidden") {
            other.Owner().SetActive(false);
        } else if (other.Name() == "Teleported") {
            other.AttachedRigidbody()->Position(glm::vec3(100.0f, 0, 0));
        }
    };
    std::vector<ContactRecorder*> visitors;
    float x = -0.4f;
    // The spheres sit 0.2 apart from x = -0.4 to 0.4 with a radius of 0.05, so all start inside
    // the zone without touching each other. "Doomed" appears twice to make the handler spawn two
    // bodies in one round.
    for (const char* name : {"Doomed", "Vanishing", "Hidden", "Teleported", "Doomed"}) {
        Rigidbody& body = FreeSphere(name, glm::vec3(x, 0, 0), 0.05f);
        visitors.push_back(&Recorder(body.Owner()));
        x += 0.2f;
    }
    // Taken before the frame runs: the raw pointers of destroyed visitors dangle afterwards, while
    // a Ref can be tested.
    const Engine::Ref<ContactRecorder> doomedSide = visitors[0];
    const Engine::Ref<ContactRecorder> hiddenSide = visitors[2];
    ContactRecorder& teleportedSide = *visitors[3];
    Frames(1);
    // The zone heard all five; the ones it removed heard nothing back.
    EXPECT_EQ(zone.triggerEnters, 5);
    EXPECT_FALSE(doomedSide);  // destroyed at the end of that frame
    // It was deactivated in the zone's handler before its own turn came, so its callback was
    // skipped.
    EXPECT_EQ(hiddenSide->triggerEnters, 0);
    EXPECT_EQ(teleportedSide.triggerEnters, 1);  // still alive: told about its entry
    EXPECT_NEAR(teleportedSide.Owner().GetTransform().Position().x, 100.0f, 1e-4f);
    EXPECT_EQ(spawned, 2);
    Frames(1);
    // Five first visitors plus the two bodies spawned by the handler, which enter one step later.
    EXPECT_EQ(zone.triggerEnters, 7);
    int spawnedHeard = 0;
    for (ContactRecorder* recorder : Engine::FindObjectsOfType<ContactRecorder>()) {
        // Searching backwards from position 0 can match only at the start, so this picks names
        // beginning with "Spawned".
        if (recorder->Name().rfind("Spawned", 0) == 0) {
            spawnedHeard += recorder->triggerEnters;
        }
    }
    EXPECT_EQ(spawnedHeard, 2);
    EXPECT_FALSE(zone.calledDuringStep);
}

struct LayerCase {
    const char* name;
    int ballLayer;
    int groundLayer;
    int ignoreA;
    int ignoreB;
    // Whether the ball meets the ground and the sensor; otherwise it must fall through both
    // unnoticed.
    bool lands;
    friend void PrintTo(const LayerCase& c, std::ostream* out) { *out << c.name; }
};

// PhysicsTest supplies the world, and the parameter interface adds the case without a second test
// base class.
class LayerMatrixTest : public PhysicsTest, public ::testing::WithParamInterface<LayerCase> {};

TEST_P(LayerMatrixTest, IgnoredLayerPairsPassThroughEachOther) {
    const LayerCase& c = GetParam();
    World().IgnoreLayerCollision(c.ignoreA, c.ignoreB);
    // Asked with the layers swapped, because the rule has to hold in both directions.
    EXPECT_TRUE(World().GetIgnoreLayerCollision(c.ignoreB, c.ignoreA));
    SceneObject& ground = Ground();
    ground.Layer(c.groundLayer);
    ContactRecorder& groundSide = Recorder(ground);
    // A trigger on the ground's layer, in the ball's path.
    SceneObject& sensor = Object("Sensor", glm::vec3(0, 1.5f, 0));
    sensor.Layer(c.groundLayer);
    Box(sensor, glm::vec3(2.0f, 0.2f, 2.0f), true);
    ContactRecorder& sensorSide = Recorder(sensor);
    SceneObject& ball = Object("Ball", glm::vec3(0, 3.0f, 0));
    ball.Layer(c.ballLayer);
    Sphere(ball, 0.5f);
    Body(ball);
    // Two seconds are enough for the ball to come to rest at about y = 0.5, or to fall far below
    // zero when nothing stops it.
    Frames(100);
    const float y = ball.GetTransform().Position().y;
    EXPECT_EQ(y > 0.0f, c.lands) << "ball at y = " << y;
    EXPECT_EQ(groundSide.collisionEnters, c.lands ? 1 : 0);
    // The sensor shares the ground's layer, so ignoring a pair has to silence triggers as well as
    // solid contacts.
    EXPECT_EQ(sensorSide.triggerEnters, c.lands ? 1 : 0);
}

// The first and fourth cases ignore a pair that the ball and ground do not form, so contact must
// remain. The last one ignores a layer against itself.
INSTANTIATE_TEST_SUITE_P(Matrix, LayerMatrixTest,
                         ::testing::Values(LayerCase{"Default", 0, 0, 30, 31, true},
                                           LayerCase{"IgnoredPair", 8, 9, 8, 9, false},
                                           LayerCase{"IgnoredPairEitherOrder", 8, 9, 9, 8, false},
                                           LayerCase{"OtherPairIgnored", 8, 9, 8, 10, true},
                                           LayerCase{"LayerIgnoresItself", 12, 12, 12, 12, false}),
                         [](const ::testing::TestParamInfo<LayerCase>& test) {
                             // Becomes part of the test's name, so each case name must be unique
                             // and made of letters, digits or underscores.
                             return std::string(test.param.name);
                         });

// Changes layers and the matrix while the ball and ground already exist, and expects each change
// to apply from the following frames. The ball moves down at a steady 1 unit per second, so
// positions without contact are easy to work out.
TEST_F(ContactTest, LayerChangesAndMatrixChangesApplyToExistingObjects) {
    World().IgnoreLayerCollision(3, 4);
    SceneObject& ground = Ground();
    ground.Layer(4);
    SceneObject& ball = Object("Ball", glm::vec3(0, 1.0f, 0));
    ball.Layer(3);
    Sphere(ball, 0.5f);
    Rigidbody& body = Body(ball, 1.0f, false);
    body.Velocity(glm::vec3(0, -1.0f, 0));
    Frames(40);  // sinking into the ground
    // 40 frames cover 0.8, from y = 1 to 0.2, well below the resting height of 0.5.
    EXPECT_LT(ball.GetTransform().Position().y, 0.3f);
    // Layer 0 is not ignored, so the overlap that already exists must now be resolved.
    ball.Layer(0);
    Frames(40);
    EXPECT_GT(ball.GetTransform().Position().y, 0.45f);  // pushed back out, not at -0.6
    ball.Layer(3);
    body.Position(glm::vec3(0, 1.0f, 0));
    body.Velocity(glm::vec3(0, -1.0f, 0));
    Frames(30);
    // 30 frames without contact end at 1 - 0.6 = 0.4, just under the limit.
    EXPECT_LT(ball.GetTransform().Position().y, 0.45f);  // ignored again
    // Passing false lifts the rule; the ball is still on layer 3, so only the matrix has changed.
    World().IgnoreLayerCollision(3, 4, false);
    body.Position(glm::vec3(0, 1.0f, 0));
    body.Velocity(glm::vec3(0, -1.0f, 0));
    Frames(60);
    EXPECT_GT(ball.GetTransform().Position().y, 0.45f);  // would be at -0.2 without contact
}

TEST_F(ContactTest, CollisionEnterReportsTheOtherPartyContactsAndImpactVelocity) {
    SceneObject& ground = Ground();
    ContactRecorder& groundSide = Recorder(ground);
    SceneObject& ball = Object("Ball", glm::vec3(0, 2.0f, 0));
    Sphere(ball, 0.5f);
    Rigidbody& body = Body(ball);
    ContactRecorder& ballSide = Recorder(ball);
    Frames(200);
    ASSERT_EQ(ballSide.collisionEnters, 1);  // once, though it rests there for seconds
    ASSERT_EQ(groundSide.collisionEnters, 1);
    EXPECT_EQ(ballSide.otherNames, std::vector<std::string>{"Ground"});
    // The ground has no body, so only its collider can identify it.
    EXPECT_EQ(ballSide.otherBodyDuringCall, nullptr);
    EXPECT_EQ(groundSide.otherNames, std::vector<std::string>{"Ball"});
    EXPECT_EQ(groundSide.otherBodyDuringCall, &body);
    // Fell 1.5 m: about 5.4 m/s at impact, upwards as the ground sees the ball.
    EXPECT_NEAR(ballSide.relativeVelocity.y, 5.4f, 0.3f);
    EXPECT_NEAR(groundSide.relativeVelocity.y, -ballSide.relativeVelocity.y, 1e-6f);
    // Without this check the loop below could pass by checking nothing.
    ASSERT_FALSE(ballSide.contacts.empty());
    // The loop reads both lists with one index, so they must have equal length and the same order.
    ASSERT_EQ(ballSide.contacts.size(), groundSide.contacts.size());
    for (size_t i = 0; i < ballSide.contacts.size(); ++i) {
        const Engine::ContactPoint& mine = ballSide.contacts[i];
        EXPECT_NEAR(mine.normal.y, 1.0f, 1e-4f);  // pushed up, away from the ground
        EXPECT_NEAR(groundSide.contacts[i].normal.y, -1.0f, 1e-4f);
        EXPECT_NEAR(mine.point.y, 0.0f, 0.1f);
        // Separation is negative when the shapes overlap, so only the gap is limited.
        EXPECT_LE(mine.separation, 0.02f);
    }
}

// The pedestal's top is at y = 0 and it spans x = 0.5 to 1.5, so only the right part is above it.
// That part starts with its underside at 0.5 and lands well within the 40 frames.
TEST_F(ContactTest, CompoundBodyReportsThePartThatTouched) {
    SceneObject& pedestal = Object("Pedestal", glm::vec3(1.0f, -0.5f, 0));
    Box(pedestal, glm::vec3(1.0f, 1.0f, 1.0f));
    ContactRecorder& pedestalSide = Recorder(pedestal);
    SceneObject& bar = Object("Bar", glm::vec3(0, 1.0f, 0));
    Rigidbody& body = Body(bar);
    ContactRecorder& barSide = Recorder(bar);
    // The position is given in world space even though the bar is the parent.
    Engine::BoxCollider& left =
        Box(Object("Left", glm::vec3(-1.0f, 1.0f, 0), &bar.GetTransform()), glm::vec3(0.5f));
    // Heavier on the right, so that the bar balances on the pedestal once it lands.
    Engine::BoxCollider& right =
        Box(Object("Right", glm::vec3(1.0f, 1.0f, 0), &bar.GetTransform()), glm::vec3(1.0f));
    ContactRecorder& rightSide = Recorder(right.Owner());
    // The parts have no body of their own and belong to the one on their parent.
    EXPECT_EQ(left.AttachedRigidbody(), &body);
    EXPECT_EQ(right.AttachedRigidbody(), &body);
    Frames(40);
    // The name is that of the part that touched, not "Bar"; the body pointer leads to the whole
    // compound.
    EXPECT_EQ(pedestalSide.otherNames, std::vector<std::string>{"Right"});
    EXPECT_EQ(pedestalSide.otherBodyDuringCall, &body);
    // Both the touching part's object and the body's object hear about it, once.
    EXPECT_EQ(rightSide.otherNames, std::vector<std::string>{"Pedestal"});
    EXPECT_EQ(barSide.otherNames, std::vector<std::string>{"Pedestal"});
}

TEST_F(ContactTest, TriggerOnABodyMovesWithItAndIgnoresItsOwnBody) {
    // A body sliding along x; its child trigger hangs 1 unit below and sweeps a low pillar.
    Rigidbody& body = FreeSphere("Runner", glm::vec3(-4.0f, 1.0f, 0), 0.25f);
    ContactRecorder& runnerSide = Recorder(body.Owner());
    SceneObject& reach = Object("Reach", glm::vec3(-4.0f, 0.0f, 0), &body.GetTransform());
    // The radius of 0.9 around y = 0 reaches above the runner's underside at 0.75, so a missing
    // check for the own body would add "Runner" to the names below.
    Engine::SphereCollider& sensor = Sphere(reach, 0.9f, true);  // overlaps its own body
    ContactRecorder& reachSide = Recorder(reach);
    SceneObject& pillar = Object("Pillar", glm::vec3(0, -0.5f, 0));
    Box(pillar, glm::vec3(0.5f, 1.0f, 0.5f));
    ContactRecorder& pillarSide = Recorder(pillar);
    EXPECT_EQ(sensor.AttachedRigidbody(), &body);
    body.Velocity(glm::vec3(4.0f, 0, 0));
    Frames(100);
    // 100 frames at 4 units per second cover 8, from -4 to 4. Any braking by the pillar would show
    // here.
    EXPECT_NEAR(body.Position().x, 4.0f, 1e-3f);  // the body itself never touched the pillar
    EXPECT_EQ(pillarSide.otherNames, std::vector<std::string>{"Reach"});
    EXPECT_EQ(reachSide.otherNames, std::vector<std::string>{"Pillar"});
    // The body's object hears about entries of its child's trigger too, and the pillar is named
    // once.
    EXPECT_EQ(runnerSide.otherNames, std::vector<std::string>{"Pillar"});
    EXPECT_EQ(runnerSide.collisionEnters, 0);
}

TEST_F(ContactTest, DisabledListenersHearNothingButTheOtherSideStillDoes) {
    ContactRecorder& zone = TriggerZone();
    // Disables only the listener; the zone's collider stays active, so the overlap still happens
    // and the ball is told.
    zone.Enabled(false);
    Rigidbody& ball = FreeSphere("Ball", glm::vec3(0.0f), 0.25f);
    ContactRecorder& ballSide = Recorder(ball.Owner());
    Frames(2);
    EXPECT_EQ(zone.triggerEnters, 0);
    EXPECT_EQ(ballSide.triggerEnters, 1);
}

}  // namespace
