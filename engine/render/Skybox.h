#pragma once

#include <glm/glm.hpp>
#include <string>

#include "engine/core/Asset.h"
#include "engine/math/Color.h"

namespace Engine {

class Texture;

// A sky: the colour seen in each direction behind everything else, as a gradient over the
// elevation (straight down −90°, the horizon 0°, straight up +90°). Either three colours (the
// bottom blends into the horizon below it, the horizon into the top above it) or a vertical
// gradient picture (its bottom row straight down, its top row straight up). One per world,
// authored like any asset; RenderSettings holds the sky shown now.
class Skybox : public Asset {
public:
    Skybox() = default;
    Skybox(std::string name, Color topColor, Color horizonColor, Color bottomColor)
        : Asset(std::move(name)), top(topColor), horizon(horizonColor), bottom(bottomColor) {}

    // Defaults: a clear day over a grey ground.
    Color top{0.24f, 0.45f, 0.80f, 1.0f};
    Color horizon{0.78f, 0.86f, 0.94f, 1.0f};
    Color bottom{0.32f, 0.31f, 0.30f, 1.0f};
    // How fast the horizon gives way to the top and bottom colours (>= 0.01): 1 blends evenly
    // over the whole half sky, larger values keep the horizon band thinner. Default 1.5.
    float sharpness = 1.5f;
    // When set, the sky is this picture instead of the colours (not owned; lives in the
    // TextureLibrary or the AssetRegistry).
    const Texture* gradient = nullptr;

    // The colour seen along `direction` (any length; zero looks at the horizon) from the
    // colours (the gradient picture is the renderer's to sample).
    Color ColorAt(glm::vec3 direction) const;
};

}  // namespace Engine
