/*
 * Debug shortcuts that change the held keys through ChestroomManager, with marks that list both
 * methods by name.
 */
#include "zandortools/Chestroom/ChestRoomTest.h"

#include "engine/core/Log.h"
#include "zandortools/Chestroom/ChestroomManager.h"
#include "zandortools/Lumet/LumetMembers.h"

namespace ZandorTools::Chestroom {

void ChestRoomTest::Awake() {}

void ChestRoomTest::ObtainKey() {
    ChestroomManager* manager = ChestroomManager::Instance();
    if (manager == nullptr) {
        Engine::Log::Warning("ChestRoomTest: no chest room in the scene, no key given");
        return;
    }
    manager->PlayerObtainedKey();
}

void ChestRoomTest::CancelAllKeys() {
    // The static setter needs no manager in the scene and, unlike the manager's own CancelAllKeys,
    // raises no keysChangedEvent.
    ChestroomManager::NbKeys(0);
}

namespace {

const Lumet::LumetMarks<ChestRoomTest> lumetMarks([](auto& marks) {
    marks.Method("ObtainKey", &ChestRoomTest::ObtainKey);
    marks.Method("CancelAllKeys", &ChestRoomTest::CancelAllKeys);
});

}  // namespace

}  // namespace ZandorTools::Chestroom
