/*
 * Drives the remote-config component against a recording analytics client and checks what a
 * delivery does to registered variables. The fixture registers two namespace-scope ints and one
 * update operation; a test then creates the component, initializes it, hands the client a JSON
 * payload and steps a frame. After that frame the ints hold the parsed values, the operation has
 * run, and events and log lines are compared as exact ordered lists. The ints and counters outlive
 * a single test, so the fixture constructor puts them back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Platform.h"
#include "engine/platform/RecordingAnalyticsClient.h"
#include "tests/support/EngineTest.h"
#include "zandortools/EasyRemoteConfigs/EasyRemoteConfig.h"
#include "zandortools/EasyRemoteConfigs/RemoteConfigRegistry.h"

namespace {

using ZandorTools::EasyRemoteConfigs::EasyRemoteConfig;
using ZandorTools::EasyRemoteConfigs::RemoteConfig;
using ZandorTools::EasyRemoteConfigs::RemoteConfigRegistry;

// Class-wide tuning values standing in for the game's.
int firstLevelBeforeInter = 4;
// A negative value means no delay: PassInterstitialDelayOn skips it, while 0 would be passed on as
// a real delay.
int interEvery = -1;
int interstitialDelayPassedOn = -1;
// Goes up even when the delay is negative and nothing is passed on, so it counts calls and not
// accepted values.
int updateRuns = 0;

// Passes the delay on as the advertisement wrapper does: only a value of 0 or more counts.
void PassInterstitialDelayOn() {
    ++updateRuns;
    if (interEvery >= 0) {
        interstitialDelayPassedOn = interEvery;
    }
}

class EasyRemoteConfigTest : public Testing::EngineTest {
protected:
    EasyRemoteConfigTest()
        : analytics(Engine::Platform::Install<Engine::RecordingAnalyticsClient>()) {
        // Reset before registering, because a value written by one test's delivery would otherwise
        // be the starting value of the next.
        firstLevelBeforeInter = 4;
        interEvery = -1;
        interstitialDelayPassedOn = -1;
        updateRuns = 0;
        // The registration order is the order of remoteConfigs, of the design events and of the
        // log lines, so InterStartAt is entry 0 and InterEvery entry 1. The address is handed
        // over, so a delivered value lands in the variable itself.
        RemoteConfigRegistry::RegisterField(
            "InterStartAt", "Minimal level before first interstitial", &firstLevelBeforeInter);
        RemoteConfigRegistry::RegisterField("InterEvery", "Minimal time before interstitial",
                                            &interEvery);
        RemoteConfigRegistry::RegisterUpdateOperation(&PassInterstitialDelayOn);
    }

    // Leaves Initialize to the test, which can first set fields such as forceDebug or change a
    // registered variable.
    EasyRemoteConfig& Create() {
        return Engine::SceneObject::Create("EasyRemoteConfig").AddComponent<EasyRemoteConfig>();
    }

    // Empties the recorder after copying it, so a second call returns only what was sent since the
    // first.
    std::vector<std::string> Sent() {
        std::vector<std::string> sent = analytics.Descriptions();
        analytics.Clear();
        return sent;
    }

    Engine::RecordingAnalyticsClient& analytics;
};

TEST_F(EasyRemoteConfigTest, AReceivedValueIsWrittenReportedAndTheUpdateOperationsRun) {
    EasyRemoteConfig& remote = Create();
    Engine::LogCapture log;
    remote.Initialize();
    EXPECT_EQ(log.Messages(),
              std::vector<std::string>{"[EasyRemoteConfig] Initialize on AnalyticsClient with 2 "
                                       "remote configs"});
    EXPECT_EQ(updateRuns, 0) << "nothing runs before the service delivers";

    // The value arrives as the JSON string "45" and is parsed into the int 45; a bare JSON number
    // works too, as a later test shows.
    ASSERT_TRUE(analytics.DeliverRemoteConfigs(
        R"({"values": {"InterEvery": "45"},
            "abTesting": {"id": "pacing", "variant": "fast"}})"));
    // Drops what was logged up to here, so the exact list below holds just the lines of the frame
    // that processes the delivery.
    log.Clear();
    Frames(1);

    EXPECT_EQ(interEvery, 45);
    EXPECT_EQ(firstLevelBeforeInter, 4) << "a key the service does not serve keeps its value";
    EXPECT_EQ(updateRuns, 1);
    EXPECT_EQ(interstitialDelayPassedOn, 45);
    EXPECT_TRUE(remote.isRemoteConfigFetched);
    // InterStartAt was not in the payload and is still reported, with the value in use. The last
    // entry joins the id and variant of the abTesting block.
    EXPECT_EQ(Sent(), (std::vector<std::string>{"EasyRemoteConfig:RemoteConfigs:InterStartAt:4",
                                                "EasyRemoteConfig:RemoteConfigs:InterEvery:45",
                                                "EasyRemoteConfig:ABTesting:pacing:fast"}));
    EXPECT_EQ(log.Messages(), (std::vector<std::string>{"[EasyRemoteConfig] Remote configs fetched",
                                                        "[EasyRemoteConfig] InterStartAt -> 4",
                                                        "[EasyRemoteConfig] InterEvery -> 45"}));
}

TEST_F(EasyRemoteConfigTest, AValueThatDoesNotParseKeepsTheFieldAndIsReportedAsRejected) {
    EasyRemoteConfig& remote = Create();
    remote.Initialize();
    // InterStartAt is registered as an int, so "abc" cannot be converted; the field must stay at 4
    // and not fall to 0.
    ASSERT_TRUE(analytics.DeliverRemoteConfigs(R"({"values": {"InterStartAt": "abc"}})"));
    Engine::LogCapture log;
    Frames(1);

    // The value in use is the one logged and sent; the rejected one is named as rejected.
    EXPECT_EQ(firstLevelBeforeInter, 4);
    EXPECT_EQ(remote.remoteConfigs.at(0).Value(), "4");
    // The rejection is sent ahead of the values in use. The payload has no abTesting block, so the
    // id and variant in the last event are both blank.
    EXPECT_EQ(Sent(),
              (std::vector<std::string>{"EasyRemoteConfig:RejectedRemoteConfigs:InterStartAt:abc",
                                        "EasyRemoteConfig:RemoteConfigs:InterStartAt:4",
                                        "EasyRemoteConfig:RemoteConfigs:InterEvery:-1",
                                        "EasyRemoteConfig:ABTesting::"}));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning,
                             "[EasyRemoteConfig] InterStartAt: the remote value \"abc\" is not a "
                             "valid Int; 4 stays in use"));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Info, "[EasyRemoteConfig] InterStartAt -> 4"));
    EXPECT_FALSE(log.Contains(Engine::LogLevel::Info, "[EasyRemoteConfig] InterStartAt -> abc"));
}

TEST_F(EasyRemoteConfigTest, EveryLaterUpdateWritesAgainAndRunsTheOperationsAgain) {
    EasyRemoteConfig& remote = Create();
    remote.Initialize();
    remote.Initialize();  // one subscription however often
    int fetchedCallbacks = 0;
    remote.WhenRemoteConfigFetched([&fetchedCallbacks] { ++fetchedCallbacks; });

    ASSERT_TRUE(analytics.DeliverRemoteConfigs(R"({"values": {"InterEvery": 30}})"));
    Frames(1);
    ASSERT_TRUE(analytics.DeliverRemoteConfigs(R"({"values": {"InterEvery": 60}})"));
    Frames(1);

    EXPECT_EQ(interEvery, 60);
    // Two deliveries give two runs. Had the second Initialize subscribed again, the count would be
    // 4.
    EXPECT_EQ(updateRuns, 2);
    EXPECT_EQ(fetchedCallbacks, 1) << "waiting callbacks run once, at the first fetch";
    EXPECT_TRUE(remote.whenRemoteConfigFetched.empty());
}

TEST_F(EasyRemoteConfigTest, WhenFetchedAfterTheFirstFetchRunsAtOnce) {
    EasyRemoteConfig& remote = Create();
    remote.Initialize();
    bool ranEarly = false;
    remote.WhenRemoteConfigFetched([&ranEarly] { ranEarly = true; });
    EXPECT_FALSE(ranEarly);
    // An empty object changes no value but still counts as a fetch, which is what releases the
    // waiting callbacks.
    ASSERT_TRUE(analytics.DeliverRemoteConfigs("{}"));
    Frames(1);
    EXPECT_TRUE(ranEarly);

    bool ranLate = false;
    remote.WhenRemoteConfigFetched([&ranLate] { ranLate = true; });
    EXPECT_TRUE(ranLate) << "no frame needed once fetched";
}

TEST_F(EasyRemoteConfigTest, AServiceReadyBeforeInitializeIsReadAtOnce) {
    ASSERT_TRUE(analytics.DeliverRemoteConfigs(R"({"values": {"InterStartAt": 7}})"));
    // Lets the client finish its delivery before the component exists. No frame follows
    // Initialize, so the value 7 can only have been read inside that call.
    Frames(1);
    EasyRemoteConfig& remote = Create();
    remote.Initialize();
    EXPECT_EQ(firstLevelBeforeInter, 7);
    EXPECT_TRUE(remote.isRemoteConfigFetched);
}

TEST_F(EasyRemoteConfigTest, AServiceThatNeverDeliversLeavesTheBuildValues) {
    EasyRemoteConfig& remote = Create();
    // The test does not call Initialize itself; the two entries found after the frames show that
    // the component's start did it.
    remote.initializeAtStart = true;
    bool ran = false;
    remote.WhenRemoteConfigFetched([&ran] { ran = true; });
    // Many frames without a delivery, so a fetch reported merely because time passed would show up
    // here.
    Frames(30);
    EXPECT_EQ(remote.remoteConfigs.size(), 2U) << "initialised at start";
    EXPECT_FALSE(remote.isRemoteConfigFetched);
    EXPECT_FALSE(ran);
    EXPECT_EQ(interEvery, -1);
    EXPECT_EQ(updateRuns, 0);
    EXPECT_TRUE(Sent().empty());
}

TEST_F(EasyRemoteConfigTest, ForceDebugAppliesTheDebugEntriesAndFetchesAtOnce) {
    EasyRemoteConfig& remote = Create();
    remote.forceDebug = true;
    // InterEvery matches a registered key and is applied. "Unknown" matches none and leaves no
    // trace in the log lines below, while InterStartAt has no debug entry and keeps 4.
    remote.debugRemoteConfigs = {RemoteConfig::Debug("InterEvery", "12"),
                                 RemoteConfig::Debug("Unknown", "3")};
    // The service is ready too, and must not be read.
    ASSERT_TRUE(analytics.DeliverRemoteConfigs(R"({"values": {"InterEvery": 99}})"));
    // Makes the service's 99 available before Initialize, so a wrong read would overwrite the
    // debug value 12 at once.
    Frames(1);
    Engine::LogCapture log;
    remote.Initialize();

    EXPECT_EQ(interEvery, 12);
    EXPECT_EQ(firstLevelBeforeInter, 4);
    EXPECT_EQ(interstitialDelayPassedOn, 12);
    EXPECT_TRUE(remote.isRemoteConfigFetched);
    EXPECT_EQ(log.Messages(),
              (std::vector<std::string>{
                  "[EasyRemoteConfig] Initialize on DEBUG with 2 remote configs",
                  "[EasyRemoteConfig] Remote configs fetched",
                  "[EasyRemoteConfig] InterStartAt -> 4", "[EasyRemoteConfig] InterEvery -> 12"}));
    EXPECT_TRUE(Sent().empty()) << "the debug path sends no design events";
    // Gives a subscription, had there been one, time to bring in the 99.
    Frames(2);
    EXPECT_EQ(interEvery, 12) << "not subscribed to the service";
}

TEST_F(EasyRemoteConfigTest, RegisteredValuesAreCopiedInOrderWithTheirCurrentText) {
    EasyRemoteConfig& remote = Create();
    // Set after the fixture registered the field, so the text "6" below shows that the value is
    // read at Initialize and not at registration.
    firstLevelBeforeInter = 6;
    remote.Initialize();
    ASSERT_EQ(remote.remoteConfigs.size(), 2U);
    EXPECT_EQ(remote.remoteConfigs[0].Key(), "InterStartAt");
    EXPECT_EQ(remote.remoteConfigs[0].Description(), "Minimal level before first interstitial");
    EXPECT_EQ(remote.remoteConfigs[0].Value(), "6");
    EXPECT_EQ(remote.remoteConfigs[1].Key(), "InterEvery");
    EXPECT_EQ(remote.remoteConfigs[1].Value(), "-1");
    ASSERT_EQ(remote.onRemoteConfigsUpdateds.size(), 1U);
}

TEST_F(EasyRemoteConfigTest, TheSameFieldOrOperationRegisteredTwiceIsKeptOnce) {
    Engine::LogCapture log;
    // The key is new but the address is already registered under InterEvery. The address decides,
    // so the entry is dropped with a warning.
    RemoteConfigRegistry::RegisterField("Again", "", &interEvery);
    RemoteConfigRegistry::RegisterUpdateOperation(&PassInterstitialDelayOn);
    // The cast gives the null pointer the type of an int field. A null address is refused with the
    // one error, while the two repeats above make up the two warnings.
    RemoteConfigRegistry::RegisterField("Null", "", static_cast<int*>(nullptr));
    EXPECT_EQ(RemoteConfigRegistry::Fields().size(), 2U);
    EXPECT_EQ(RemoteConfigRegistry::UpdateOperations().size(), 1U);
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 2U);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1U);
}

}  // namespace
