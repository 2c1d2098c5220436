#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/math/Color.h"
#include "engine/ui/UiTypes.h"

namespace Engine {

class RenderTexture;
class Texture;

// The textures of the running Application, by name: built-in patterns made on first request and
// textures that code creates (skins, tinted patterns). It also resolves the texture handles
// that UI raw images carry into the textures or render textures behind them, for the renderer.
//
// Built-in names (light greys meant to be tinted by a material colour): "white", "checker"
// (8 × 8 squares), "grid" (8 × 8 outlined cells), "stripes" (8 horizontal bands), "gradient"
// (white at the top to mid grey at the bottom).
//
// Lifetime: textures live as long as the Application (pointers to them stay valid); render
// textures are not owned, and must outlive their registration or be forgotten first.
class TextureLibrary final : public EngineSystem {
public:
    TextureLibrary();
    ~TextureLibrary() override;
    TextureLibrary(const TextureLibrary&) = delete;
    TextureLibrary& operator=(const TextureLibrary&) = delete;

    // The library of the running Application, created on first use.
    static TextureLibrary& Get();
    // The same, or nullptr without an Application or before first use.
    static TextureLibrary* Find();

    // The texture of that name (a built-in one is made now), or nullptr without logging.
    Texture* Find(std::string_view name);
    // The same; a miss logs the warning "TextureLibrary: no texture named '<name>'" once per
    // name and answers the "white" texture.
    Texture& Get(std::string_view name);
    // A new texture of `width` × `height` pixels of `fill`. A name already taken keeps its
    // texture (pointers to it stay valid), resized and filled as asked, with a warning.
    Texture& Create(std::string name, int width, int height, Color fill = Color::White());

    // A handle that UI raw images can show the render texture with (the same one on every call
    // for the same texture).
    TextureHandle Register(RenderTexture& renderTexture);
    void Forget(const RenderTexture& renderTexture);

    // What a handle names: a texture of this library, a registered render texture, or neither
    // (both nullptr). Atlas pages are the UI's own and are not resolved here.
    const Texture* TextureFor(TextureHandle handle) const;
    RenderTexture* RenderTextureFor(TextureHandle handle) const;

    size_t Count() const { return textures_.size(); }

private:
    Texture* MakeBuiltIn(std::string_view name);

    std::vector<std::unique_ptr<Texture>> textures_;
    std::vector<std::pair<TextureHandle, RenderTexture*>> renderTextures_;
    std::vector<std::string> reportedMissing_;
};

}  // namespace Engine
