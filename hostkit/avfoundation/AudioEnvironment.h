#pragma once

#include <string>

namespace hostkit {

// What the sound library (OpenAL Soft) is told through the environment, apart from the library
// itself: this file needs none of its headers, so the program sets it before it loads anything
// (hostkit/foundation/ProcessEnvironment.h).

// Keeps the library's own error lines out of the output (idempotent): unless the environment
// chooses them already, the drivers tried are only those whose devices can be present (ALSA's only
// with a sound card, OSS's only with its device node) and the library's log is off. It sets
// environment variables, so only while the process has one thread: with more it changes nothing
// (setenv beside another thread's getenv is a crash). A program sets them at its start
// (setProcessEnvironment); later calls find them set.
void quietAudioLibrary();

// The folders where sound servers and their settings are looked for; tests point them elsewhere.
struct AudioServerPlaces {
    std::string sharedMemory = "/dev/shm";
    std::string systemPulseFolder = "/run/pulse";
    std::string pulseConfigFolder = "/etc/pulse";
    std::string pulseDaemon = "/usr/bin/pulseaudio";
};

// What quietAudioLibrary names in ALSOFT_DRIVERS: JACK only while a JACK server runs, PulseAudio
// only when its client can find or start a server, then the device drivers as above; kNoAudioDriver
// when none can work.
std::string audioDriversToTry(const AudioServerPlaces& places);
inline constexpr const char* kNoAudioDriver = "none";

} // namespace hostkit
