/*
 * Renders one camera's view in a fixed order of passes that lean on each other's depth and blend
 * state. Draw derives a View from the camera, draws opaque meshes while setting see-through ones
 * aside, then adds sky, shadows, sorted see-through meshes, particles and lines. Meshes go through
 * BeginMeshes once per pass and DrawMesh once per object. The effect passes share one CPU vertex
 * list, which AddEffectQuad fills and FlushEffects uploads, draws and empties. Create must have
 * succeeded before Draw is called.
 */
#include "engine/render/gl/SceneRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/camera/Camera.h"
#include "engine/core/Transform.h"
#include "engine/fx/LineRenderer.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveMesh.h"
#include "engine/render/RenderScene.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Texture.h"
#include "engine/render/gl/GlShaders.h"
#include "engine/render/gl/TextureCache.h"

namespace Engine {

namespace {

// FlushEffects passes these numbers to the effect shader's uMode, so they must agree with the
// values the shader tests.
enum EffectMode { kParticle = 0, kBeam = 1, kShadow = 2 };

glm::vec3 Rgb(Color c) {
    return {c.r, c.g, c.b};
}

glm::vec4 Rgba(Color c) {
    return {c.r, c.g, c.b, c.a};
}

// Clamping comes first because a value outside 0..255 would wrap in the byte: 1.5 becomes 255, and
// 0.5 becomes 128.
uint8_t ToByte(float channel) {
    return static_cast<uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

// Lifts the blob shadows a little off the floor so they win the depth test against it.
constexpr float kShadowLift = 0.004f;

}  // namespace

bool SceneRenderer::Create() {
    if (!mesh_.Build("mesh", GlShaders::MeshVertex, GlShaders::MeshFragment) ||
        !sky_.Build("sky", GlShaders::SkyVertex, GlShaders::SkyFragment) ||
        !effect_.Build("effect", GlShaders::EffectVertex, GlShaders::EffectFragment)) {
        return false;
    }
    // These lists fill the uniform structs by position, so their order must match the member order
    // in the header. A swapped pair of names would still compile.
    meshUniforms_ = {mesh_.Location("uModel"),          mesh_.Location("uNormalMatrix"),
                     mesh_.Location("uViewProjection"), mesh_.Location("uCapsuleStretch"),
                     mesh_.Location("uTextureScale"),   mesh_.Location("uTexture"),
                     mesh_.Location("uColor"),          mesh_.Location("uEmission"),
                     mesh_.Location("uUnlit"),          mesh_.Location("uToLight"),
                     mesh_.Location("uLightColor"),     mesh_.Location("uAmbientSky"),
                     mesh_.Location("uAmbientGround"),  mesh_.Location("uCameraPosition"),
                     mesh_.Location("uFogColor"),       mesh_.Location("uFog")};
    skyUniforms_ = {sky_.Location("uSkyBasis"),  sky_.Location("uTop"),
                    sky_.Location("uHorizon"),   sky_.Location("uBottom"),
                    sky_.Location("uSharpness"), sky_.Location("uUseGradient"),
                    sky_.Location("uGradient")};
    effectUniforms_ = {effect_.Location("uViewProjection"), effect_.Location("uMode")};
    // Each mesh is stored at its shape's enum value, the same index DrawMesh uses, so the values
    // must run from 0 without gaps.
    for (int shape = 0; shape < PrimitiveShapeCount; ++shape) {
        meshes_[static_cast<size_t>(shape)].Upload(
            PrimitiveMesh::Build(static_cast<PrimitiveShape>(shape), 24));
    }
    // Has no attributes set up; DrawSky binds it because a core profile refuses to draw without a
    // vertex array.
    empty_ = GlVertexArray::Create();
    // The attribute at location 2 reads four bytes starting at r, so r, g, b and a must stay
    // adjacent and in this order. Being normalised, 255 arrives in the shader as 1.0.
    effects_.Create(sizeof(EffectVertex),
                    {{0, 3, GL_FLOAT, false, offsetof(EffectVertex, position)},
                     {1, 2, GL_FLOAT, false, offsetof(EffectVertex, uv)},
                     {2, 4, GL_UNSIGNED_BYTE, true, offsetof(EffectVertex, r)}});
    effectVertices_.reserve(6 * 512);
    transparent_.reserve(64);
    return true;
}

// Expects the target to be bound already. Everything after the clear depends on the order: opaque
// depth must exist before the sky and the blended passes test against it.
void SceneRenderer::Draw(const Camera& camera, const RenderScene& scene,
                         const RenderSettings& settings, TextureCache& textures, int width,
                         int height) {
    glViewport(0, 0, width, height);
    const glm::mat4 viewMatrix = camera.WorldToCameraMatrix();
    // The inverse holds the camera's axes in its first three columns and its position in the
    // fourth.
    const glm::mat4 cameraToWorld = glm::inverse(viewMatrix);
    View view;
    view.viewProjection = camera.ProjectionMatrix() * viewMatrix;
    view.position = glm::vec3(cameraToWorld[3]);
    view.right = glm::normalize(glm::vec3(cameraToWorld[0]));
    view.up = glm::normalize(glm::vec3(cameraToWorld[1]));
    // Camera space looks down −z.
    view.forward = -glm::normalize(glm::vec3(cameraToWorld[2]));
    // A negative determinant means the view flips handedness; DrawMesh needs this to choose the
    // front face.
    view.mirrored = glm::determinant(glm::mat3(viewMatrix)) < 0.0f;
    // A view ray in camera space is (x / P00, y / P11, −1) for a perspective projection and
    // straight ahead for an orthographic one; turned into world space by the camera's axes.
    const glm::mat4 projection = camera.ProjectionMatrix();
    const bool perspective = !camera.Orthographic();
    // With P00 = 0.5 and P11 = 1, the corner (1, 1, −1) becomes the camera-space ray (2, 1, −1).
    // In the orthographic case the first two columns are zero, so every pixel looks the same way.
    view.skyBasis = glm::mat3(cameraToWorld) *
                    glm::mat3(glm::vec3(perspective ? 1.0f / projection[0][0] : 0.0f, 0, 0),
                              glm::vec3(0, perspective ? 1.0f / projection[1][1] : 0.0f, 0),
                              glm::vec3(0, 0, 1));

    // glClear obeys the depth mask, so with writes off the depth buffer would keep its old
    // content.
    glDepthMask(GL_TRUE);
    switch (camera.clearFlags) {
        case CameraClearFlags::Skybox:
            glClear(GL_DEPTH_BUFFER_BIT);  // the sky covers what the scene leaves
            break;
        case CameraClearFlags::SolidColor:
            glClearColor(camera.clearColor.r, camera.clearColor.g, camera.clearColor.b, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        case CameraClearFlags::Depth:
            glClear(GL_DEPTH_BUFFER_BIT);
            break;
        case CameraClearFlags::Nothing:
            break;
    }

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CCW);
    glDisable(GL_BLEND);
    BeginMeshes(view, scene, settings);
    transparent_.clear();
    for (const MeshRenderer* mesh : scene.Meshes()) {
        if (!RenderScene::Sees(camera, *mesh)) {
            continue;
        }
        // See-through meshes wait until opaque depth and sky are in place, since blending needs
        // the finished background.
        if (mesh->material.IsTransparent()) {
            const glm::vec3 centre = mesh->GetTransform().TransformPoint(mesh->center);
            // The sort key is the depth along the viewing direction, not the straight distance, so
            // objects side by side on a plane parallel to the screen get equal keys.
            transparent_.emplace_back(glm::dot(centre - view.position, view.forward), mesh);
            continue;
        }
        DrawMesh(*mesh, view.mirrored, textures);
    }
    if (camera.clearFlags == CameraClearFlags::Skybox) {
        DrawSky(view, settings, textures);
    }

    // From here on the depth test stays on but writes are off: opaque objects still hide the
    // blended ones, while blended surfaces do not cut holes into each other.
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that the target's coverage builds up: 0.5 drawn over 0.5 gives
    // 0.75, where GL_SRC_ALPHA for the source would give only 0.5.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Effect quads are built without regard to winding, so culling could drop them.
    glDisable(GL_CULL_FACE);
    DrawShadows(camera, view, scene);

    if (!transparent_.empty()) {
        // Largest depth first, so nearer surfaces blend over farther ones.
        std::sort(transparent_.begin(), transparent_.end(),
                  [](const auto& a, const auto& b) { return a.first > b.first; });
        glEnable(GL_CULL_FACE);
        // Needed again because the sky and shadow passes may have put their own programs in use
        // since the opaque pass.
        BeginMeshes(view, scene, settings);
        for (const auto& [distance, mesh] : transparent_) {
            DrawMesh(*mesh, view.mirrored, textures);
        }
        glDisable(GL_CULL_FACE);
    }

    DrawParticles(camera, view, scene);
    // Beams add their colour, weighted by alpha, to what is there, so overlapping ones brighten
    // and need no sorting.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    DrawLines(camera, view, scene);

    // Restores depth writes and switches blending and depth testing off for whatever is drawn
    // next; culling is already off here.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
}

void SceneRenderer::DrawSky(const View& view, const RenderSettings& settings,
                            TextureCache& textures) {
    const Skybox& sky = settings.skybox;
    // At the far plane, behind everything drawn: only uncovered pixels pass the depth test.
    glEnable(GL_DEPTH_TEST);
    // The depth buffer is cleared to 1.0 by default, and the far plane lies at exactly that depth,
    // so GL_LESS would reject the sky everywhere.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    sky_.Use();
    ShaderProgram::Set(skyUniforms_.skyBasis, view.skyBasis);
    ShaderProgram::Set(skyUniforms_.top, Rgb(sky.top));
    ShaderProgram::Set(skyUniforms_.horizon, Rgb(sky.horizon));
    ShaderProgram::Set(skyUniforms_.bottom, Rgb(sky.bottom));
    // The lower bound keeps a zero or negative setting from reaching the shader.
    ShaderProgram::Set(skyUniforms_.sharpness, std::max(0.01f, sky.sharpness));
    ShaderProgram::Set(skyUniforms_.useGradient, sky.gradient != nullptr ? 1 : 0);
    ShaderProgram::Set(skyUniforms_.gradient, 0);
    glActiveTexture(GL_TEXTURE0);
    // The sampler gets a texture even without a gradient; uUseGradient tells the shader which case
    // holds.
    glBindTexture(GL_TEXTURE_2D,
                  sky.gradient != nullptr ? textures.For(*sky.gradient) : textures.White());
    glBindVertexArray(empty_.Id());
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDepthMask(GL_TRUE);
}

// Sets what stays the same for all meshes of a pass. DrawMesh relies on the program and the active
// texture unit chosen here, so this must run after any other program was used.
void SceneRenderer::BeginMeshes(const View& view, const RenderScene& scene,
                                const RenderSettings& settings) {
    mesh_.Use();
    ShaderProgram::Set(meshUniforms_.viewProjection, view.viewProjection);
    ShaderProgram::Set(meshUniforms_.texture, 0);
    // The scene gives the direction the light travels; the shader wants the way back to the sun.
    ShaderProgram::Set(meshUniforms_.toLight, -scene.SunDirection());
    ShaderProgram::Set(meshUniforms_.lightColor, scene.SunRadiance());
    ShaderProgram::Set(meshUniforms_.ambientSky, Rgb(settings.ambientSky));
    ShaderProgram::Set(meshUniforms_.ambientGround, Rgb(settings.ambientGround));
    ShaderProgram::Set(meshUniforms_.cameraPosition, view.position);
    // Fog takes the sky's horizon colour, so distant meshes fade towards the same colour the sky
    // uses there.
    ShaderProgram::Set(meshUniforms_.fogColor, Rgb(settings.skybox.horizon));
    ShaderProgram::Set(meshUniforms_.fog,
                       glm::vec3(settings.fogStart, settings.fogEnd, settings.fog ? 1.0f : 0.0f));
    glActiveTexture(GL_TEXTURE0);
}

// Needs BeginMeshes to have run in the current pass, as only per-object values are set here.
void SceneRenderer::DrawMesh(const MeshRenderer& mesh, bool mirroredView, TextureCache& textures) {
    const glm::mat4 model = mesh.ModelMatrix();
    const float determinant = glm::determinant(glm::mat3(model));
    // The normal matrix below needs an invertible model. A uniform scale of 0.001 gives a
    // determinant of about 1e-9 and is still drawn; a zero scale on any axis is skipped.
    if (!std::isfinite(determinant) || std::abs(determinant) < 1e-12f) {
        return;  // flattened to nothing or not a number: nothing to see
    }
    const Material& material = mesh.material;
    ShaderProgram::Set(meshUniforms_.model, model);
    // The inverse transpose keeps normals perpendicular under uneven scaling: with a scale of (2,
    // 1, 1) the normal's x is halved, not doubled.
    ShaderProgram::Set(meshUniforms_.normalMatrix, glm::transpose(glm::inverse(glm::mat3(model))));
    ShaderProgram::Set(meshUniforms_.capsuleStretch, mesh.CapsuleStretch());
    ShaderProgram::Set(meshUniforms_.textureScale, material.textureScale);
    ShaderProgram::Set(meshUniforms_.color, Rgba(material.color));
    ShaderProgram::Set(meshUniforms_.emission, Rgb(material.emission));
    ShaderProgram::Set(meshUniforms_.unlit, material.unlit ? 1 : 0);
    const Texture* texture = material.TextureFor(mesh.slot);
    glBindTexture(GL_TEXTURE_2D, texture != nullptr ? textures.For(*texture) : textures.White());
    // A mirroring transform or view turns the triangles' winding around; both undo each other.
    glFrontFace((determinant < 0.0f) != mirroredView ? GL_CW : GL_CCW);
    meshes_[static_cast<size_t>(mesh.shape)].Draw();
    // Puts back the winding Draw set up, so a mirrored mesh does not affect later draws.
    glFrontFace(GL_CCW);
}

// Corners must run around the quad's edge, as the two triangles 0-1-2 and 0-2-3 share the diagonal
// from 0 to 2. The uvs and colours follow the same numbering.
void SceneRenderer::AddEffectQuad(const std::array<glm::vec3, 4>& corners,
                                  const std::array<glm::vec2, 4>& uvs,
                                  const std::array<glm::vec4, 4>& colors) {
    constexpr size_t kOrder[6] = {0, 1, 2, 0, 2, 3};
    for (size_t i : kOrder) {
        const glm::vec4 c = colors[i];
        effectVertices_.push_back(
            {corners[i], uvs[i], ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)});
    }
}

// Draws all gathered quads in one call. An empty list returns before the program changes, and
// clearing at the end keeps the capacity for the next pass.
void SceneRenderer::FlushEffects(const View& view, int mode) {
    if (effectVertices_.empty()) {
        return;
    }
    effect_.Use();
    ShaderProgram::Set(effectUniforms_.viewProjection, view.viewProjection);
    ShaderProgram::Set(effectUniforms_.mode, mode);
    effects_.Upload(effectVertices_.data(), effectVertices_.size() * sizeof(EffectVertex));
    effects_.Draw(GL_TRIANGLES, 0, effectVertices_.size());
    effectVertices_.clear();
}

void SceneRenderer::DrawShadows(const Camera& camera, const View& view, const RenderScene& scene) {
    effectVertices_.clear();
    constexpr std::array<glm::vec2, 4> uvs = {glm::vec2{-1, -1}, glm::vec2{-1, 1}, glm::vec2{1, 1},
                                              glm::vec2{1, -1}};
    for (const BlobShadow* shadow : scene.Shadows()) {
        if (!RenderScene::Sees(camera, *shadow)) {
            continue;
        }
        const float radius = shadow->DiscRadius();
        const float opacity = shadow->DiscOpacity();
        // Written as negated comparisons so that NaN is skipped along with zero and negative
        // values.
        if (!(radius > 0.0f) || !(opacity > 0.0f)) {
            continue;
        }
        const glm::vec3 c = shadow->DiscCenter() + glm::vec3(0.0f, kShadowLift, 0.0f);
        const glm::vec4 color(0.0f, 0.0f, 0.0f, opacity);
        // The quad lies flat in the xz plane with sides of twice the radius; uvs from −1 to 1 put
        // (0, 0) at the disc's centre.
        AddEffectQuad({c + glm::vec3(-radius, 0, radius), c + glm::vec3(-radius, 0, -radius),
                       c + glm::vec3(radius, 0, -radius), c + glm::vec3(radius, 0, radius)},
                      uvs, {color, color, color, color});
    }
    FlushEffects(view, kShadow);
}

void SceneRenderer::DrawParticles(const Camera& camera, const View& view,
                                  const RenderScene& scene) {
    effectVertices_.clear();
    constexpr std::array<glm::vec2, 4> uvs = {glm::vec2{-1, -1}, glm::vec2{-1, 1}, glm::vec2{1, 1},
                                              glm::vec2{1, -1}};
    for (const ParticleSystem* system : scene.Particles()) {
        if (!RenderScene::Sees(camera, *system)) {
            continue;
        }
        for (const Particle& particle : system->Particles()) {
            const float half = 0.5f * particle.size;
            if (!(half > 0.0f) || !(particle.color.a > 0.0f)) {
                continue;
            }
            // Scaling the camera's own axes keeps the quad parallel to the screen: a size of 0.5
            // reaches 0.25 each way from the particle's position.
            const glm::vec3 right = view.right * half;
            const glm::vec3 up = view.up * half;
            const glm::vec3 p = particle.position;
            const glm::vec4 color = Rgba(particle.color);
            AddEffectQuad({p - right - up, p - right + up, p + right + up, p + right - up}, uvs,
                          {color, color, color, color});
        }
    }
    FlushEffects(view, kParticle);
}

void SceneRenderer::DrawLines(const Camera& camera, const View& view, const RenderScene& scene) {
    effectVertices_.clear();
    for (const LineRenderer* line : scene.Lines()) {
        const size_t count = line->PositionCount();
        // Two points are the minimum for a segment, and they also keep the divisor in colorAt from
        // being zero.
        if (count < 2 || !RenderScene::Sees(camera, *line)) {
            continue;
        }
        // Each point's sideways offset: across the line and across the view, so the ribbon
        // always shows its face to the camera.
        auto side = [&](size_t i) {
            // The direction at a point runs between its neighbours, clamped at the ends. With
            // three points, 0 uses 0 to 1, 1 uses 0 to 2, and 2 uses 1 to 2.
            const glm::vec3 before = line->WorldPosition(i == 0 ? 0 : i - 1);
            const glm::vec3 after = line->WorldPosition(i + 1 < count ? i + 1 : i);
            glm::vec3 tangent = after - before;
            const glm::vec3 toCamera = view.position - line->WorldPosition(i);
            glm::vec3 across = glm::cross(tangent, toCamera);
            const float length = glm::length(across);
            // The cross product vanishes when the line points straight at the camera or the
            // neighbours coincide; dividing by its length would then give NaN, so the camera's up
            // axis stands in.
            if (!(length > 1e-6f)) {
                across = view.up;
            } else {
                across /= length;
            }
            return across * (0.5f * line->WidthAt(i));
        };
        auto colorAt = [&](size_t i) {
            // Colour is spread by point index, not by length: three points get 0, 0.5 and 1
            // however far apart they are.
            const float t = static_cast<float>(i) / static_cast<float>(count - 1);
            return Rgba(Color::LerpUnclamped(line->startColor, line->endColor, t));
        };
        glm::vec3 previousSide = side(0);
        glm::vec3 previous = line->WorldPosition(0);
        glm::vec4 previousColor = colorAt(0);
        for (size_t i = 1; i < count; ++i) {
            const glm::vec3 currentSide = side(i);
            const glm::vec3 current = line->WorldPosition(i);
            const glm::vec4 currentColor = colorAt(i);
            // Both ends of a segment use the offsets computed for their points, so adjoining
            // segments share an edge and the ribbon has no gaps at bends. The first uv coordinate
            // restarts from 0 in each segment.
            AddEffectQuad({previous - previousSide, previous + previousSide, current + currentSide,
                           current - currentSide},
                          {glm::vec2{0, -1}, glm::vec2{0, 1}, glm::vec2{1, 1}, glm::vec2{1, -1}},
                          {previousColor, previousColor, currentColor, currentColor});
            previousSide = currentSide;
            previous = current;
            previousColor = currentColor;
        }
    }
    FlushEffects(view, kBeam);
}

}  // namespace Engine
