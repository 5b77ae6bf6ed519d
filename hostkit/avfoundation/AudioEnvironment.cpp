#include "hostkit/avfoundation/AudioEnvironment.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

namespace hostkit {

namespace {

std::once_flag s_quietOnce;

// ALSA lists its cards here, one numbered line each; without a card it says "--- no soundcards ---"
// (or the file is missing), and opening ALSA's default device then prints the library's errors.
bool hasSoundCard()
{
    std::ifstream cards("/proc/asound/cards");
    std::string line;
    while (std::getline(cards, line)) {
        size_t first = line.find_first_not_of(' ');
        if (first != std::string::npos && std::isdigit(static_cast<unsigned char>(line[first]))) return true;
    }
    return false;
}

bool isSocket(const std::string& path)
{
    struct stat status {};
    return stat(path.c_str(), &status) == 0 && S_ISSOCK(status.st_mode);
}

// A JACK server listens on a socket in /dev/shm named after it ("jack_<server>_<uid>_0"); JACK1
// keeps its sockets in a folder "jack-<uid>". The client library's own "jack_db-<uid>" folder is no
// server, and OpenAL Soft starts none.
bool jackServerRunning(const std::string& sharedMemory)
{
    DIR* folder = opendir(sharedMemory.c_str());
    if (!folder) return false;
    const std::string jack1Folder = "jack-" + std::to_string(getuid());
    bool found = false;
    while (dirent* entry = readdir(folder)) {
        const std::string name = entry->d_name;
        if (name == jack1Folder || (name.rfind("jack_", 0) == 0 && isSocket(sharedMemory + "/" + name))) {
            found = true;
            break;
        }
    }
    closedir(folder);
    return found;
}

bool namesDefaultServer(const std::string& clientConfig)
{
    std::ifstream config(clientConfig);
    std::string line;
    while (std::getline(config, line)) {
        const size_t first = line.find_first_not_of(" \t");
        if (first != std::string::npos && line.compare(first, 14, "default-server") == 0) return true;
    }
    return false;
}

// Where PulseAudio's client looks for a server: PULSE_SERVER, a default-server in a client.conf,
// the X display's root window, the user's and the system's sockets; failing those it starts
// pulseaudio when that is installed.
bool pulseServerReachable(const AudioServerPlaces& places)
{
    auto set = [](const char* name) {
        const char* value = std::getenv(name);
        return value && *value;
    };
    if (set("PULSE_SERVER") || set("DISPLAY")) return true;
    std::vector<std::string> sockets = {places.systemPulseFolder + "/native"};
    if (set("PULSE_RUNTIME_PATH")) sockets.push_back(std::string(std::getenv("PULSE_RUNTIME_PATH")) + "/native");
    if (set("XDG_RUNTIME_DIR")) sockets.push_back(std::string(std::getenv("XDG_RUNTIME_DIR")) + "/pulse/native");
    for (const std::string& socket : sockets) {
        if (isSocket(socket)) return true;
    }
    std::vector<std::string> configs = {places.pulseConfigFolder + "/client.conf"};
    if (set("PULSE_CLIENTCONFIG")) configs.push_back(std::getenv("PULSE_CLIENTCONFIG"));
    if (set("HOME")) {
        configs.push_back(std::string(std::getenv("HOME")) + "/.config/pulse/client.conf");
        configs.push_back(std::string(std::getenv("HOME")) + "/.pulse/client.conf");
    }
    if (DIR* folder = opendir((places.pulseConfigFolder + "/client.conf.d").c_str())) {
        while (dirent* entry = readdir(folder)) {
            if (entry->d_name[0] != '.') configs.push_back(places.pulseConfigFolder + "/client.conf.d/" + entry->d_name);
        }
        closedir(folder);
    }
    for (const std::string& config : configs) {
        if (namesDefaultServer(config)) return true;
    }
    return access(places.pulseDaemon.c_str(), X_OK) == 0;
}

// Whether the process runs one thread: the count in /proc/self/stat, the 20th field, after the
// command name in parentheses (which may hold spaces and parentheses itself).
bool hasOneThread()
{
    std::ifstream file("/proc/self/stat");
    std::string stat;
    std::getline(file, stat);
    const size_t name = stat.rfind(')');
    if (name == std::string::npos) return false;
    std::istringstream fields(stat.substr(name + 1));
    std::string field;
    for (int i = 3; i <= 20 && fields >> field; ++i) {
        if (i == 20) return field == "1";
    }
    return false;
}

} // namespace

// OpenAL Soft's drivers in its own order. JACK and PulseAudio are named only when their server can
// be reached: looking for one that is not there loaded some twelve libraries and cost a start about
// a tenth of its time to first frame. The ALSA-based ones and OSS need the device itself. Neither null
// nor wave is named: with no device, a loopback device takes over. With nothing to name, the list
// names no driver the library has, since an empty one would stand for all of them.
std::string audioDriversToTry(const AudioServerPlaces& places)
{
    std::vector<std::string> drivers;
    if (jackServerRunning(places.sharedMemory)) drivers.push_back("jack");
    if (pulseServerReachable(places)) drivers.push_back("pulse");
    if (hasSoundCard()) drivers.insert(drivers.end(), {"alsa", "sndio", "port"});
    if (access("/dev/dsp", W_OK) == 0) drivers.push_back("oss");
    if (drivers.empty()) return kNoAudioDriver;
    std::string list;
    for (const std::string& driver : drivers) list += (list.empty() ? "" : ",") + driver;
    return list;
}

void quietAudioLibrary()
{
    std::call_once(s_quietOnce, [] {
        const bool drivers = std::getenv("ALSOFT_DRIVERS") != nullptr;
        const bool logLevel = std::getenv("ALSOFT_LOGLEVEL") != nullptr;
        if ((drivers && logLevel) || !hasOneThread()) return;
        if (!drivers) setenv("ALSOFT_DRIVERS", audioDriversToTry(AudioServerPlaces()).c_str(), 0);
        if (!logLevel) setenv("ALSOFT_LOGLEVEL", "0", 0);
    });
}

} // namespace hostkit
