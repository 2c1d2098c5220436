/*
 * Holds an image's sprite and fill settings and turns them into textured quads when PopulateDraw
 * runs. PopulateDraw picks a path by type: one quad, up to nine for a sliced sprite, or a partial
 * quad or triangle fan for a fill. Fills cut positions and UVs by the same fractions, so the
 * sprite is revealed rather than squeezed. The setters for the fill amount and the border
 * multiplier keep out values the drawing code could not compare or divide by.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/math/MathUtil.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/UiSystem.h"

namespace Engine {

namespace {

constexpr Rect FullUv{0.0f, 0.0f, 1.0f, 1.0f};

glm::vec2 Lerp2(const Rect& r, glm::vec2 t) {
    return {r.x + r.width * t.x, r.y + r.height * t.y};
}

// Where a ray from `c` (inside the unit square) at `angle` radians leaves the square.
glm::vec2 ExitPoint(glm::vec2 c, float angle) {
    const glm::vec2 d{std::cos(angle), std::sin(angle)};
    float t = 1e9f;
    // Near a right angle the cosine or sine is only rounding noise. With `c` on an edge, noise
    // pointing outwards would give t = 0 and pull the exit point back onto the centre, so so small
    // a component is skipped.
    if (std::fabs(d.x) > 1e-7f) {
        t = std::min(t, ((d.x > 0.0f ? 1.0f : 0.0f) - c.x) / d.x);
    }
    if (std::fabs(d.y) > 1e-7f) {
        t = std::min(t, ((d.y > 0.0f ? 1.0f : 0.0f) - c.y) / d.y);
    }
    return glm::clamp(c + d * std::max(t, 0.0f), glm::vec2(0.0f), glm::vec2(1.0f));
}

}  // namespace

// Clears the missing flag, so a nullptr given here draws plain colour, while a failed SpriteName()
// also leaves a null sprite but draws nothing.
void Image::Sprite(const Engine::Sprite* value) {
    sprite_ = value;
    missing_ = false;
}

void Image::SpriteName(std::string_view name) {
    const Engine::Sprite* found = UiSystem::Get().Atlas().Get(name);
    sprite_ = found;
    missing_ = found == nullptr;
}

void Image::FillAmount(float value) {
    // A NaN would fail both the f <= 0 and the f >= 1 test in DrawFilled, so it is kept out here
    // and the old amount stays.
    if (std::isnan(value)) {
        Log::Warning("Image '" + Name() + "': ignored a NaN fill amount");
        return;
    }
    fillAmount_ = MathUtil::Clamp01(value);
}

void Image::PixelsPerUnitMultiplier(float value) {
    if (std::isfinite(value) && value > 0.0f) {
        pixelsPerUnitMultiplier_ = value;
    }
}

void Image::SetNativeSize() {
    RectTransform* rect = GetRectTransform();
    // Without a sprite PreferredSize() is 0, so going on would collapse the rectangle.
    if (rect == nullptr || sprite_ == nullptr) {
        return;
    }
    rect->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, PreferredSize(0));
    rect->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, PreferredSize(1));
}

float Image::MinSize(int axis) const {
    (void)axis;
    return 0.0f;
}

// A sprite 64 pixels wide at 50 pixels per unit prefers 64 * (100 / 50) = 128 units.
float Image::PreferredSize(int axis) const {
    if (sprite_ == nullptr) {
        return 0.0f;
    }
    // Sprite pixels are canvas units when the sprite's density matches the canvas's (100).
    return sprite_->Size()[axis != 0 ? 1 : 0] * (100.0f / sprite_->pixelsPerUnit);
}

float Image::FlexibleSize(int axis) const {
    (void)axis;
    return -1.0f;
}

Rect Image::AspectRect(const Rect& rect) const {
    if (!preserveAspect_ || sprite_ == nullptr || sprite_->Size().y <= 0.0f ||
        rect.height == 0.0f) {
        return rect;
    }
    const float spriteAspect = sprite_->Size().x / sprite_->Size().y;
    const float rectAspect = rect.width / rect.height;
    const RectTransform* rt = GetRectTransform();
    const glm::vec2 pivot = rt != nullptr ? rt->Pivot() : glm::vec2(0.5f);
    Rect out = rect;
    if (spriteAspect > rectAspect) {
        out.height = rect.width / spriteAspect;
        out.y += (rect.height - out.height) * pivot.y;
    } else {
        out.width = rect.height * spriteAspect;
        out.x += (rect.width - out.width) * pivot.x;
    }
    return out;
}

void Image::PopulateDraw(UiDrawBuilder& builder) const {
    if (missing_) {
        return;
    }
    const Rect& rect = builder.Context().rect;
    switch (type_) {
        case Type::Sliced:
            // Slicing needs a sprite with borders; without them the image is stretched over the
            // full rectangle. Neither branch applies the preserved aspect.
            if (sprite_ != nullptr && sprite_->HasBorder()) {
                DrawSliced(builder, rect);
            } else {
                DrawSimple(builder, rect);
            }
            break;
        case Type::Filled:
            DrawFilled(builder, AspectRect(rect));
            break;
        case Type::Simple:
        default:
            DrawSimple(builder, AspectRect(rect));
            break;
    }
}

void Image::DrawSimple(UiDrawBuilder& builder, const Rect& rect) const {
    builder.AddQuad(rect, sprite_ != nullptr ? sprite_->uv : FullUv, DrawColor(),
                    sprite_ != nullptr ? sprite_->texture : TextureHandle{});
}

void Image::DrawSliced(UiDrawBuilder& builder, const Rect& rect) const {
    const Engine::Sprite& s = *sprite_;
    const float unitsPerPixel =
        builder.Context().referencePixelsPerUnit / (s.pixelsPerUnit * pixelsPerUnitMultiplier_);
    // Borders in canvas units, shrunk together when the rectangle cannot hold them.
    glm::vec4 border = s.border * unitsPerPixel;
    for (int axis = 0; axis < 2; ++axis) {
        const float size = axis == 0 ? std::fabs(rect.width) : std::fabs(rect.height);
        const float sum = axis == 0 ? border.x + border.z : border.y + border.w;
        if (sum > size && sum > 0.0f) {
            // With borders of 20 and 20 in a width of 20, k is 20 / 40 = 0.5, so each becomes 10
            // and the middle column has no width left.
            const float k = size / sum;
            if (axis == 0) {
                border.x *= k;
                border.z *= k;
            } else {
                border.y *= k;
                border.w *= k;
            }
        }
    }
    const float xs[4] = {rect.x, rect.x + border.x, rect.x + rect.width - border.z,
                         rect.x + rect.width};
    const float ys[4] = {rect.y, rect.y + border.y, rect.y + rect.height - border.w,
                         rect.y + rect.height};
    const glm::vec2 size = s.Size();
    // The UV cuts use the sprite's own border in pixels, not the shrunk one, so a squeezed corner
    // still shows the whole corner of the sprite.
    const float us[4] = {s.uv.x, s.uv.x + s.uv.width * (s.border.x / size.x),
                         s.uv.x + s.uv.width * (1.0f - s.border.z / size.x), s.uv.x + s.uv.width};
    const float vs[4] = {s.uv.y, s.uv.y + s.uv.height * (s.border.y / size.y),
                         s.uv.y + s.uv.height * (1.0f - s.border.w / size.y), s.uv.y + s.uv.height};
    const Engine::Color color = DrawColor();
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            const Rect piece{xs[col], ys[row], xs[col + 1] - xs[col], ys[row + 1] - ys[row]};
            if (piece.width == 0.0f || piece.height == 0.0f) {
                continue;
            }
            const Rect uv{us[col], vs[row], us[col + 1] - us[col], vs[row + 1] - vs[row]};
            builder.AddQuad(piece, uv, color, s.texture);
        }
    }
}

void Image::DrawFilled(UiDrawBuilder& builder, const Rect& rect) const {
    if (fillAmount_ <= 0.0f) {
        return;
    }
    const Rect uv = sprite_ != nullptr ? sprite_->uv : FullUv;
    const TextureHandle texture = sprite_ != nullptr ? sprite_->texture : TextureHandle{};
    const float f = fillAmount_;
    switch (fillMethod_) {
        case Method::Horizontal: {
            const bool fromRight = fillOrigin_ == static_cast<int>(OriginHorizontal::Right);
            Rect piece = rect;
            Rect pieceUv = uv;
            piece.width = rect.width * f;
            pieceUv.width = uv.width * f;
            // Filling from the right moves both starts: a rectangle from 0 to 200 at 0.25 draws
            // 150 to 200 with the last quarter of the UVs.
            if (fromRight) {
                piece.x = rect.x + rect.width - piece.width;
                pieceUv.x = uv.x + uv.width - pieceUv.width;
            }
            builder.AddQuad(piece, pieceUv, DrawColor(), texture);
            break;
        }
        case Method::Vertical: {
            const bool fromTop = fillOrigin_ == static_cast<int>(OriginVertical::Top);
            Rect piece = rect;
            Rect pieceUv = uv;
            piece.height = rect.height * f;
            pieceUv.height = uv.height * f;
            if (fromTop) {
                piece.y = rect.y + rect.height - piece.height;
                pieceUv.y = uv.y + uv.height - pieceUv.height;
            }
            builder.AddQuad(piece, pieceUv, DrawColor(), texture);
            break;
        }
        default:
            // A full radial fill covers the whole rectangle, so one quad replaces the fan and
            // DrawRadial only gets amounts between 0 and 1.
            if (f >= 1.0f) {
                builder.AddQuad(rect, uv, DrawColor(), texture);
            } else {
                DrawRadial(builder, rect, uv);
            }
            break;
    }
}

// Works in the unit square, with angles counter-clockwise from the right: picks a centre, start
// and sweep, collects the angles where the outline bends, then emits a triangle per gap. The wedge
// therefore stretches along with a rectangle that is not square.
void Image::DrawRadial(UiDrawBuilder& builder, const Rect& rect, const Rect& uv) const {
    constexpr float Deg = MathUtil::Deg2Rad;
    const float direction = fillClockwise_ ? -1.0f : 1.0f;
    glm::vec2 center{0.5f, 0.5f};
    float start = 0.0f;
    float sweep = 0.0f;
    // Wraps any int into 0 to 3 so that it can index the tables: -1 becomes 3 and 5 becomes 1.
    const int origin = ((fillOrigin_ % 4) + 4) % 4;
    if (fillMethod_ == Method::Radial360) {
        static constexpr float Starts[4] = {-90.0f, 0.0f, 90.0f, 180.0f};
        start = Starts[origin] * Deg;
        sweep = 360.0f * Deg * fillAmount_;
    } else if (fillMethod_ == Method::Radial180) {
        // Centre on the origin edge; sweep the half-plane inside the rectangle.
        static constexpr glm::vec2 Centers[4] = {
            {0.5f, 0.0f}, {0.0f, 0.5f}, {0.5f, 1.0f}, {1.0f, 0.5f}};
        static constexpr float Normals[4] = {90.0f, 0.0f, -90.0f, 180.0f};
        center = Centers[origin];
        // The sweep begins a quarter turn before the inward normal: clockwise from the bottom edge
        // that is 90 + 90 = 180 degrees, then over the top to 0.
        start = (Normals[origin] - direction * 90.0f) * Deg;
        sweep = 180.0f * Deg * fillAmount_;
    } else {
        // Centre on the origin corner; sweep the quarter inside the rectangle.
        static constexpr glm::vec2 Centers[4] = {
            {0.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 0.0f}};
        static constexpr float Mins[4] = {0.0f, -90.0f, 180.0f, 90.0f};
        center = Centers[origin];
        // Each quarter spans 90 degrees up from its minimum; a clockwise sweep runs downwards, so
        // it begins at the upper end.
        start = (fillClockwise_ ? Mins[origin] + 90.0f : Mins[origin]) * Deg;
        sweep = 90.0f * Deg * fillAmount_;
    }
    // The filled part is star-shaped from the centre: fan triangles between the sweep's ends
    // and every corner of the square that lies inside the sweep.
    std::array<float, 6> steps{};
    size_t count = 0;
    // Six slots are enough: the start, at most four corners, and the sweep's end.
    steps[count++] = 0.0f;
    static constexpr glm::vec2 Corners[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    for (const glm::vec2& corner : Corners) {
        const glm::vec2 d = corner - center;
        if (glm::length(d) < 1e-5f) {
            continue;
        }
        // The angle travelled from the start to this corner, brought into one turn. For a 360 fill
        // from the bottom, clockwise at 0.5, the corners come out at 45, 135, 225 and 315 degrees;
        // the sweep is 180, so only 45 and 135 are kept.
        float t = (std::atan2(d.y, d.x) - start) * direction;
        t = std::fmod(t, 2.0f * MathUtil::PI);
        if (t < 0.0f) {
            t += 2.0f * MathUtil::PI;
        }
        if (t > 1e-5f && t < sweep - 1e-5f) {
            steps[count++] = t;
        }
    }
    steps[count++] = sweep;
    // Insertion sort: the corners are visited in a fixed order, not the order in which the sweep
    // meets them, and the fan joins neighbouring steps.
    for (size_t i = 1; i < count; ++i) {
        for (size_t k = i; k > 0 && steps[k - 1] > steps[k]; --k) {
            std::swap(steps[k - 1], steps[k]);
        }
    }
    const Engine::Color color = DrawColor();
    const TextureHandle texture = sprite_ != nullptr ? sprite_->texture : TextureHandle{};
    const glm::vec2 c = Lerp2(rect, center);
    const glm::vec2 cUv = Lerp2(uv, center);
    for (size_t i = 0; i + 1 < count; ++i) {
        if (steps[i + 1] - steps[i] < 1e-6f) {
            continue;
        }
        const glm::vec2 a = ExitPoint(center, start + direction * steps[i]);
        const glm::vec2 b = ExitPoint(center, start + direction * steps[i + 1]);
        const glm::vec2 pa = Lerp2(rect, a);
        const glm::vec2 pb = Lerp2(rect, b);
        builder.AddQuad({c, pa, pb, pb}, {cUv, Lerp2(uv, a), Lerp2(uv, b), Lerp2(uv, b)}, color,
                        texture);
    }
}

}  // namespace Engine
