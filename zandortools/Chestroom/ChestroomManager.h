#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace ZandorTools::Chestroom {

// The chest room's rules: the keys the player holds (kept in the key/value store under
// "ChestroomNbKeys", read once on first use and written back on every change) and the keys it
// takes to open the room. The component registers itself as the class-wide instance when it is
// created.
class ChestroomManager : public Engine::Component {
public:
    static constexpr const char* NbKeysKey = "ChestroomNbKeys";

    // Keys needed to open the room; also the cap on held keys. Set in the scene.
    int nbRequiredKeys = 3;

    static ChestroomManager* Instance() { return instance_.Get(); }

    // Keys held. Reading loads the stored count the first time; writing stores it at once.
    static int NbKeys();
    static void NbKeys(int value);

    // A key won from a key carrier: one more key, never more than nbRequiredKeys.
    void PlayerObtainedKey();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static inline Engine::Ref<ChestroomManager> instance_;
    // -1: not read from storage yet.
    static int& StoredKeys();
};

}  // namespace ZandorTools::Chestroom
