#include "hostkit/avfoundation/AVAudioSession.h"

#include "hostkit/audio_toolbox/AudioSession.h"
#include "hostkit/avfoundation/AVAudioPlayer.h"
#include "hostkit/foundation/NotificationCenter.h"

namespace hostkit {

AVAudioSession& AVAudioSession::sharedInstance()
{
    static AVAudioSession session;
    return session;
}

bool AVAudioSession::setCategory(const std::string& category)
{
    _category = category;
    return true;
}

bool AVAudioSession::setActive(bool active)
{
    ++_activationAttempts;
    if (active && _failingActivations > 0) {
        --_failingActivations;
        return false;
    }
    _active = active;
    return true;
}

void AVAudioSession::simulateInterruption(bool began)
{
    audioSessionCallListener(began ? kAudioSessionBeginInterruption : kAudioSessionEndInterruption);
    if (began) _active = false;
    if (_delegate) {
        if (began) _delegate->beginInterruption();
        else _delegate->endInterruption();
    }
    AVAudioPlayer::interruptAll(began);
    Notification notification;
    notification.name = AVAudioSessionInterruptionNotification;
    notification.object = this;
    notification.userInfo[AVAudioSessionInterruptionTypeKey] =
        began ? AVAudioSessionInterruptionTypeBegan : AVAudioSessionInterruptionTypeEnded;
    NotificationCenter::defaultCenter().post(notification);
}

void AVAudioSession::resetForTesting()
{
    _category.clear();
    _route = "Speaker";
    _active = false;
    _otherAudioPlaying = false;
    _failingActivations = 0;
    _activationAttempts = 0;
    _delegate = nullptr;
    audioSessionResetListener();
}

} // namespace hostkit
