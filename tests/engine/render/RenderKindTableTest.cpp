#include <gtest/gtest.h>

#include "engine/camera/Camera.h"
#include "engine/core/SceneObject.h"
#include "engine/fx/LineRenderer.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderKindTable.h"
#include "tests/support/EngineTest.h"

namespace {

using Kind = Engine::RenderKindTable::Kind;

// A game's own kind of mesh renderer is drawn as one.
class PulsingMesh : public Engine::MeshRenderer {};
class Unrelated : public Engine::Component {};

class RenderKindTableTest : public Testing::EngineTest {
protected:
    template <class T>
    T& Add() {
        return Engine::SceneObject::Create("Object").AddComponent<T>();
    }
};

// Every kind, asked twice (the second answer comes from the table) and in a fresh table in
// the other order, answers the same.
TEST_F(RenderKindTableTest, EachComponentIsSortedByWhatItIsAndTheTableRemembersIt) {
    const std::pair<Engine::Component*, Kind> cases[] = {
        {&Add<Engine::MeshRenderer>(), Kind::Mesh},
        {&Add<PulsingMesh>(), Kind::Mesh},
        {&Add<Engine::BlobShadow>(), Kind::Shadow},
        {&Add<Engine::ParticleSystem>(), Kind::Particles},
        {&Add<Engine::LineRenderer>(), Kind::Line},
        {&Add<Engine::Camera>(), Kind::Camera},
        {&Add<Engine::Light>(), Kind::Light},
        {&Add<Unrelated>(), Kind::Other},
    };
    Engine::RenderKindTable forwards;
    for (int pass = 0; pass < 2; ++pass) {
        for (const auto& [component, kind] : cases) {
            EXPECT_EQ(forwards.Of(*component), kind) << component->Name() << " pass " << pass;
        }
    }
    Engine::RenderKindTable backwards;
    for (auto it = std::rbegin(cases); it != std::rend(cases); ++it) {
        EXPECT_EQ(backwards.Of(*it->first), it->second);
    }
    // Two components of one type share its entry.
    EXPECT_EQ(forwards.Of(Add<Engine::Camera>()), Kind::Camera);
}

}  // namespace
