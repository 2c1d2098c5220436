#pragma once

#include "engine/math/Color.h"

namespace Engine {

class Texture;

// Painters of simple patterns, for textures made in code. Each one covers the whole texture at
// its current size, keeps its filter and wrap, and bumps its version once. Counts below 1 count
// as 1.
class ProceduralTexture {
public:
    ProceduralTexture() = delete;

    // `cellsAcross` squares per row (and as many rows as fit the same square size), starting
    // with `a` at the top-left.
    static void Checker(Texture& texture, int cellsAcross, Color a, Color b);
    // `count` equal bands alternating `a` and `b` from the top (horizontal bands), or from the
    // left with `vertical`.
    static void Stripes(Texture& texture, int count, Color a, Color b, bool vertical = false);
    // `top` at the top row to `bottom` at the bottom row, linearly.
    static void VerticalGradient(Texture& texture, Color top, Color bottom);
    // `cells` × `cells` squares of `fill` outlined by lines `lineFraction` of a cell wide
    // (default 0.06).
    static void Grid(Texture& texture, int cells, Color line, Color fill,
                     float lineFraction = 0.06f);
};

}  // namespace Engine
