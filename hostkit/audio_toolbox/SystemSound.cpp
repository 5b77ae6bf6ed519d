#include "hostkit/audio_toolbox/SystemSound.h"

#include <map>
#include <mutex>

namespace hostkit {

namespace {
std::mutex s_soundMutex;
std::map<SystemSoundID, long> s_soundCounts;
} // namespace

void AudioServicesPlaySystemSound(SystemSoundID sound)
{
    std::lock_guard<std::mutex> lock(s_soundMutex);
    ++s_soundCounts[sound];
}

long systemSoundPlayCount(SystemSoundID sound)
{
    std::lock_guard<std::mutex> lock(s_soundMutex);
    auto it = s_soundCounts.find(sound);
    return it == s_soundCounts.end() ? 0 : it->second;
}

} // namespace hostkit
