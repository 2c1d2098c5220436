#pragma once

#include <string>
#include <string_view>

#include "engine/ui/Graphic.h"
#include "engine/ui/ILayoutController.h"

namespace Engine {

struct Sprite;

// Draws a sprite (or, without one, its rectangle in plain colour) over its rectangle.
//
// Types: Simple stretches the sprite; Sliced keeps the sprite's nine-slice borders at their
// size (scaled down when the rectangle is smaller than the borders) and stretches the middle;
// Filled draws the part FillAmount() says, horizontally, vertically or radially (pieces of a
// radial fill are emitted as triangles: quads whose last two corners coincide).
//
// A sprite asked for by a name the atlas does not know logs once (see SpriteAtlas::Get) and the
// image then draws nothing, while still catching pointers as a raycast target.
class Image : public Graphic, public ILayoutElement {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class Method { Horizontal, Vertical, Radial90, Radial180, Radial360 };
    // FillOrigin() values per method.
    enum class OriginHorizontal { Left = 0, Right = 1 };
    enum class OriginVertical { Bottom = 0, Top = 1 };
    enum class Origin90 { BottomLeft = 0, TopLeft = 1, TopRight = 2, BottomRight = 3 };
    enum class Origin180 { Bottom = 0, Left = 1, Top = 2, Right = 3 };
    enum class Origin360 { Bottom = 0, Right = 1, Top = 2, Left = 3 };

    Image() = default;

    // The sprite, owned by a SpriteAtlas; nullptr draws plain colour. Default nullptr.
    const Engine::Sprite* Sprite() const { return sprite_; }
    void Sprite(const Engine::Sprite* value);
    // Looks the sprite up in the UiSystem's atlas by name (see the class comment for a miss).
    void SpriteName(std::string_view name);
    // Whether the last SpriteName() found nothing.
    bool IsSpriteMissing() const { return missing_; }

    // Default Simple.
    Type ImageType() const { return type_; }
    void ImageType(Type value) { type_ = value; }
    // Default Horizontal.
    Method FillMethod() const { return fillMethod_; }
    void FillMethod(Method value) { fillMethod_ = value; }
    // In [0, 1] (clamped; NaN refused). Default 1.
    float FillAmount() const { return fillAmount_; }
    void FillAmount(float value);
    // One of the origin enumerations of the fill method, as an int. Default 0.
    int FillOrigin() const { return fillOrigin_; }
    void FillOrigin(int value) { fillOrigin_ = value; }
    // Radial fills: clockwise (default true).
    bool FillClockwise() const { return fillClockwise_; }
    void FillClockwise(bool value) { fillClockwise_ = value; }
    // Simple and Filled: keep the sprite's aspect inside the rectangle (placed by the pivot).
    // Default false.
    bool PreserveAspect() const { return preserveAspect_; }
    void PreserveAspect(bool value) { preserveAspect_ = value; }

    // Sliced: divides the borders' size (2 draws the corners half as big). Values <= 0 or not
    // finite are refused. Default 1.
    float PixelsPerUnitMultiplier() const { return pixelsPerUnitMultiplier_; }
    void PixelsPerUnitMultiplier(float value);

    // Sizes the rectangle to the sprite's size in canvas units.
    void SetNativeSize();

    void PopulateDraw(UiDrawBuilder& builder) const override;

    // Preferred size: the sprite's size in canvas units (0 without a sprite).
    float MinSize(int axis) const override;
    float PreferredSize(int axis) const override;
    float FlexibleSize(int axis) const override;

private:
    void DrawSimple(UiDrawBuilder& builder, const Rect& rect) const;
    void DrawSliced(UiDrawBuilder& builder, const Rect& rect) const;
    void DrawFilled(UiDrawBuilder& builder, const Rect& rect) const;
    void DrawRadial(UiDrawBuilder& builder, const Rect& rect, const Rect& uv) const;
    Rect AspectRect(const Rect& rect) const;

    const Engine::Sprite* sprite_ = nullptr;
    bool missing_ = false;
    Type type_ = Type::Simple;
    Method fillMethod_ = Method::Horizontal;
    float fillAmount_ = 1.0f;
    int fillOrigin_ = 0;
    bool fillClockwise_ = true;
    bool preserveAspect_ = false;
    float pixelsPerUnitMultiplier_ = 1.0f;
};

}  // namespace Engine
