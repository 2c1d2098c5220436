/*
 * Draws a set of icons from signed distance functions and adds them to a sprite atlas under fixed
 * names. Each shape function takes a point on a 64 by 64 canvas, with y pointing up, and returns
 * its distance to the shape, negative inside. Shapes are combined by plain arithmetic: min joins
 * two, max keeps their overlap, and max(a, -b) cuts b out of a. A table pairs names with shapes,
 * and one loop paints each entry and hands it over.
 */
#include "content/scene/FightIcons.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <vector>

#include "engine/ui/SdfPainter.h"
#include "engine/ui/SdfShape.h"
#include "engine/ui/SpriteAtlas.h"

namespace Content {

namespace {

using Engine::SdfShape;
using V = glm::vec2;

// The coordinates in the shape functions are written for this size and do not scale with it.
constexpr int IconSize = 64;

float Union(std::initializer_list<float> distances) {
    return std::min(distances);
}

// A clenched fist seen from the front: four knuckles over a palm block and a thumb.
float Fist(V q, V offset = {0, 0}) {
    // Subtracting the offset from the point moves the shape by plus the offset: with {10, -10} the
    // palm's centre goes from (30, 24) to (40, 14).
    const V p = q - offset;
    float d = SdfShape::Box(p, {30, 24}, {16, 12}, 5);
    for (int i = 0; i < 4; ++i) {
        // Centres lie at x = 17, 25.7, 34.4 and 43.1. Being 8.7 apart with a radius of 6,
        // neighbours overlap into one bumpy row.
        d = std::min(d, SdfShape::Circle(p, {17.0f + 8.7f * static_cast<float>(i), 39}, 6));
    }
    return std::min(d, SdfShape::Segment(p, {14, 28}, {28, 24}, 8));
}

// A fist at the end of a sideways swing, the swing's arc coming in from the upper left.
float Hook(V q) {
    const float ring = SdfShape::Ring(q, {30, 22}, 24, 4);
    // The two extra terms are half-planes that keep only x up to 24 and y from 26, which leaves
    // the ring's upper left piece.
    const float arc = std::max({ring, q.x - 24.0f, 26.0f - q.y});
    return std::min(Fist(q, {10, -10}), arc);
}

// A zig-zag bolt.
float Bolt(V q) {
    return SdfShape::Polygon(q, {{36, 60}, {16, 30}, {30, 30}, {24, 4}, {48, 38}, {34, 38}});
}

// A teardrop flame with an inner cut-out tongue.
float Flame(V q) {
    const float outer = std::min(SdfShape::Circle(q, {32, 22}, 16),
                                 SdfShape::Polygon(q, {{17, 26}, {32, 60}, {47, 26}}));
    const float inner = std::min(SdfShape::Circle(q, {32, 18}, 7),
                                 SdfShape::Polygon(q, {{26, 20}, {33, 38}, {39, 20}}));
    // Cutting comes after both unions, so the tongue is removed from the circle and the triangle
    // alike.
    return std::max(outer, -inner);
}

float Snowflake(V q) {
    // Larger than any distance on the canvas, so the first union replaces it.
    float d = 1e9f;
    for (int i = 0; i < 3; ++i) {
        // The point is moved to the centre and turned by 0, 60 and 120 degrees (1.0471976 is a
        // third of pi). Each stroke runs through the centre to both sides, so three passes draw
        // six arms.
        const V local = SdfShape::Rotate(q - V(32, 32), static_cast<float>(i) * 1.0471976f);
        d = Union({d, SdfShape::Segment(local, {0, -26}, {0, 26}, 5),
                   SdfShape::Segment(local, {0, 16}, {-8, 24}, 4),
                   SdfShape::Segment(local, {0, 16}, {8, 24}, 4),
                   SdfShape::Segment(local, {0, -16}, {-8, -24}, 4),
                   SdfShape::Segment(local, {0, -16}, {8, -24}, 4)});
    }
    return d;
}

// Stacked strokes narrowing downwards.
float Tornado(V q) {
    // The strokes are 44, 32, 22, 12 and 4 long from top to bottom, 11 apart in height.
    return Union(
        {SdfShape::Segment(q, {10, 54}, {54, 54}, 6), SdfShape::Segment(q, {16, 43}, {48, 43}, 6),
         SdfShape::Segment(q, {22, 32}, {44, 32}, 6), SdfShape::Segment(q, {26, 21}, {38, 21}, 6),
         SdfShape::Segment(q, {30, 10}, {34, 10}, 6)});
}

float Shield(V q) {
    const float outline =
        SdfShape::Polygon(q, {{10, 52}, {32, 58}, {54, 52}, {50, 24}, {32, 6}, {14, 24}});
    const float inner =
        SdfShape::Polygon(q, {{17, 47}, {32, 51}, {47, 47}, {44, 27}, {32, 14}, {20, 27}});
    // The cut leaves only a rim, and the bar is joined afterwards; joined before the cut, it would
    // be erased with the inside.
    return std::min(std::max(outline, -inner), SdfShape::Segment(q, {32, 18}, {32, 46}, 5));
}

float Beam(V q) {
    return Union({SdfShape::Circle(q, {14, 32}, 10), SdfShape::Box(q, {38, 32}, {20, 6}, 3),
                  SdfShape::Segment(q, {24, 44}, {56, 48}, 3),
                  SdfShape::Segment(q, {24, 20}, {56, 16}, 3)});
}

float Bomb(V q) {
    return Union({SdfShape::Circle(q, {28, 26}, 18), SdfShape::Box(q, {40, 42}, {5, 5}, 1),
                  SdfShape::Segment(q, {43, 46}, {50, 56}, 3), SdfShape::Circle(q, {52, 58}, 4)});
}

float Shuriken(V q) {
    float d = SdfShape::Polygon(q, SdfShape::Star({32, 32}, 29, 9));
    return std::max(d, -SdfShape::Circle(q, {32, 32}, 5));
}

// A dragon head in profile: snout, jaw, horn and an eye.
float Dragon(V q) {
    const float head =
        Union({SdfShape::Polygon(q, {{8, 36}, {30, 48}, {56, 38}, {56, 28}, {30, 30}}),
               SdfShape::Polygon(q, {{30, 28}, {54, 24}, {44, 14}, {26, 16}}),
               SdfShape::Polygon(q, {{36, 44}, {50, 60}, {46, 42}})});
    // The eye is a hole, so it has to be cut after the head's parts are joined, or another part
    // could fill it in.
    return std::max(head, -SdfShape::Circle(q, {40, 38}, 3.5f));
}

float Meteor(V q) {
    return Union({SdfShape::Circle(q, {40, 24}, 14), SdfShape::Segment(q, {30, 36}, {8, 58}, 7),
                  SdfShape::Segment(q, {40, 40}, {24, 58}, 5),
                  SdfShape::Segment(q, {24, 28}, {6, 42}, 5)});
}

// y0 is the shaft's lower end. With y0 = 6 the shaft runs from 6 to 32 and the head from 28 to 46,
// so they overlap by 4 and no gap shows.
float UpArrow(V q, float y0) {
    return std::min(SdfShape::Segment(q, {32, y0}, {32, y0 + 26}, 8),
                    SdfShape::Polygon(q, {{16, y0 + 22}, {32, y0 + 40}, {48, y0 + 22}}));
}

float Dodge(V q) {
    // The second term is negative only above y = 28, so just the upper half of the ring remains;
    // the triangle then caps its left end with an arrowhead pointing down.
    const float arc = std::max(SdfShape::Ring(q, {36, 28}, 18, 7), -(q.y - 28.0f));
    return std::min(arc, SdfShape::Polygon(q, {{8, 30}, {26, 30}, {17, 16}}));
}

float Teleport(V q) {
    return Union({SdfShape::Polygon(q, SdfShape::Star({24, 36}, 18, 6)),
                  SdfShape::Polygon(q, SdfShape::Star({48, 16}, 11, 4)),
                  SdfShape::Polygon(q, SdfShape::Star({50, 52}, 8, 3))});
}

float Slam(V q) {
    return Union({Fist(q, {0, 10}), SdfShape::Segment(q, {6, 8}, {58, 8}, 5),
                  SdfShape::Segment(q, {8, 18}, {2, 26}, 4),
                  SdfShape::Segment(q, {56, 18}, {62, 26}, 4)});
}

float Kick(V q) {
    // A boot: leg going down into a foot pointing right.
    return Union({SdfShape::Box(q, {24, 40}, {9, 18}, 4), SdfShape::Box(q, {34, 16}, {19, 8}, 6)});
}

float Knee(V q) {
    // Both strokes end at (34, 36), which makes the bend, and the ring is centred on that same
    // point.
    return Union({SdfShape::Segment(q, {14, 12}, {34, 36}, 12),
                  SdfShape::Segment(q, {34, 36}, {20, 58}, 12),
                  SdfShape::Ring(q, {34, 36}, 12, 3)});
}

float Headbutt(V q) {
    return Union({SdfShape::Circle(q, {26, 34}, 16), SdfShape::Segment(q, {44, 34}, {58, 34}, 4),
                  SdfShape::Segment(q, {44, 44}, {56, 52}, 4),
                  SdfShape::Segment(q, {44, 24}, {56, 16}, 4)});
}

float Palm(V q) {
    return Union(
        {SdfShape::Box(q, {30, 22}, {14, 14}, 6), SdfShape::Segment(q, {20, 32}, {20, 54}, 7),
         SdfShape::Segment(q, {28, 34}, {28, 58}, 7), SdfShape::Segment(q, {36, 34}, {36, 56}, 7),
         SdfShape::Segment(q, {43, 32}, {43, 50}, 6), SdfShape::Segment(q, {14, 20}, {6, 34}, 7)});
}

struct IconDefinition {
    const char* name;
    SdfShape::Sdf shape;
};

}  // namespace

int FightIcons::AddTo(Engine::SpriteAtlas& atlas) {
    // Fist and UpArrow are wrapped in lambdas because they take a second parameter, while the
    // table needs functions of the point alone.
    const std::vector<IconDefinition> icons = {
        {"icon_fist", [](V q) { return Fist(q); }},
        {"icon_hook", Hook},
        {"icon_kick", Kick},
        {"icon_uppercut",
         [](V q) {
             return std::min(Fist(q, {0, -8}), UpArrow(q, 34));
         }},
        {"icon_knee", Knee},
        {"icon_fire", Flame},
        {"icon_lightning", Bolt},
        {"icon_snowflake", Snowflake},
        {"icon_tornado", Tornado},
        {"icon_shield", Shield},
        {"icon_beam", Beam},
        {"icon_bomb", Bomb},
        {"icon_shuriken", Shuriken},
        {"icon_dragon", Dragon},
        {"icon_meteor", Meteor},
        {"icon_jump", [](V q) { return UpArrow(q, 6); }},
        {"icon_dodge", Dodge},
        {"icon_teleport", Teleport},
        {"icon_slam", Slam},
        {"icon_headbutt", Headbutt},
        {"icon_palm", Palm},
    };
    int added = 0;
    for (const IconDefinition& icon : icons) {
        // A fresh painter for each icon, because the atlas call below moves it away.
        Engine::SdfPainter painter(IconSize, IconSize);
        painter.Paint(icon.shape, Engine::Color::White());
        // A null result is not counted, so a return value below the table's 21 entries tells the
        // caller that some icons were not added.
        if (atlas.Add(icon.name, std::move(painter)) != nullptr) {
            ++added;
        }
    }
    return added;
}

}  // namespace Content
