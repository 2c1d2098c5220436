// The cost of persisting progress: the game saves its whole record after every change, and
// the shop and chest room write key/value entries one at a time. Both include the flush to
// disk that makes each write crash-safe, which dominates; the serialisation alone is measured
// beside them for comparison.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "engine/storage/DataDirectory.h"
#include "engine/storage/JsonRecordWriter.h"
#include "engine/storage/KeyValueStore.h"
#include "game/Game/GameSaveData.h"

namespace {

// A scratch data directory for one benchmark, removed afterwards.
class ScratchDataDirectory {
public:
    ScratchDataDirectory() {
        const char* root = std::getenv("FIGHTER_TEST_TMP");
        std::string pattern =
            std::string(root != nullptr && *root != '\0' ? root : "/tmp") + "/fighter-bench-XXXXXX";
        std::filesystem::create_directories(std::filesystem::path(pattern).parent_path());
        if (::mkdtemp(pattern.data()) != nullptr) {
            path_ = pattern;
        }
        Engine::DataDirectory::Set(path_);
        Engine::KeyValueStore::Reload();
    }
    ~ScratchDataDirectory() {
        Engine::DataDirectory::Reset();
        Engine::KeyValueStore::Reload();
        std::error_code error;
        std::filesystem::remove_all(path_, error);
    }
    ScratchDataDirectory(const ScratchDataDirectory&) = delete;
    ScratchDataDirectory& operator=(const ScratchDataDirectory&) = delete;

    bool Valid() const { return !path_.empty(); }

private:
    std::filesystem::path path_;
};

// A player some fifty levels in: a few dozen list entries, every counter in use.
Game::GameSaveData PlayedRecord() {
    Game::GameSaveData save = Game::GameSaveData::Create(Game::GameSaveData::kSaveName);
    save.level = 57;
    for (int i = 0; i < 12; ++i) {
        save.purchasedStyle.push_back(i * 2);
    }
    for (int i = 0; i < 20; ++i) {
        save.fightingStyles.push_back(i);
    }
    for (int i = 0; i < 30; ++i) {
        save.powerUps.push_back(i % 7);
    }
    save.casino = true;
    save.currency = 48210;
    save.shopHatsCurrencyPurchaseCount = 4;
    save.shopShirtsCurrencyPurchaseCount = 3;
    save.shopPantsCurrencyPurchaseCount = 5;
    save.shopGlovesCurrencyPurchaseCount = 2;
    save.shopBeltsCurrencyPurchaseCount = 1;
    save.shopShoesCurrencyPurchaseCount = 6;
    save.appClosedTime = 63868012345.678901;
    return save;
}

void BM_GameSaveDataSave(benchmark::State& state) {
    ScratchDataDirectory scratch;
    if (!scratch.Valid()) {
        state.SkipWithError("no scratch directory");
        return;
    }
    Game::GameSaveData save = PlayedRecord();
    for (auto _ : state) {
        ++save.currency;
        benchmark::DoNotOptimize(save.Save());
    }
}
BENCHMARK(BM_GameSaveDataSave);

void BM_GameSaveDataToText(benchmark::State& state) {
    const Game::GameSaveData save = PlayedRecord();
    for (auto _ : state) {
        std::string text = Engine::JsonRecordWriter::ToText(save);
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_GameSaveDataToText);

void BM_KeyValueStoreSetInt(benchmark::State& state) {
    ScratchDataDirectory scratch;
    if (!scratch.Valid()) {
        state.SkipWithError("no scratch directory");
        return;
    }
    // A store holding what a shop with a few dozen items keeps.
    for (int i = 0; i < 40; ++i) {
        Engine::KeyValueStore::SetInt("item" + std::to_string(i) + "_remainingCost", 100 * i);
    }
    int value = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Engine::KeyValueStore::SetInt("CurrencyValue", ++value));
    }
}
BENCHMARK(BM_KeyValueStoreSetInt);

}  // namespace
