/*
 * Draws one quad with the chosen texture part and colour.
 */
#include "engine/ui/RawImage.h"

namespace Engine {

void RawImage::PopulateDraw(UiDrawBuilder& builder) const {
    builder.AddQuad(builder.Context().rect, uvRect_, DrawColor(), texture_);
}

}  // namespace Engine
