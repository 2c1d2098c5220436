/*
 * Builds a row of posed fighters for the shop, each with a camera that renders into one shop
 * picture, and hands them to a ShopPreviewManager. Build gets the pictures from ShopPictures, so
 * preview i draws into the texture that the items in cell i show. BuildPreview assembles one
 * preview under an inactive root: skeleton and held pose, body segments, garments, then the camera
 * and one framing per clothing slot. All previews share a single layer, so it is their spacing
 * that keeps them out of each other's pictures.
 */
#include "content/scene/ShopPreviewBuilder.h"

#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

#include "content/scene/FighterLooks.h"
#include "content/scene/FighterMaterials.h"
#include "content/scene/ShopPictures.h"
#include "engine/anim/Animator.h"
#include "engine/anim/HumanoidDescription.h"
#include "engine/anim/Skeleton.h"
#include "engine/camera/Camera.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/Game/EquippedItemActivator.h"
#include "game/Game/FighterSkinPreview.h"
#include "game/Game/SegmentedMesh.h"
#include "game/Game/ShopPreview.h"
#include "game/Game/ShopPreviewManager.h"
#include "game/Game/SkinData.h"
#include "game/Game/SkinDataObject.h"
#include "game/Menus/ShopMenu.h"

namespace Content {

namespace {

using B = Engine::HumanBodyBones;

// Previews stand in a row this far from the arena, this far apart (metres).
constexpr float RowStart = 400.0f;
// The cameras look nearly along -z and see 30 degrees, so a neighbour 10 m to the side stays out
// of the picture although the far plane is 20 m away. Check this again when changing the field of
// view or a placement.
constexpr float RowSpacing = 10.0f;
constexpr float PreviewFieldOfView = 30.0f;
constexpr Engine::Color PictureBackground{0.78f, 0.84f, 0.93f, 1.0f};

// Reaches only the children that exist at the time of the call, so it has to run after the whole
// object is assembled.
void SetLayerRecursively(Engine::SceneObject& object, int layer) {
    object.Layer(layer);
    for (Engine::Transform* child : object.GetTransform().Children()) {
        SetLayerRecursively(child->Owner(), layer);
    }
}

// A camera pose looking from `eye` at `target`, both relative to the preview's root.
Game::ShopPreview::Placement Look(glm::vec3 eye, glm::vec3 target) {
    Game::ShopPreview::Placement placement;
    placement.localPosition = eye;
    // The left-handed form turns local +z towards the target. The two points must differ and must
    // not lie exactly above one another, or the direction and the up vector define no rotation.
    placement.localRotation =
        glm::quatLookAtLH(glm::normalize(target - eye), glm::vec3(0.0f, 1.0f, 0.0f));
    return placement;
}

// Puts one renderer on each bone's own object, so that the body follows the pose, and registers it
// with the material index for that bone.
void AddSegments(const Engine::Skeleton& skeleton, Game::SegmentedMesh& mesh) {
    const Engine::HumanoidDescription& shape = skeleton.Description();
    for (B bone : Engine::HumanBones::All()) {
        Engine::SceneObject* object = skeleton.GetBoneObject(bone);
        // A bone the skeleton lacks is left out, and the rest of the body is still built.
        if (object == nullptr) {
            continue;
        }
        const Engine::HumanBoneDefinition& definition = shape.Bone(bone);
        auto& segment = object->AddComponent<Engine::MeshRenderer>();
        if (bone == B::Head) {
            segment.shape = Engine::PrimitiveShape::Sphere;
            segment.size = glm::vec3(0.22f, 0.26f, 0.23f);
            // The bone's object sits at its joint, so half the length along its direction centres
            // the shape on the bone.
            segment.center = definition.direction * (0.5f * definition.length);
        } else if (bone == B::Hips || bone == B::Spine || bone == B::Chest) {
            segment.shape = Engine::PrimitiveShape::Box;
            const float width = bone == B::Chest ? 0.36f : 0.30f;
            // The box is a tenth longer than the bone so that neighbouring parts overlap: for a
            // length of 0.20 it is 0.22 tall and, centred at 0.10, runs from -0.01 to 0.21.
            segment.size = glm::vec3(width, definition.length * 1.1f, 0.2f);
            segment.center = definition.direction * (0.5f * definition.length);
        } else {
            const bool hand = bone == B::LeftHand || bone == B::RightHand;
            // Hands use a fixed reach and radius instead of the measurements in the description.
            segment.SpanCapsule(glm::vec3(0.0f),
                                definition.direction * (hand ? 0.10f : definition.length),
                                hand ? 0.055f : definition.radius);
        }
        mesh.AddSegment(segment, FighterMaterials::Of(bone));
    }
    if (Engine::SceneObject* head = skeleton.GetBoneObject(B::Head); head != nullptr) {
        FighterLooks::AddEyes(head->GetTransform());
    }
}

// Every 3D garment of the catalogue on the preview, hidden, switched only by the preview.
void AddPieces(const Engine::Skeleton& skeleton, const FighterParts& parts) {
    const Engine::HumanoidDescription& shape = skeleton.Description();
    for (const GarmentPiece& piece : parts.garments) {
        // Hats and belts have one anchor, gloves two. Any other slot leaves the list empty and
        // adds no object here; shirt, trousers and shoes are shown through the material indices
        // set in BuildPreview.
        std::vector<std::pair<Engine::SceneObject*, B>> anchors;
        if (piece.slot == Game::SkinTypes::Hat) {
            anchors.emplace_back(skeleton.GetBoneObject(B::Head), B::Head);
        } else if (piece.slot == Game::SkinTypes::Belt) {
            anchors.emplace_back(skeleton.GetBoneObject(B::Hips), B::Hips);
        } else if (piece.slot == Game::SkinTypes::Gloves) {
            anchors.emplace_back(skeleton.GetBoneObject(B::LeftLowerArm), B::LeftLowerArm);
            anchors.emplace_back(skeleton.GetBoneObject(B::RightLowerArm), B::RightLowerArm);
        }
        for (const auto& [anchor, bone] : anchors) {
            if (anchor == nullptr) {
                continue;
            }
            const bool glove = piece.slot == Game::SkinTypes::Gloves;
            // Only gloves are given the bone's definition, that of the forearm they sit on; hats
            // and belts pass null.
            FighterLooks::AddGarment(anchor->GetTransform(), piece,
                                     glove ? &shape.Bone(bone) : nullptr)
                .previewMode = true;
        }
    }
}

// `picture` is borrowed from the registry and must outlive the camera that renders into it.
Game::ShopPreview& BuildPreview(int index, const FighterParts& parts,
                                Engine::RenderTexture* picture, Engine::Transform& parent) {
    Engine::SceneObject& root =
        Engine::SceneObject::Create("ShopPreview_" + std::to_string(index), &parent);
    // Inactive while its parts are added and connected. Nothing here switches this root on again;
    // Build activates only the parent object.
    root.SetActive(false);
    root.GetTransform().Position({RowStart + RowSpacing * static_cast<float>(index), 0.0f, 0.0f});

    Engine::SceneObject& body = Engine::SceneObject::Create("PreviewFighter", &root.GetTransform());
    Engine::Skeleton& skeleton = Engine::Skeleton::Build(body);
    auto& animator = body.AddComponent<Engine::Animator>();
    animator.Controller(parts.controller);
    // The guard pose, held: the preview never plays on.
    animator.Evaluate(0.0f);
    animator.Enabled(false);
    auto& mesh = body.AddComponent<Game::SegmentedMesh>();
    // AddSegments and the four indices below all use the FighterMaterials numbering, so the order
    // of this material list has to agree with it.
    mesh.Materials(FighterLooks::PlainMaterials());
    AddSegments(skeleton, mesh);
    AddPieces(skeleton, parts);
    auto& dressed = body.AddComponent<Game::FighterSkinPreview>();
    dressed.skinMatIndex = FighterMaterials::Skin;
    dressed.shirtMatIndex = FighterMaterials::Shirt;
    dressed.pantsMatIndex = FighterMaterials::Pants;
    dressed.shoesMatIndex = FighterMaterials::Shoes;
    dressed.Skins3DParent = body;
    dressed.skinnedMeshRenderer = mesh;

    Engine::SceneObject& lensObject =
        Engine::SceneObject::Create("PreviewCamera", &root.GetTransform());
    auto& camera = lensObject.AddComponent<Engine::Camera>();
    camera.FieldOfView(PreviewFieldOfView);
    camera.NearClipPlane(0.05f);
    camera.FarClipPlane(20.0f);
    camera.targetTexture = picture;
    camera.clearFlags = Engine::CameraClearFlags::SolidColor;
    camera.clearColor = PictureBackground;
    // The mask has one bit per layer, so the camera sees the previews' layer and nothing of the
    // arena; layer 9, for instance, would give 512.
    camera.cullingMask = 1u << ShopPreviewBuilder::PreviewLayer;
    camera.depth = -10.0f;

    auto& preview = root.AddComponent<Game::ShopPreview>();
    preview.fighter = dressed;
    preview.camera = camera;
    // The fighter faces +z; each slot is framed from the front, a little to the side.
    preview.hatPlacement = Look({0.35f, 1.85f, 1.25f}, {0.0f, 1.62f, 0.0f});
    // Positions are relative to the preview's root, so the same numbers serve every place in the
    // row. This one stands 2.1 m in front, half a metre to the side, and looks slightly down at
    // the chest.
    preview.shirtPlacement = Look({0.5f, 1.45f, 2.1f}, {0.0f, 1.25f, 0.0f});
    preview.glovesPlacement = Look({0.5f, 1.45f, 2.0f}, {0.0f, 1.25f, 0.2f});
    preview.beltPlacement = Look({0.35f, 1.05f, 1.4f}, {0.0f, 0.98f, 0.0f});
    preview.pantsPlacement = Look({0.5f, 0.9f, 2.3f}, {0.0f, 0.65f, 0.0f});
    preview.shoesPlacement = Look({0.4f, 0.45f, 1.4f}, {0.0f, 0.1f, 0.1f});
    // The camera starts on the shirt framing, so it has a usable pose before another slot is
    // chosen.
    camera.GetTransform().LocalPosition(preview.shirtPlacement->localPosition);
    camera.GetTransform().LocalRotation(preview.shirtPlacement->localRotation);
    // Has to come last: a segment, garment or eye added after this would keep its own layer and be
    // missing from the picture.
    SetLayerRecursively(root, ShopPreviewBuilder::PreviewLayer);
    return preview;
}

}  // namespace

void ShopPreviewBuilder::Build(const FighterParts& parts, Menus::ShopMenu& shop,
                               Engine::AssetRegistry& registry) {
    // Without a catalogue there is nothing to show, so the shop is left untouched and no manager
    // is created.
    if (parts.skins == nullptr) {
        return;
    }
    // Assign stores a picture in each item and so needs write access; the cast is valid only while
    // the catalogue was not itself created as a const object.
    auto* skins = const_cast<Game::SkinData*>(parts.skins);
    // The tabs must exist for the manager to listen to them.
    shop.InitShopController();
    const std::vector<Engine::RenderTexture*> pictures = ShopPictures::Assign(*skins, registry);
    Engine::SceneObject& object = Engine::SceneObject::Create("ShopPreviews");
    // Kept inactive until the catalogue, the shop controller and every preview are in place, so
    // that the manager does not start with a partly filled list.
    object.SetActive(false);
    auto& manager = object.AddComponent<Game::ShopPreviewManager>();
    manager.skinData = parts.skins;
    manager.shopController = shop.shopController;
    // An empty catalogue gives no pictures, and the manager is then created with no previews.
    for (size_t i = 0; i < pictures.size(); ++i) {
        manager.previews.emplace_back(
            BuildPreview(static_cast<int>(i), parts, pictures[i], object.GetTransform()));
    }
    object.SetActive(true);
}

}  // namespace Content
