#pragma once

#include <glm/glm.hpp>

#include "engine/math/Color.h"
#include "engine/ui/UIBehaviour.h"
#include "engine/ui/UiDrawItem.h"

namespace Engine {

class Canvas;

// Something a canvas draws and hit tests: the base of Image, RawImage and Text. One graphic per
// scene object is drawn (the first enabled one). The graphic covers its object's RectTransform.
//
// Its drawn colour is Color() × TintColor() (the tint belongs to the selectables, which drive
// it through their colour states), and its alpha is further multiplied by the alpha groups above
// it. A graphic with alpha 0 draws nothing yet still catches pointers while RaycastTarget().
class Graphic : public UIBehaviour {
public:
    // Default white.
    Engine::Color Color() const { return color_; }
    void Color(Engine::Color value) { color_ = value; }
    // Whether pointers stop on this graphic (default true).
    bool RaycastTarget() const { return raycastTarget_; }
    void RaycastTarget(bool value);
    // Multiplies Color(); set by Selectable colour tints. Default white.
    Engine::Color TintColor() const { return tint_; }
    void TintColor(Engine::Color value) { tint_ = value; }
    // Colour × tint.
    Engine::Color DrawColor() const;

    // The nearest canvas at or above this object, or nullptr.
    Canvas* GetCanvas() const;

    // Appends this graphic's items; the base draws its rectangle in plain colour.
    virtual void PopulateDraw(UiDrawBuilder& builder) const;
    // A finer test after the rectangle test passed (screen pixels). Default true.
    virtual bool IsRaycastLocationValid(glm::vec2 screenPoint) const {
        (void)screenPoint;
        return true;
    }

protected:
    Graphic() = default;

private:
    Engine::Color color_ = Engine::Color::White();
    Engine::Color tint_ = Engine::Color::White();
    bool raycastTarget_ = true;
};

}  // namespace Engine
