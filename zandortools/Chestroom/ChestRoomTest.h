#pragma once

#include "engine/core/Component.h"

namespace ZandorTools::Chestroom {

// A developer's shortcut to the chest room's keys, reached through the debug inspector: one
// more key, or none at all.
class ChestRoomTest : public Engine::Component {
public:
    // One more key, as from a beaten key carrier (never more than the room needs).
    void ObtainKey();
    // No keys (stored at once).
    void CancelAllKeys();

protected:
    // Out of line on purpose: the class's virtual table, and with it the file that declares its
    // inspector marks, is then linked wherever the component is used.
    void Awake() override;
};

}  // namespace ZandorTools::Chestroom
