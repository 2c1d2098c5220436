#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <optional>
#include <vector>

#include "engine/camera/Ray.h"
#include "engine/camera/RenderTexture.h"
#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace Engine {

// What a camera clears its target to before drawing.
enum class CameraClearFlags : uint8_t {
    Skybox = 0,      // the world's sky (default)
    SolidColor = 1,  // clearColor
    Depth = 2,       // depth only: draws over the cameras below it
    Nothing = 3,
};

// A real camera: the projection the renderer draws the world with, and the conversions between
// world, screen and viewport coordinates that gameplay and UI code use.
//
// Conventions: the camera sits at its transform and looks along the transform's +z (forward)
// with +y up. Camera space (worldToCameraMatrix) is the usual right-handed view space: +x
// right, +y up, looking down −z, so worldToCameraMatrix = scale(1, 1, −1) · worldToLocal of
// the transform unless overridden. Screen points are in pixels of the target (the screen, or
// targetTexture when set) with the origin at the bottom-left corner; viewport points are the
// same divided by the pixel size (0..1). In both, z is the distance in world units in front of
// the camera, measured along its forward axis.
//
// Nothing here allocates per frame. The renderer reads these settings; headless runs use the
// conversions alone.
class Camera : public Component {
public:
    // --- Lens ---
    // Vertical field of view in degrees (perspective only), default 60; kept in [1e-3, 179].
    float FieldOfView() const { return fieldOfView_; }
    void FieldOfView(float degrees);
    // Distances of the clip planes in world units, defaults 0.3 and 1000.
    float NearClipPlane() const { return nearClipPlane_; }
    void NearClipPlane(float distance);
    float FarClipPlane() const { return farClipPlane_; }
    void FarClipPlane(float distance);
    // Orthographic projection instead of perspective (default false).
    bool Orthographic() const { return orthographic_; }
    void Orthographic(bool value) { orthographic_ = value; }
    // Half the vertical extent seen in orthographic mode, in world units (default 5).
    float OrthographicSize() const { return orthographicSize_; }
    void OrthographicSize(float halfHeight);

    // --- Target ---
    // Pixel size of the screen this camera draws to when it has no targetTexture; default
    // 946 × 2048 (a portrait phone), set by the window when it opens. Values below 1 count as 1.
    void PixelSize(int width, int height);
    // Size of what the camera draws into: targetTexture's size when set, else the screen's.
    int PixelWidth() const;
    int PixelHeight() const;
    // PixelWidth / PixelHeight.
    float Aspect() const;

    // Render into this texture instead of the screen (not owned; null for the screen).
    RenderTexture* targetTexture = nullptr;
    // Among cameras of one target, lower depth draws first (default 0).
    float depth = 0.0f;
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color clearColor{0.19f, 0.30f, 0.47f, 0.0f};
    // Layers drawn: bit i for layer i (default all).
    uint32_t cullingMask = 0xFFFFFFFFu;

    // --- Matrices ---
    // Camera space to clip space (OpenGL conventions: depth −1..1).
    glm::mat4 ProjectionMatrix() const;
    // World to camera space: the override when one is set, else derived from the transform.
    glm::mat4 WorldToCameraMatrix() const;
    // Overrides the view (camera shakes do); the transform keeps moving the camera's position
    // for everything else, but the conversions below use the override until
    // ResetWorldToCameraMatrix().
    void WorldToCameraMatrix(const glm::mat4& matrix) { worldToCameraOverride_ = matrix; }
    void ResetWorldToCameraMatrix() { worldToCameraOverride_.reset(); }
    bool HasWorldToCameraOverride() const { return worldToCameraOverride_.has_value(); }
    glm::mat4 CameraToWorldMatrix() const;

    // --- Conversions ---
    // World point to screen pixels (origin bottom-left); z = distance in front of the camera
    // (negative behind it, where x and y are mirrored as by any projection).
    glm::vec3 WorldToScreenPoint(glm::vec3 world) const;
    // Screen pixels and a distance in front of the camera (z) to the world point there.
    glm::vec3 ScreenToWorldPoint(glm::vec3 screen) const;
    // Viewport coordinates (0..1, origin bottom-left); z as above.
    glm::vec3 WorldToViewportPoint(glm::vec3 world) const;
    glm::vec3 ViewportToWorldPoint(glm::vec3 viewport) const;
    // The ray from the near plane through a screen point (z ignored), direction normalised.
    Ray ScreenPointToRay(glm::vec3 screen) const;
    Ray ViewportPointToRay(glm::vec3 viewport) const;

    // --- Lookup ---
    // The first live camera (hierarchy order) whose object is tagged "MainCamera", else the
    // first live camera, else null. Valid for the current call only.
    static Camera* Main();
    // Every live camera, in hierarchy order.
    static std::vector<Camera*> AllCameras();

    static constexpr const char* MainCameraTag = "MainCamera";

private:
    glm::vec3 ViewportToCameraSpace(glm::vec3 viewport) const;

    float fieldOfView_ = 60.0f;
    float nearClipPlane_ = 0.3f;
    float farClipPlane_ = 1000.0f;
    bool orthographic_ = false;
    float orthographicSize_ = 5.0f;
    int screenWidth_ = 946;
    int screenHeight_ = 2048;
    std::optional<glm::mat4> worldToCameraOverride_;
};

}  // namespace Engine
