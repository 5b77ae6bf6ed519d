#pragma once

#include <cstdint>

#include "hostkit/audio_toolbox/AudioFile.h"

namespace hostkit {

// Audio Toolbox's C audio-session interface. There is one session per process; AVAudioSession
// (hostkit/avfoundation) is another face of the same session. Nothing on Linux interrupts it: tests
// drive interruptions, other audio and the route through AVAudioSession's simulation calls.
using AudioSessionPropertyID = uint32_t;
using AudioSessionInterruptionListener = void (*)(void* clientData, uint32_t interruptionState);

constexpr uint32_t kAudioSessionBeginInterruption = 1;
constexpr uint32_t kAudioSessionEndInterruption = 0;
constexpr OSStatus kAudioSessionAlreadyInitialized = 0x696e6974; // 'init'
constexpr OSStatus kAudioSessionNotInitialized = 0x21696e69;     // '!ini'
constexpr OSStatus kAudioSessionUnsupportedPropertyError = 0x70747923; // 'pty#'
constexpr OSStatus kAudioSessionBadPropertySizeError = 0x2173697a;     // '!siz'
constexpr OSStatus kAudioSessionNotActiveError = 0x21616374;           // '!act'

constexpr AudioSessionPropertyID kAudioSessionProperty_OtherAudioIsPlaying = 0x6f746872; // 'othr'
// The route is handed out as a C string owned by the session (null when there is none).
constexpr AudioSessionPropertyID kAudioSessionProperty_AudioRoute = 0x726f7574; // 'rout'

OSStatus AudioSessionInitialize(void* runLoop, const char* runLoopMode, AudioSessionInterruptionListener listener,
                                void* clientData);
OSStatus AudioSessionSetActive(bool active);
OSStatus AudioSessionGetProperty(AudioSessionPropertyID id, uint32_t* ioSize, void* outData);

// Calls the listener given to AudioSessionInitialize, when there is one (the simulated interruptions
// use it). Forgets the listener on reset.
void audioSessionCallListener(uint32_t interruptionState);
void audioSessionResetListener();

} // namespace hostkit
