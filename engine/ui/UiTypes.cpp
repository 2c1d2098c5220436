/*
 * Counts ids up from 1, because 0 means no texture.
 */
#include "engine/ui/UiTypes.h"

namespace Engine {

TextureHandle TextureHandle::Allocate() {
    static uint32_t next = 1;
    return TextureHandle{next++};
}

}  // namespace Engine
