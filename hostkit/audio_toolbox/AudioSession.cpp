#include "hostkit/audio_toolbox/AudioSession.h"

#include <cstring>

#include "hostkit/avfoundation/AVAudioSession.h"

namespace hostkit {

namespace {
AudioSessionInterruptionListener s_listener = nullptr;
void* s_listenerData = nullptr;
bool s_initialized = false;
} // namespace

OSStatus AudioSessionInitialize(void*, const char*, AudioSessionInterruptionListener listener, void* clientData)
{
    if (s_initialized) return kAudioSessionAlreadyInitialized;
    s_initialized = true;
    s_listener = listener;
    s_listenerData = clientData;
    return noErr;
}

OSStatus AudioSessionSetActive(bool active)
{
    return AVAudioSession::sharedInstance().setActive(active) ? noErr : kAudioSessionNotActiveError;
}

OSStatus AudioSessionGetProperty(AudioSessionPropertyID id, uint32_t* ioSize, void* outData)
{
    if (!ioSize || !outData) return kAudioSessionBadPropertySizeError;
    AVAudioSession& session = AVAudioSession::sharedInstance();
    if (id == kAudioSessionProperty_OtherAudioIsPlaying) {
        if (*ioSize < sizeof(uint32_t)) return kAudioSessionBadPropertySizeError;
        uint32_t playing = session.isOtherAudioPlaying() ? 1 : 0;
        std::memcpy(outData, &playing, sizeof(playing));
        *ioSize = sizeof(playing);
        return noErr;
    }
    if (id == kAudioSessionProperty_AudioRoute) {
        if (*ioSize < sizeof(const char*)) return kAudioSessionBadPropertySizeError;
        const char* route = session.route().empty() ? nullptr : session.route().c_str();
        std::memcpy(outData, &route, sizeof(route));
        *ioSize = sizeof(route);
        return noErr;
    }
    return kAudioSessionUnsupportedPropertyError;
}

void audioSessionCallListener(uint32_t interruptionState)
{
    if (s_listener) s_listener(s_listenerData, interruptionState);
}

void audioSessionResetListener()
{
    s_listener = nullptr;
    s_listenerData = nullptr;
    s_initialized = false;
}

} // namespace hostkit
