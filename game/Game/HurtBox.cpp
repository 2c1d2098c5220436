/*
 * Routes a hit to its fighter's head or body reaction. `shield` is not checked here, so callers
 * must test it first.
 */
#include "game/Game/HurtBox.h"

#include "game/Game/Fighter.h"

namespace Game {

void HurtBox::Hurt(float damage, float knockBack, bool knockDown) {
    Fighter* owner = fighter.Get();
    if (owner == nullptr) {
        return;
    }
    if (head) {
        owner->HurtHead(damage, knockBack, knockDown);
    } else {
        owner->HurtBody(damage, knockBack, knockDown);
    }
}

}  // namespace Game
