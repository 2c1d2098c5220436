#pragma once

namespace Engine::Pivra {

// Every knob of the desktop publisher SDK in one place. The defaults give a friendly desktop
// session (ads load in a few seconds and always play); tests script them, e.g. fill 1, load
// delay 0.5 s, failure rate 0. All times are real (unscaled) seconds of the engine clock.
struct PublisherSdkSettings {
    // Probability in [0, 1] that one load attempt of that kind succeeds. A failed attempt is
    // retried after another load delay, so fill 0 means "never available".
    float interstitialFill = 1.0f;
    float rewardedFill = 1.0f;
    float bannerFill = 1.0f;

    // Seconds from a load attempt to its result. The SDK starts loading when it is created and
    // again after every show, so an ad is never available right after one was shown.
    float loadDelaySeconds = 3.0f;

    // Length of the countdown of a shown interstitial or rewarded video, seconds.
    float interstitialLengthSeconds = 5.0f;
    float rewardedLengthSeconds = 15.0f;
    // Part of the interstitial countdown, in [0, 1], after which its close button works
    // (1: only once the countdown has ended).
    float interstitialClosableAfter = 1.0f;

    // Probability in [0, 1] that a show fails before anything is displayed; the completion
    // callback then reports false on a later frame.
    float showFailureRate = 0.0f;

    // Minimum real seconds between the end of an interstitial and the start of the next; an
    // interstitial asked for sooner is not shown and its callback reports false. 0: no limit.
    // SetInterstitialDelay overrides it.
    int interstitialMinimumDelaySeconds = 0;

    // Whether ShowBanner displays a strip at all (false: banner requests are ignored).
    bool bannerEnabled = true;
};

}  // namespace Engine::Pivra
