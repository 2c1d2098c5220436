#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <utility>

#include "engine/core/Asset.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"

namespace ZandorTools::Menus {

// The canvas and scaler settings the authoring tools give a new menu's canvas. Read by tools
// only; nothing in the running game reads it.
class NewCanvasSettings : public Engine::Asset {
public:
    // The unit of the physical-size scale mode (which the running game never uses).
    enum class Unit : int32_t {
        Centimeters = 0,
        Millimeters = 1,
        Inches = 2,
        Points = 3,
        Picas = 4
    };

    NewCanvasSettings() = default;
    explicit NewCanvasSettings(std::string name) : Engine::Asset(std::move(name)) {}

    Engine::CanvasRenderMode renderMode = Engine::CanvasRenderMode::ScreenSpaceOverlay;
    Engine::CanvasScaler::ScaleMode scaleMode =
        Engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    // Screen pixels per canvas unit of the constant-pixel-size mode.
    float scaleFactor = 1.0f;
    // Canvas units of the reference screen.
    glm::vec2 referenceResolution{946.0f, 2048.0f};
    Engine::CanvasScaler::ScreenMatch screenMatchMode =
        Engine::CanvasScaler::ScreenMatch::MatchWidthOrHeight;
    // 0 matches the width, 1 the height.
    float matchWidthOrHeight = 0.75f;
    Unit physicalUnit = Unit::Points;
    // Dots per inch.
    float fallbackScreenDPI = 96.0f;
    float defaultSpriteDPI = 96.0f;
    // Sprite pixels per canvas unit.
    float referencePixelsPerUnit = 100.0f;

    Engine::CanvasRenderMode RenderMode() const { return renderMode; }
    Engine::CanvasScaler::ScaleMode ScaleMode() const { return scaleMode; }
    float ScaleFactor() const { return scaleFactor; }
    glm::vec2 ReferenceResolution() const { return referenceResolution; }
    Engine::CanvasScaler::ScreenMatch ScreenMatchMode() const { return screenMatchMode; }
    float MatchWidthOrHeight() const { return matchWidthOrHeight; }
    Unit PhysicalUnit() const { return physicalUnit; }
    float FallbackScreenDPI() const { return fallbackScreenDPI; }
    float DefaultSpriteDPI() const { return defaultSpriteDPI; }
    float ReferencePixelsPerUnit() const { return referencePixelsPerUnit; }
};

}  // namespace ZandorTools::Menus
