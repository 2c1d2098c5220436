/*
 * Maps an ad kind to fixed display text; None and a value outside the enumeration both end at the
 * last return.
 */
#include "engine/platform/pivra/AdKind.h"

namespace Engine::Pivra {

const char* AdKindName(AdKind kind) {
    switch (kind) {
        case AdKind::Interstitial:
            return "Interstitial";
        case AdKind::RewardedVideo:
            return "Rewarded video";
        case AdKind::Banner:
            return "Banner";
        case AdKind::None:
            break;
    }
    return "None";
}

}  // namespace Engine::Pivra
