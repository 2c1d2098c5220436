/*
 * Registers the item's render texture once and hands the resulting handle to each raw image that
 * still exists.
 */
#include "zandortools/Shop/UIRenderTexture.h"

#include "engine/render/TextureLibrary.h"
#include "engine/ui/RawImage.h"

namespace ZandorTools::Shop {

void UIRenderTexture::Init(IRenderTexture& target) {
    Engine::RenderTexture* picture = target.RenderTexture();
    // Without a picture the default handle is assigned too, so the images do not keep an earlier
    // texture.
    const Engine::TextureHandle handle = picture != nullptr
                                             ? Engine::TextureLibrary::Get().Register(*picture)
                                             : Engine::TextureHandle{};
    for (auto& image : images) {
        if (Engine::RawImage* raw = image.Get(); raw != nullptr) {
            raw->Texture(handle);
        }
    }
}

}  // namespace ZandorTools::Shop
