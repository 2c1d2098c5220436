/*
 * Builds a sparring scene for two fighters in code and reports on it. Build lays out the arena,
 * then the fighters, the cameras, the HUD and finally the objects that run the match, since the
 * later parts are handed references to the earlier ones. The returned Sandbox keeps references to
 * the main pieces, and its two reporting methods check them before use: WriteScreenshotInfo writes
 * where the bones and HUD widgets are on screen as JSON, and Summary puts the match totals into
 * one line.
 */
#include "app/Sandbox.h"

#include <cstdio>
#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "app/AttackKeys.h"
#include "app/FightFraming.h"
#include "app/SandboxFighter.h"
#include "app/SandboxHud.h"
#include "app/SparringDirector.h"
#include "engine/anim/RagdollController.h"
#include "engine/camera/Camera.h"
#include "engine/camera/CameraBlendController.h"
#include "engine/camera/RenderTexture.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Rotation.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/Screen.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/TextureLibrary.h"
#include "engine/storage/AtomicFile.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEventSystem.h"
#include "zandortools/CameraManager/CameraManager.h"
#include "zandortools/CameraManager/ManagedVirtualCamera.h"

namespace App {

namespace {

using Engine::Color;
using Engine::MeshRenderer;
using Engine::PrimitiveShape;
using Engine::SceneObject;

// Both colours go to the fighters' looks and to the HUD, so changing one here keeps a fighter and
// its display matched.
constexpr Color kRed{0.86f, 0.16f, 0.13f, 1.0f};
constexpr Color kBlue{0.14f, 0.36f, 0.92f, 1.0f};

// Adds no collider, so a prop is just drawn unless the caller gives it one, as the walls do. The
// renderer is returned for what the parameters leave out, such as the bench's orientation, and to
// reach the object behind it.
MeshRenderer& Prop(const std::string& name, PrimitiveShape shape, glm::vec3 position,
                   glm::vec3 size, Engine::Material material) {
    SceneObject& object = SceneObject::Create(name);
    object.GetTransform().Position(position);
    auto& renderer = object.AddComponent<MeshRenderer>();
    renderer.shape = shape;
    renderer.size = size;
    renderer.material = material;
    return renderer;
}

void BuildArena() {
    Engine::TextureLibrary& textures = Engine::TextureLibrary::Get();
    SparringDirector::ApplySkyChoice(0);

    auto& sun = SceneObject::Create("Sun").AddComponent<Engine::Light>();
    sun.GetTransform().Rotation(Engine::Rotation::LookRotation({-0.45f, -0.8f, 0.35f}));
    sun.color = {1.0f, 0.95f, 0.86f, 1.0f};
    sun.intensity = 0.95f;

    // The floor: a tiled plane over a solid ground collider whose top is y = 0.
    Engine::Material tiles =
        Engine::Material::Lit({0.62f, 0.56f, 0.46f, 1.0f}, &textures.Get("grid"));
    tiles.textureScale = {9.0f, 9.0f};
    MeshRenderer& floor = Prop("Floor", PrimitiveShape::Plane, {0, 0, 0}, {18, 1, 18}, tiles);
    SceneObject& ground = SceneObject::Create("Ground", &floor.GetTransform());
    // The collider is 1 high, so a centre at -0.5 makes it span -1 to 0.
    ground.GetTransform().LocalPosition({0.0f, -0.5f, 0.0f});
    ground.AddComponent<Engine::BoxCollider>().Size({18.0f, 1.0f, 18.0f});

    // The fight line, and a wall at each of its ends (solid: pushed ragdolls stop there).
    Prop("Fight Line", PrimitiveShape::Box, {0.0f, 0.002f, 0.0f},
         {0.12f, 0.004f, 2.0f * SandboxFighter::ArenaHalfLength - 0.2f},
         Engine::Material::Lit({0.80f, 0.74f, 0.62f, 1.0f}));
    Engine::Material stone =
        Engine::Material::Lit({0.64f, 0.62f, 0.60f, 1.0f}, &textures.Get("checker"));
    stone.textureScale = {4.0f, 2.0f};
    // The centre lies 0.15 beyond the arena's half length, half of the wall's 0.3 thickness, so
    // its inner face stands exactly at the end of the arena. Likewise 1.1 is half of the 2.2
    // height, which rests the wall on the floor. The collider repeats the drawn size; change both
    // together.
    for (float end : {-1.0f, 1.0f}) {
        MeshRenderer& wall = Prop(end < 0.0f ? "Wall Near" : "Wall Far", PrimitiveShape::Box,
                                  {0.0f, 1.1f, end * (SandboxFighter::ArenaHalfLength + 0.15f)},
                                  {4.0f, 2.2f, 0.3f}, stone);
        wall.Owner().AddComponent<Engine::BoxCollider>().Size({4.0f, 2.2f, 0.3f});
    }
    // Pillars with glowing lamps behind the fighters, for depth.
    for (float z : {-2.6f, 0.0f, 2.6f}) {
        // A height of 3.2 around a centre at 1.6 stands the pillar on the floor, with its top at
        // 3.2, just under the lamp's centre at 3.45.
        Prop("Pillar", PrimitiveShape::Cylinder, {-3.2f, 1.6f, z}, {0.5f, 3.2f, 0.5f}, stone);
        Engine::Material lamp = Engine::Material::Unlit({1.0f, 0.85f, 0.45f, 1.0f});
        Prop("Lamp", PrimitiveShape::Sphere, {-3.2f, 3.45f, z}, glm::vec3(0.42f), lamp);
    }
    // 1.5708 radians is a quarter turn about x, which lays the upright capsule down along z. Its
    // centre height of 0.25 is half its 0.5 thickness, so it lies on the floor.
    Prop("Bench", PrimitiveShape::Capsule, {-2.3f, 0.25f, -1.6f}, {0.5f, 1.6f, 0.5f},
         Engine::Material::Lit({0.45f, 0.30f, 0.18f, 1.0f}))
        .orientation = glm::angleAxis(1.5708f, glm::vec3(1, 0, 0));
}

}  // namespace

Sandbox Sandbox::Build() {
    Sandbox sandbox;
    BuildArena();

    SandboxFighter& red = SandboxFighter::Build(
        "Red", -0.5f, 1.0f,
        {kRed, {0.16f, 0.17f, 0.22f, 1.0f}, {0.93f, 0.74f, 0.58f, 1.0f}, {0.95f, 0.95f, 0.95f, 1}});
    SandboxFighter& blue = SandboxFighter::Build(
        "Blue", 0.5f, -1.0f,
        {kBlue, {0.90f, 0.90f, 0.88f, 1.0f}, {0.60f, 0.42f, 0.30f, 1.0f}, {0.1f, 0.1f, 0.12f, 1}});
    // Linked once both exist, because each fighter refers to the other.
    red.opponent = blue;
    blue.opponent = red;
    sandbox.red = red;
    sandbox.blue = blue;

    // The camera rig of the toolkit's camera manager: the real camera, its blend controller,
    // and two managed views (a wide establishing shot, then the gameplay view).
    SceneObject& rig = SceneObject::Create("Main Camera");
    rig.Tag(Engine::Camera::MainCameraTag);
    auto& camera = rig.AddComponent<Engine::Camera>();
    camera.PixelSize(Engine::Screen::Width(), Engine::Screen::Height());
    rig.AddComponent<Engine::CameraBlendController>();
    auto& manager = rig.AddComponent<ZandorTools::CameraManager::CameraManager>();
    sandbox.camera = camera;

    // The explicit reference return type matters: with plain auto the lambda would return the
    // component by value instead of the one attached to the object.
    auto managedView = [](const char* name, glm::vec3 position, glm::vec3 lookAt) -> auto& {
        SceneObject& object = SceneObject::Create(name);
        // Off while the parts are added and on again once position, rotation and lens are set, so
        // that whatever activation starts in the components finds the view complete.
        object.SetActive(false);
        object.GetTransform().Position(position);
        // The difference of the two points is the viewing direction, so they must not coincide.
        // For the gameplay view it is (-6, -0.6, 0): along -x and slightly down.
        object.GetTransform().Rotation(Engine::Rotation::LookRotation(lookAt - position));
        auto& view = object.AddComponent<Engine::VirtualCamera>();
        view.lens.fieldOfView = 50.0f;
        view.lens.nearClipPlane = 0.1f;
        view.lens.farClipPlane = 200.0f;
        auto& managed = object.AddComponent<ZandorTools::CameraManager::ManagedVirtualCamera>();
        object.SetActive(true);
        return managed;
    };
    auto& wide = managedView("WideCam", {10.0f, 3.6f, -5.5f}, {0.0f, 1.0f, 0.0f});
    auto& gameplay = managedView("GameplayCam", {6.0f, 1.6f, 0.0f}, {0.0f, 1.0f, 0.0f});
    auto& framing = gameplay.Owner().AddComponent<FightFraming>();
    // Both fighters are assigned before Snap, so that it has them to frame.
    framing.left = red;
    framing.right = blue;
    framing.Snap();
    // The order counts: the transition of length 0 puts the wide view in place at once, which
    // gives the following 1.2 one a view to blend from.
    manager.Transition(&wide, 0.0f);
    manager.Transition(&gameplay, 1.2f);

    // An orthographic overview from straight above into a render texture the HUD shows; its
    // screen right is +z like the gameplay view's.
    auto& overviewPicture = Engine::Application::Current().Assets().Emplace<Engine::RenderTexture>(
        240, 300, "Overview");
    SceneObject& overviewRig = SceneObject::Create("Overview Camera");
    // The camera looks along -y, so the usual upward y axis would be parallel to the view and
    // could not fix its roll. Passing -x as up settles it and puts +z on the right.
    overviewRig.GetTransform().SetPositionAndRotation(
        {0.0f, 14.0f, 0.0f}, Engine::Rotation::LookRotation({0.0f, -1.0f, 0.0f}, {-1.0f, 0, 0}));
    auto& overview = overviewRig.AddComponent<Engine::Camera>();
    // The camera is given just a pointer, so the texture lives in the Application's assets, where
    // it outlasts this function.
    overview.targetTexture = &overviewPicture;
    overview.Orthographic(true);
    overview.OrthographicSize(2.6f);
    overview.clearFlags = Engine::CameraClearFlags::SolidColor;
    overview.clearColor = {0.10f, 0.12f, 0.16f, 1.0f};
    // From a height of 14, a range of 1 to 30 covers heights from 13 down to -16. The floor, at
    // distance 14, is well inside; anything above 13 would be cut off.
    overview.NearClipPlane(1.0f);
    overview.FarClipPlane(30.0f);

    SandboxHud& hud = SandboxHud::Build({kRed, kBlue}, {"RED", "BLUE"},
                                        Engine::TextureLibrary::Get().Register(overviewPicture));
    sandbox.hud = hud;
    // Pointers reach the canvas through the event system; it exists from the first frame on.
    Engine::UiEventSystem::Get();

    SceneObject& match = SceneObject::Create("Sparring");
    auto& director = match.AddComponent<SparringDirector>();
    director.player = red;
    director.opponent = blue;
    director.hud = hud;
    director.framing = framing;
    sandbox.director = director;
    auto& keys = match.AddComponent<AttackKeys>();
    keys.hud = hud;
    // The keys refer to the director, which is why it is added and filled in first.
    keys.director = director;
    return sandbox;
}

// Describes the scene as it stands at the time of the call, so call it while the camera, fighters
// and HUD are still as in the picture; frame is merely recorded. Without a camera it logs an error
// and writes nothing. A missing fighter, bone renderer or widget rectangle is left out and the
// rest is still written, with an empty widget list when there is no HUD. The result otherwise
// tells whether the file was written.
bool Sandbox::WriteScreenshotInfo(const std::string& path, uint64_t frame) const {
    const Engine::Camera* view = camera.Get();
    if (view == nullptr) {
        Engine::Log::Error("Sandbox: no camera to project the fighters with");
        return false;
    }
    // The ordered variant keeps keys in the order they are set here; the plain json type would
    // sort them by name.
    nlohmann::ordered_json info;
    info["frame"] = frame;
    info["screen"] = {{"width", Engine::Screen::Width()}, {"height", Engine::Screen::Height()}};
    info["origin"] = "bottom-left";
    nlohmann::ordered_json fighters = nlohmann::ordered_json::array();
    for (const Engine::Ref<SandboxFighter>& ref : {red, blue}) {
        const SandboxFighter* fighter = ref.Get();
        if (fighter == nullptr) {
            continue;
        }
        const SandboxFighter::Look& look = fighter->Colors();
        nlohmann::ordered_json entry;
        entry["name"] = fighter->Name();
        entry["shirt"] = {look.shirt.r, look.shirt.g, look.shirt.b};
        entry["down"] = fighter->IsDown();
        nlohmann::ordered_json bones = nlohmann::ordered_json::object();
        for (const auto& [bone, segment] : fighter->Segments()) {
            const Engine::MeshRenderer* renderer = segment.Get();
            if (renderer == nullptr) {
                continue;
            }
            const glm::vec3 screen = view->WorldToScreenPoint(renderer->AxisPoint(0.0f));
            bones[std::string(Engine::HumanBones::Name(bone))] = {screen.x, screen.y, screen.z};
        }
        entry["bones"] = std::move(bones);
        fighters.push_back(std::move(entry));
    }
    info["fighters"] = std::move(fighters);
    nlohmann::ordered_json widgets = nlohmann::ordered_json::array();
    if (const SandboxHud* shown = hud.Get(); shown != nullptr) {
        for (const SandboxHud::Widget& widget : shown->Widgets()) {
            const Engine::RectTransform* rect = widget.rect.Get();
            if (rect == nullptr) {
                continue;
            }
            const Engine::Rect area = rect->ScreenRect();
            // The JSON library turns a braced list into an object when every entry is a pair led
            // by a string, and into an array otherwise. So the widget becomes an object, while its
            // rect and color become arrays of plain numbers.
            widgets.push_back({{"name", widget.name},
                               {"kind", widget.kind},
                               {"rect", {area.x, area.y, area.width, area.height}},
                               {"color", {widget.color.r, widget.color.g, widget.color.b}}});
        }
    }
    info["widgets"] = std::move(widgets);
    return Engine::AtomicFile::WriteAtomically(path, info.dump(2) + "\n");
}

// Blows and health are given per fighter, while beams are the sum for both. Health is rounded to a
// whole number, so 0.4 prints as 0 for a fighter with a little left. If either fighter or the
// director no longer exists, a fixed sentence takes the place of the totals.
std::string Sandbox::Summary() const {
    const SandboxFighter* a = red.Get();
    const SandboxFighter* b = blue.Get();
    const SparringDirector* match = director.Get();
    if (a == nullptr || b == nullptr || match == nullptr) {
        return "the sandbox is gone";
    }
    char line[256];
    // The size passed bounds the write: a longer text would be cut at 255 characters and still be
    // terminated.
    std::snprintf(line, sizeof line,
                  "RED landed %d blows (health %.0f), BLUE landed %d (health %.0f), %d beams, "
                  "%d knock-outs, %d autopilot taps",
                  a->HitsLanded(), static_cast<double>(a->Health()), b->HitsLanded(),
                  static_cast<double>(b->Health()), a->BeamsFired() + b->BeamsFired(),
                  match->KnockOuts(), match->AutopilotTaps());
    return line;
}

}  // namespace App
