/*
 * Builds projection and view matrices from a lens, a target size and a transform, and converts
 * points between world, viewport and screen space. Going to the viewport uses both matrices;
 * coming back rebuilds a camera-space point from the lens extents and applies the camera-to-world
 * matrix. The screen variants add only a scale by the target's pixel size. The static lookups
 * visit Camera components and keep those that are active and enabled.
 */
#include "engine/camera/Camera.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Objects.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace Engine {

namespace {
constexpr float kMinimumFieldOfView = 1e-3f;
constexpr float kMaximumFieldOfView = 179.0f;
constexpr float kMinimumClip = 1e-5f;
// Points on the camera plane have no defined projection; they are treated as this close.
constexpr float kMinimumDepth = 1e-7f;

// Transforms look along +z while view space looks down -z, so one axis is mirrored. The mirror is
// its own inverse and therefore serves both directions.
const glm::mat4& FlipZ() {
    static const glm::mat4 flip = glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f));
    return flip;
}
}  // namespace

// NaN or infinity keeps the previous angle. 200 becomes 179 and 0 becomes 0.001, so the tangent of
// the half angle stays finite and above zero.
void Camera::FieldOfView(float degrees) {
    fieldOfView_ = std::isfinite(degrees)
                       ? std::clamp(degrees, kMinimumFieldOfView, kMaximumFieldOfView)
                       : fieldOfView_;
}

// Near is not compared with far here, so the two can be set in either order; ProjectionMatrix
// settles a conflict between them.
void Camera::NearClipPlane(float distance) {
    if (std::isfinite(distance)) {
        nearClipPlane_ = std::max(kMinimumClip, distance);
    }
}

void Camera::FarClipPlane(float distance) {
    if (std::isfinite(distance)) {
        farClipPlane_ = std::max(kMinimumClip, distance);
    }
}

void Camera::OrthographicSize(float halfHeight) {
    if (std::isfinite(halfHeight)) {
        orthographicSize_ = std::max(kMinimumClip, halfHeight);
    }
}

// At least one pixel each way keeps Aspect and the screen conversions from dividing by zero when
// drawing to the screen.
void Camera::PixelSize(int width, int height) {
    screenWidth_ = std::max(1, width);
    screenHeight_ = std::max(1, height);
}

int Camera::PixelWidth() const {
    return targetTexture != nullptr ? targetTexture->Width() : screenWidth_;
}

int Camera::PixelHeight() const {
    return targetTexture != nullptr ? targetTexture->Height() : screenHeight_;
}

float Camera::Aspect() const {
    return static_cast<float>(PixelWidth()) / static_cast<float>(PixelHeight());
}

glm::mat4 Camera::ProjectionMatrix() const {
    // Far at or before near would make a singular matrix; keep a sliver of depth range.
    const float farPlane = std::max(farClipPlane_, nearClipPlane_ * 1.0001f + kMinimumClip);
    if (orthographic_) {
        const float halfWidth = orthographicSize_ * Aspect();
        return glm::ortho(-halfWidth, halfWidth, -orthographicSize_, orthographicSize_,
                          nearClipPlane_, farPlane);
    }
    return glm::perspective(glm::radians(fieldOfView_), Aspect(), nearClipPlane_, farPlane);
}

glm::mat4 Camera::WorldToCameraMatrix() const {
    if (worldToCameraOverride_) {
        return *worldToCameraOverride_;
    }
    // The mirror is applied last, on the left: a point 5 units ahead has local z = 5 and view z =
    // -5.
    return FlipZ() * GetTransform().WorldToLocalMatrix();
}

glm::mat4 Camera::CameraToWorldMatrix() const {
    if (worldToCameraOverride_) {
        return glm::inverse(*worldToCameraOverride_);
    }
    // Inverting the product swaps its factors, so the mirror now stands on the right and is
    // applied first.
    return GetTransform().LocalToWorldMatrix() * FlipZ();
}

glm::vec3 Camera::WorldToViewportPoint(glm::vec3 world) const {
    const glm::vec4 view = WorldToCameraMatrix() * glm::vec4(world, 1.0f);
    // Taken before the projection, so it stays a linear distance in world units and not a
    // clip-space depth.
    const float distance = -view.z;
    const glm::vec4 clip = ProjectionMatrix() * view;
    float w = clip.w;
    // In perspective w equals the distance, so a point on the camera plane would divide by zero.
    // The sign is kept so that points just behind stay mirrored. In orthographic mode w is 1 and
    // this never applies.
    if (std::abs(w) < kMinimumDepth) {
        w = w < 0.0f ? -kMinimumDepth : kMinimumDepth;
    }
    const glm::vec2 ndc = glm::vec2(clip) / w;
    return glm::vec3((ndc + 1.0f) * 0.5f, distance);
}

