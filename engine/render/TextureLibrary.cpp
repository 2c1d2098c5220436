/*
 * Finds textures by name and turns UI handles back into the pictures they stand for. A name is
 * looked up in the stored list first and then among the built-in patterns, which are painted on
 * first request and found in the list from then on. The list holds unique_ptrs, so its growth
 * moves the pointers and not the textures. Render textures sit in a list of their own as raw
 * pointers, and an entry stays until Forget removes it.
 */
#include "engine/render/TextureLibrary.h"

#include <algorithm>

#include "engine/camera/RenderTexture.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/render/ProceduralTexture.h"
#include "engine/render/Texture.h"

namespace Engine {

namespace {

constexpr Color kLight{0.92f, 0.92f, 0.92f, 1.0f};
constexpr Color kDark{0.70f, 0.70f, 0.70f, 1.0f};

}  // namespace

// Defined here because destroying the unique_ptrs needs the complete Texture type, which the
// header only declares.
TextureLibrary::TextureLibrary() = default;
TextureLibrary::~TextureLibrary() = default;

TextureLibrary& TextureLibrary::Get() {
    return Application::Current().GetSystem<TextureLibrary>();
}

TextureLibrary* TextureLibrary::Find() {
    Application* app = Application::CurrentOrNull();
    return app != nullptr ? app->FindSystem<TextureLibrary>() : nullptr;
}

Texture* TextureLibrary::Find(std::string_view name) {
    for (const auto& texture : textures_) {
        if (texture->Name() == name) {
            return texture.get();
        }
    }
    // Reached only when the list has no such name, so a texture that code created earlier under a
    // built-in name takes the place of that pattern.
    return MakeBuiltIn(name);
}

Texture& TextureLibrary::Get(std::string_view name) {
    if (Texture* found = Find(name); found != nullptr) {
        return *found;
    }
    if (std::find(reportedMissing_.begin(), reportedMissing_.end(), name) ==
        reportedMissing_.end()) {
        reportedMissing_.emplace_back(name);
        Log::Warning("TextureLibrary: no texture named '" + std::string(name) + "'");
    }
    // Cannot be null: Find returns the stored "white" or makes it. If code has created or
    // repainted "white", a missing name shows that picture.
    return *Find("white");
}

Texture& TextureLibrary::Create(std::string name, int width, int height, Color fill) {
    for (const auto& texture : textures_) {
        if (texture->Name() == name) {
            Log::Warning("TextureLibrary: a texture named '" + name +
                         "' exists already; it is repainted");
            // Resizing in place keeps the object, its handle and its filter and wrap settings; the
            // size, the pixels and the version change.
            texture->Resize(width, height, fill);
            return *texture;
        }
    }
    textures_.push_back(std::make_unique<Texture>(std::move(name), width, height, fill));
    return *textures_.back();
}

Texture* TextureLibrary::MakeBuiltIn(std::string_view name) {
    if (name == "white") {
        return &Create("white", 1, 1);
    }
    if (name == "checker") {
        Texture& texture = Create("checker", 64, 64);
        ProceduralTexture::Checker(texture, 8, kLight, kDark);
        return &texture;
    }
    if (name == "grid") {
        Texture& texture = Create("grid", 128, 128);
        ProceduralTexture::Grid(texture, 8, kDark, kLight);
        return &texture;
    }
    if (name == "stripes") {
        Texture& texture = Create("stripes", 4, 64);
        ProceduralTexture::Stripes(texture, 8, kLight, kDark);
        return &texture;
    }
    if (name == "gradient") {
        Texture& texture = Create("gradient", 1, 64);
        // With Repeat, bilinear sampling at the top and bottom edges would blend the white row
        // with the grey one.
        texture.wrap = TextureWrap::Clamp;
        ProceduralTexture::VerticalGradient(texture, Color::White(), {0.5f, 0.5f, 0.5f, 1.0f});
        return &texture;
    }
    return nullptr;
}

TextureHandle TextureLibrary::Register(RenderTexture& renderTexture) {
    for (const auto& [handle, registered] : renderTextures_) {
        if (registered == &renderTexture) {
            return handle;
        }
    }
    const TextureHandle handle = TextureHandle::Allocate();
    renderTextures_.emplace_back(handle, &renderTexture);
    return handle;
}

void TextureLibrary::Forget(const RenderTexture& renderTexture) {
    // Matches by address and does nothing for a texture that was not registered. The old handle
    // then resolves to nullptr, and a later Register allocates another one.
    std::erase_if(renderTextures_,
                  [&](const auto& entry) { return entry.second == &renderTexture; });
}

const Texture* TextureLibrary::TextureFor(TextureHandle handle) const {
    if (handle.IsNone()) {
        return nullptr;
    }
    for (const auto& texture : textures_) {
        if (texture->Handle() == handle) {
            return texture.get();
        }
    }
    return nullptr;
}

RenderTexture* TextureLibrary::RenderTextureFor(TextureHandle handle) const {
    if (handle.IsNone()) {
        return nullptr;
    }
    for (const auto& [registered, renderTexture] : renderTextures_) {
        if (registered == handle) {
            return renderTexture;
        }
    }
    return nullptr;
}

}  // namespace Engine
