#pragma once

#include "engine/math/Color.h"

namespace Engine {
class Font;
struct Sprite;
}  // namespace Engine

namespace ZandorTools::Lumet {

// The look the inspector and all its agents share: colours, the font of every text, the watch
// button's two icons, and the scale of texts and cells. Owned by the inspector's canvas; the
// agents keep a pointer to it for as long as they live (they are its children).
struct Settings {
    // The active tab's button and the execute buttons.
    Engine::Color button{0.22f, 0.47f, 0.86f, 1.0f};
    // The watch button's back while its agent is watched.
    Engine::Color back{0.78f, 0.27f, 0.27f, 1.0f};
    // The watch button's back while its agent is docked.
    Engine::Color forward{0.30f, 0.33f, 0.40f, 1.0f};
    // The inactive tab's button.
    Engine::Color dark{0.16f, 0.17f, 0.21f, 1.0f};
    // The font of all texts; null: the engine's default font.
    const Engine::Font* basic = nullptr;
    // The watch button's icons: "watch" and "close".
    const Engine::Sprite* focus = nullptr;
    const Engine::Sprite* close = nullptr;
    // Scale of all texts and cells.
    float size = 0.75f;
    float headerFontSize = 21.0f;
    float parapgraphFontSize = 12.0f;

    // The header text size H and the paragraph size P.
    float H() const { return headerFontSize * size; }
    float P() const { return parapgraphFontSize * size; }
};

}  // namespace ZandorTools::Lumet