glm::vec3 Camera::WorldToScreenPoint(glm::vec3 world) const {
    const glm::vec3 viewport = WorldToViewportPoint(world);
    return glm::vec3(viewport.x * static_cast<float>(PixelWidth()),
                     viewport.y * static_cast<float>(PixelHeight()), viewport.z);
}

// Undoes the projection from the lens values without inverting a matrix. With a 90 degree field of
// view and aspect 1, viewport (1, 0.5, 10) gives ndc (1, 0) and half extents of 10, hence (10, 0,
// -10).
glm::vec3 Camera::ViewportToCameraSpace(glm::vec3 viewport) const {
    const glm::vec2 ndc = glm::vec2(viewport) * 2.0f - 1.0f;
    const float distance = viewport.z;
    glm::vec2 halfExtent;
    if (orthographic_) {
        // The visible extent is the same at every distance here, whereas the perspective one grows
        // in proportion to it.
        halfExtent = glm::vec2(orthographicSize_ * Aspect(), orthographicSize_);
    } else {
        const float tanHalf = std::tan(glm::radians(fieldOfView_) * 0.5f);
        halfExtent = glm::vec2(tanHalf * Aspect(), tanHalf) * distance;
    }
    return glm::vec3(ndc * halfExtent, -distance);
}

glm::vec3 Camera::ViewportToWorldPoint(glm::vec3 viewport) const {
    return glm::vec3(CameraToWorldMatrix() * glm::vec4(ViewportToCameraSpace(viewport), 1.0f));
}

glm::vec3 Camera::ScreenToWorldPoint(glm::vec3 screen) const {
    return ViewportToWorldPoint(glm::vec3(screen.x / static_cast<float>(PixelWidth()),
                                          screen.y / static_cast<float>(PixelHeight()), screen.z));
}

// Takes two points at the same viewport position, one unit apart in depth, and joins them. This
// gives rays that fan out in perspective and parallel ones in orthographic mode, with no separate
// cases. The incoming z is ignored.
Ray Camera::ViewportPointToRay(glm::vec3 viewport) const {
    const glm::vec3 onNear =
        ViewportToWorldPoint(glm::vec3(viewport.x, viewport.y, nearClipPlane_));
    const glm::vec3 further =
        ViewportToWorldPoint(glm::vec3(viewport.x, viewport.y, nearClipPlane_ + 1.0f));
    const glm::vec3 along = further - onNear;
    const float length = glm::length(along);
    Ray ray;
    ray.origin = onNear;
    // Coinciding points give no direction; the fallback avoids dividing by zero.
    ray.direction = length > 0.0f ? along / length : glm::vec3(0.0f, 0.0f, 1.0f);
    return ray;
}

Ray Camera::ScreenPointToRay(glm::vec3 screen) const {
    return ViewportPointToRay(glm::vec3(screen.x / static_cast<float>(PixelWidth()),
                                        screen.y / static_cast<float>(PixelHeight()), 0.0f));
}

Camera* Camera::Main() {
    Camera* firstTagged = nullptr;
    Camera* first = nullptr;
    // A visit instead of FindObjectsOfType: Main() is read every frame by some callers and
    // must not allocate.
    Detail::VisitComponentsOfType<Camera>(false, [&](Camera& camera) {
        if (!camera.IsActiveAndEnabled()) {
            return true;
        }
        if (first == nullptr) {
            first = &camera;
        }
        if (camera.Owner().CompareTag(MainCameraTag)) {
            firstTagged = &camera;
            // A tagged camera settles the search, so the visit stops. An untagged one is only
            // remembered, as a tagged one may still follow.
            return false;
        }
        return true;
    });
    return firstTagged != nullptr ? firstTagged : first;
}

// Builds a new vector on each call; the pointers in it carry no ownership.
std::vector<Camera*> Camera::AllCameras() {
    std::vector<Camera*> cameras;
    Detail::VisitComponentsOfType<Camera>(false, [&](Camera& camera) {
        if (camera.IsActiveAndEnabled()) {
            cameras.push_back(&camera);
        }
        return true;
    });
    return cameras;
}

}  // namespace Engine
