/*
 * Provides the fixture that the sound manager tests share. A test first creates its sounds, which
 * are handed to the app's assets, then builds a manager with a single "SFX" channel around
 * pointers to them, and finally uses the static lookups to find a player by its name or by the
 * sound it holds.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Objects.h"
#include "tests/support/EngineTest.h"
#include "zandortools/AudioManager/AudioData.h"
#include "zandortools/AudioManager/AudioLibrary.h"
#include "zandortools/AudioManager/AudioManager.h"
#include "zandortools/AudioManager/AudioObject.h"

namespace AudioManagerTesting {

using ZandorTools::AudioManager::AudioData;
using ZandorTools::AudioManager::AudioLibrary;
using ZandorTools::AudioManager::AudioObject;
using Manager = ZandorTools::AudioManager::AudioManager;

// Sounds made in code (silent clips of a known length) and a manager built around them.
class AudioManagerTest : public Testing::EngineTest {
protected:
    static AudioData::Clip MakeClip(const std::string& name, float seconds) {
        constexpr int kRate = 1000;  // timing is all these tests hear
        // The length is seconds times rate: 2.0 s gives 2000 zero samples, which last two seconds
        // at this rate.
        return std::make_shared<const Engine::AudioClip>(
            name, std::vector<float>(static_cast<size_t>(seconds * kRate), 0.0f), kRate);
    }

    // The app's assets own the sound; the caller gets a reference and must not delete it.
    AudioData& Sound(const std::string& name, float seconds = 1.0f) {
        auto sound = std::make_unique<AudioData>(name);
        sound->audioClip = MakeClip(name, seconds);
        // Called by hand once the clip is set, while the sound is still held here.
        sound->OnEnable();
        return app.Assets().Add(std::move(sound));
    }

    AudioData& MultiSound(const std::string& name, int clips,
                          ZandorTools::AudioManager::ShuffleModes mode) {
        auto sound = std::make_unique<AudioData>(name);
        // Makes the sound choose from its clip list by shuffle mode; the single clip stays unset.
        sound->multi = true;
        sound->shuffleMode = mode;
        // A count of 0 is allowed and gives a sound with an empty list.
        for (int i = 0; i < clips; ++i) {
            sound->audioClips.push_back(MakeClip(name + " " + std::to_string(i + 1), 1.0f));
        }
        sound->OnEnable();
        return app.Assets().Add(std::move(sound));
    }

    // Takes plain pointers, so the sounds must outlive the manager's use of them.
    Manager& MakeManager(std::vector<AudioData*> sounds, int players = 3,
                         bool canOverride = false) {
        std::vector<Manager::ChannelData> channels(1);
        channels[0].name = "SFX";
        channels[0].maxAudioSources = players;
        channels[0].canOverride = canOverride;
        channels[0].audioDataList = std::move(sounds);
        Manager* manager = AudioLibrary::CreateManager(std::move(channels));
        // ASSERT_NE is no option here, because it can only be used in functions that return void.
        EXPECT_NE(manager, nullptr);
        return *manager;
    }

    // The pooled player whose object is called `name` ("SFX_2").
    static AudioObject* Player(const Manager& manager, const std::string& name) {
        for (const auto& entry : manager.AllAudioObjects()) {
            // Get returns null for a player that has been destroyed, so such entries are skipped.
            if (AudioObject* player = entry.Get(); player != nullptr && player->Name() == name) {
                return player;
            }
        }
        return nullptr;
    }

    // The name of the player that holds `sound`, in pool order.
    static std::string HolderOf(const Manager& manager, const AudioData& sound) {
        // If several players hold the same sound, the first in the list is named.
        for (const auto& entry : manager.AllAudioObjects()) {
            if (AudioObject* player = entry.Get();
                player != nullptr && player->currentAudioData == &sound) {
                return player->Name();
            }
        }
        // Stands for "held by no player", which tests compare against directly.
        return "";
    }
};

}  // namespace AudioManagerTesting
