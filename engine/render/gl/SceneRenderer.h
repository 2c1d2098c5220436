#pragma once

#include <epoxy/gl.h>

#include <array>
#include <cstdint>
#include <glm/glm.hpp>
#include <utility>
#include <vector>

#include "engine/render/PrimitiveShape.h"
#include "engine/render/gl/GlMesh.h"
#include "engine/render/gl/GlObject.h"
#include "engine/render/gl/ShaderProgram.h"
#include "engine/render/gl/StreamBuffer.h"

namespace Engine {

class Camera;
class MeshRenderer;
class RenderScene;
class RenderSettings;
class TextureCache;

// Draws the 3D scene as one camera sees it into the bound target: the clear (colour or depth
// only, as the camera asks), the opaque primitives, the sky where they left the target
// uncovered (for cameras that clear to the sky), the blob shadows, the see-through
// primitives back to front, the particles as camera-facing soft dots and the line renderers as
// camera-facing ribbons (beams, drawn additively). The effect vertices are built on the CPU into
// lists that keep their capacity.
class SceneRenderer {
public:
    bool Create();
    void Draw(const Camera& camera, const RenderScene& scene, const RenderSettings& settings,
              TextureCache& textures, int width, int height);

private:
    struct EffectVertex {
        glm::vec3 position;
        glm::vec2 uv;
        uint8_t r, g, b, a;
    };
    struct View {
        glm::mat4 viewProjection;
        // A normalised device position (x, y, −1) to its view ray in world space.
        glm::mat3 skyBasis;
        glm::vec3 position;
        glm::vec3 right;
        glm::vec3 up;
        glm::vec3 forward;
        // The view turns the world into its mirror image (the engine's cameras do: their screen
        // x is their transform's +x), which turns every triangle's winding around.
        bool mirrored;
    };

    void DrawSky(const View& view, const RenderSettings& settings, TextureCache& textures);
    void BeginMeshes(const View& view, const RenderScene& scene, const RenderSettings& settings);
    void DrawMesh(const MeshRenderer& mesh, bool mirroredView, TextureCache& textures);
    void DrawShadows(const Camera& camera, const View& view, const RenderScene& scene);
    void DrawParticles(const Camera& camera, const View& view, const RenderScene& scene);
    void DrawLines(const Camera& camera, const View& view, const RenderScene& scene);
    void FlushEffects(const View& view, int mode);
    void AddEffectQuad(const std::array<glm::vec3, 4>& corners, const std::array<glm::vec2, 4>& uvs,
                       const std::array<glm::vec4, 4>& colors);

    ShaderProgram mesh_;
    ShaderProgram sky_;
    ShaderProgram effect_;
    struct MeshUniforms {
        GLint model, normalMatrix, viewProjection, capsuleStretch, textureScale, texture, color,
            emission, unlit, toLight, lightColor, ambientSky, ambientGround, cameraPosition,
            fogColor, fog;
    } meshUniforms_{};
    struct SkyUniforms {
        GLint skyBasis, top, horizon, bottom, sharpness, useGradient, gradient;
    } skyUniforms_{};
    struct EffectUniforms {
        GLint viewProjection, mode;
    } effectUniforms_{};

    std::array<GlMesh, PrimitiveShapeCount> meshes_;
    GlVertexArray empty_;
    StreamBuffer effects_;
    std::vector<EffectVertex> effectVertices_;
    std::vector<std::pair<float, const MeshRenderer*>> transparent_;
};

}  // namespace Engine
