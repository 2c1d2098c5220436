/*
 * Checks what a frame's gathering step hands to drawing: live drawables, cameras in drawing order,
 * and the sun. The tests add components, run a frame, call Collect and then read the lists it
 * filled. The scene object is kept between Collect calls, so repeated gathering has to replace the
 * old lists, and in a steady scene do so without allocating. The last test is about the screen
 * size instead, which travels during a frame to the UI and to cameras without a target texture.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/camera/Camera.h"
#include "engine/camera/RenderTexture.h"
#include "engine/core/Objects.h"
#include "engine/fx/LineRenderer.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/platform/Screen.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderScene.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/ScreenSizeSync.h"
#include "engine/ui/UiSystem.h"
#include "tests/support/EngineTest.h"
#include "tests/support/allocation/AllocationCounter.h"

namespace {

using Engine::MeshRenderer;

class RenderSceneTest : public Testing::EngineTest {
protected:
    MeshRenderer& AddMesh(const char* name) {
        return Engine::SceneObject::Create(name).AddComponent<MeshRenderer>();
    }
    // A null target means the camera draws to the screen; a texture passed in must outlive the
    // camera's use of it.
    Engine::Camera& AddCamera(const char* name, float depth,
                              Engine::RenderTexture* target = nullptr) {
        auto& camera = Engine::SceneObject::Create(name).AddComponent<Engine::Camera>();
        camera.depth = depth;
        camera.targetTexture = target;
        return camera;
    }
    // Names in the order the scene holds its cameras, so a wrong order prints as readable words
    // instead of pointers.
    std::vector<std::string> CameraNames() const {
        std::vector<std::string> names;
        for (const Engine::Camera* camera : scene.Cameras()) {
            names.push_back(camera->Name());
        }
        return names;
    }

    Engine::RenderScene scene;
};

TEST_F(RenderSceneTest, OnlyLiveDrawablesAreGathered) {
    MeshRenderer& shown = AddMesh("Shown");
    MeshRenderer& disabled = AddMesh("Disabled");
    disabled.Enabled(false);
    MeshRenderer& hidden = AddMesh("Hidden");
    hidden.Owner().SetActive(false);
    MeshRenderer& doomed = AddMesh("Doomed");
    Engine::SceneObject& fx = Engine::SceneObject::Create("Fx");
    fx.AddComponent<Engine::ParticleSystem>();
    fx.AddComponent<Engine::LineRenderer>();
    fx.AddComponent<Engine::BlobShadow>();
    Frames(1);
    // No frame runs between this and Collect, so the destroyed mesh must already be left out at
    // once.
    Engine::Destroy(doomed.Owner());

    scene.Collect();
    // Shown alone is left: the others have a disabled component, an inactive owner and a destroyed
    // owner. It stops the test on failure because element 0 is read next.
    ASSERT_EQ(scene.Meshes().size(), 1u);
    EXPECT_EQ(scene.Meshes()[0], &shown);
    EXPECT_EQ(scene.Particles().size(), 1u);
    EXPECT_EQ(scene.Lines().size(), 1u);
    EXPECT_EQ(scene.Shadows().size(), 1u);
    // Without a light there is no sun object, yet the direction still has a usable value from the
    // settings.
    EXPECT_EQ(scene.Sun(), nullptr);
    EXPECT_LT(
        glm::distance(scene.SunDirection(), Engine::RenderSettings::Get().defaultSunDirection),
        1e-6f);

    disabled.Enabled(true);
    hidden.Owner().SetActive(true);
    Frames(1);
    scene.Collect();
    // Shown, Disabled and Hidden. A Collect that appended to its old list would give 4.
    EXPECT_EQ(scene.Meshes().size(), 3u);
}

TEST_F(RenderSceneTest, TextureCamerasComeFirstThenEveryTargetByDepth) {
    Engine::RenderTexture preview(64, 64, "Preview");
    AddCamera("Overlay", 5.0f);
    AddCamera("Main", -1.0f);
    AddCamera("Shop", 3.0f, &preview);
    AddCamera("Second", -1.0f);
    Frames(1);
    scene.Collect();
    // Shop leads despite its depth of 3, because it draws into a texture. Main and Second tie at
    // -1 and keep their order of creation, so the sort has to be stable or break ties itself.
    // Overlay, at 5, comes last.
    EXPECT_EQ(CameraNames(), (std::vector<std::string>{"Shop", "Main", "Second", "Overlay"}));
}

TEST_F(RenderSceneTest, TheFirstLightIsTheSunAndLayersDecideWhatACameraSees) {
    auto& first = Engine::SceneObject::Create("Sun").AddComponent<Engine::Light>();
    Engine::SceneObject::Create("Fill").AddComponent<Engine::Light>().intensity = 0.2f;
    first.intensity = 1.5f;
    Frames(1);
    scene.Collect();
    EXPECT_EQ(scene.Sun(), &first);
    EXPECT_FLOAT_EQ(scene.SunRadiance().x, 1.5f);

    Engine::Camera& camera = AddCamera("Main", 0.0f);
    MeshRenderer& mesh = AddMesh("Marker");
    mesh.Owner().Layer(5);
    EXPECT_TRUE(Engine::RenderScene::Sees(camera, mesh));
    // Layer n is looked up as bit n of the mask. This clears bit 5 and leaves the other 31 set.
    camera.cullingMask = ~(1u << 5);
    EXPECT_FALSE(Engine::RenderScene::Sees(camera, mesh));
    mesh.Owner().Layer(40);  // not a layer at all
    // Even a full mask must not show layer 40. Shifting a 32-bit value by 40 is undefined in C++,
    // so the range has to be checked before the shift.
    camera.cullingMask = 0xFFFFFFFFu;
    EXPECT_FALSE(Engine::RenderScene::Sees(camera, mesh));
}

TEST_F(RenderSceneTest, GatheringASteadySceneAllocatesNothing) {
    for (int i = 0; i < 40; ++i) {
        AddMesh("Segment");
    }
    AddCamera("Main", 0.0f);
    Engine::SceneObject::Create("Spark").AddComponent<Engine::ParticleSystem>();
    Frames(2);
    // The first Collect may grow the lists to fit 40 meshes. The count is taken after it, so what
    // is measured is the reuse of that memory.
    scene.Collect();
    const size_t before = Testing::AllocationCount();
    for (int i = 0; i < 10; ++i) {
        scene.Collect();
    }
    EXPECT_EQ(Testing::AllocationCount(), before);
    EXPECT_EQ(scene.Meshes().size(), 40u);
}

TEST_F(RenderSceneTest, TheScreenSizeReachesTheUiAndTheScreenCamerasButNotTextureCameras) {
    Engine::ScreenSizeSync::Install();
    Engine::RenderTexture preview(64, 32, "Preview");
    Engine::Camera& screen = AddCamera("Main", 0.0f);
    Engine::Camera& shop = AddCamera("Shop", 0.0f, &preview);
    Engine::Screen::SetResolution(540, 960);
    Frames(1);
    EXPECT_EQ(Engine::UiSystem::Get().ScreenSize(), glm::vec2(540.0f, 960.0f));
    EXPECT_EQ(screen.PixelWidth(), 540);
    EXPECT_EQ(screen.PixelHeight(), 960);
    // A camera with a target takes its size from the texture, 64 by 32, whatever the screen does.
    EXPECT_EQ(shop.PixelWidth(), 64);
    // Without its texture the camera falls back to its own stored size. Had the sync written to
    // it, this would read 540.
    shop.targetTexture = nullptr;
    EXPECT_EQ(shop.PixelWidth(), 946);  // the texture camera was left alone

    // A camera made between frames has the size before the next frame draws.
    Engine::Camera& late = AddCamera("Late", 1.0f);
    Engine::Screen::SetResolution(1080, 1920);
    Frames(1);
    EXPECT_EQ(late.PixelWidth(), 1080);
    EXPECT_EQ(Engine::UiSystem::Get().ScreenSize(), glm::vec2(1080.0f, 1920.0f));

    // And one made while the size stays as it is, too.
    Engine::Camera& quiet = AddCamera("Quiet", 2.0f);
    // The resolution does not change here, so a sync that acted on size changes alone would miss
    // this camera.
    Frames(1);
    EXPECT_EQ(quiet.PixelWidth(), 1080);
    EXPECT_EQ(quiet.PixelHeight(), 1920);
}

}  // namespace
