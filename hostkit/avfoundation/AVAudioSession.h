#pragma once

#include <string>

namespace hostkit {

constexpr const char* AVAudioSessionCategoryAmbient = "AVAudioSessionCategoryAmbient";
constexpr const char* AVAudioSessionCategorySoloAmbient = "AVAudioSessionCategorySoloAmbient";
constexpr const char* AVAudioSessionCategoryPlayback = "AVAudioSessionCategoryPlayback";
constexpr const char* AVAudioSessionCategoryPlayAndRecord = "AVAudioSessionCategoryPlayAndRecord";
constexpr const char* AVAudioSessionInterruptionNotification = "AVAudioSessionInterruptionNotification";
// User-information key of the interruption notification; the value is an int.
constexpr const char* AVAudioSessionInterruptionTypeKey = "AVAudioSessionInterruptionTypeKey";
constexpr int AVAudioSessionInterruptionTypeBegan = 1;
constexpr int AVAudioSessionInterruptionTypeEnded = 0;

// The older delegate of the session, told when an interruption begins and ends.
class AVAudioSessionDelegate {
public:
    virtual ~AVAudioSessionDelegate() = default;
    virtual void beginInterruption() {}
    virtual void endInterruption() {}
};

// AVFoundation's shared audio session. Main thread only.
class AVAudioSession {
public:
    static AVAudioSession& sharedInstance();

    bool setCategory(const std::string& category);
    const std::string& category() const { return _category; }
    // Answers whether the change took effect; see failNextActivations.
    bool setActive(bool active);
    bool isActive() const { return _active; }
    bool isOtherAudioPlaying() const { return _otherAudioPlaying; }
    const std::string& route() const { return _route; }

    AVAudioSessionDelegate* delegate() const { return _delegate; }
    void setDelegate(AVAudioSessionDelegate* delegate) { _delegate = delegate; }

    // Simulation of what the system would do. An interruption calls the C interface's listener, the
    // delegate, pauses and tells every audio player, and posts AVAudioSessionInterruptionNotification,
    // in that order.
    void simulateInterruption(bool began);
    void setOtherAudioPlaying(bool playing) { _otherAudioPlaying = playing; }
    void setRoute(const std::string& route) { _route = route; }
    // The next `count` activations fail.
    void failNextActivations(int count) { _failingActivations = count; }
    int activationAttempts() const { return _activationAttempts; }
    // Back to a fresh session: no category, inactive, no listener, delegate or failures.
    void resetForTesting();

private:
    AVAudioSession() = default;

    std::string _category;
    std::string _route = "Speaker";
    bool _active = false;
    bool _otherAudioPlaying = false;
    int _failingActivations = 0;
    int _activationAttempts = 0;
    AVAudioSessionDelegate* _delegate = nullptr;
};

} // namespace hostkit
