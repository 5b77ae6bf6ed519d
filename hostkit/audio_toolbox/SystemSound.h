#pragma once

#include <cstdint>

namespace hostkit {

using SystemSoundID = uint32_t;
constexpr SystemSoundID kSystemSoundID_Vibrate = 4095;

// Audio Toolbox's system sounds. There is no vibration motor: playing a sound is counted, so that
// tests can see it was asked for.
void AudioServicesPlaySystemSound(SystemSoundID sound);
long systemSoundPlayCount(SystemSoundID sound);

} // namespace hostkit
