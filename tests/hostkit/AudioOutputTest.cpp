#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "hostkit/avfoundation/AudioOutput.h"
#include "tests/support/ScratchFolder.h"

namespace {

// A UNIX socket bound at `path`, as a sound server leaves one; closed, the name stays. Bound from
// its folder: a socket's address holds little more than a hundred bytes, and scratch paths are long.
bool makeSocket(const std::string& path)
{
    const size_t slash = path.rfind('/');
    const std::string name = path.substr(slash + 1);
    sockaddr_un address {};
    if (name.size() >= sizeof address.sun_path) return false;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, name.c_str(), name.size() + 1);
    char previous[4096];
    if (!getcwd(previous, sizeof previous) || chdir(path.substr(0, slash).c_str()) != 0) return false;
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    const bool bound = fd >= 0 && bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    if (fd >= 0) close(fd);
    return chdir(previous) == 0 && bound;
}

bool names(const std::string& list, const std::string& driver)
{
    return ("," + list + ",").find("," + driver + ",") != std::string::npos;
}

// The variables the servers are found through, cleared for a test and given back after it.
class ServerEnvironment {
public:
    ServerEnvironment()
    {
        for (const char* name : kNames) {
            const char* value = std::getenv(name);
            _saved.push_back(value ? std::make_pair(true, std::string(value)) : std::make_pair(false, std::string()));
            unsetenv(name);
        }
    }
    ~ServerEnvironment()
    {
        for (size_t i = 0; i < _saved.size(); ++i) {
            if (_saved[i].first) setenv(kNames[i], _saved[i].second.c_str(), 1);
            else unsetenv(kNames[i]);
        }
    }

private:
    static constexpr const char* kNames[] = {"PULSE_SERVER", "DISPLAY", "PULSE_RUNTIME_PATH", "XDG_RUNTIME_DIR",
                                             "PULSE_CLIENTCONFIG", "HOME"};
    std::vector<std::pair<bool, std::string>> _saved;
};

} // namespace

// Looking for a server that is not there loads the server's client libraries for nothing; one that
// is there must still be tried.
TEST(AudioOutput, TriesASoundServerOnlyWhereOneCanBeReached)
{
    struct Case {
        const char* what;
        std::function<void(const std::string& root, hostkit::AudioServerPlaces&)> make;
        bool jack;
        bool pulse;
    };
    const std::string uid = std::to_string(getuid());
    const std::vector<Case> cases = {
        {"nothing", [](const std::string&, hostkit::AudioServerPlaces&) {}, false, false},
        {"the JACK library's own folder",
         [&](const std::string& root, hostkit::AudioServerPlaces&) { mkdir((root + "/shm/jack_db-" + uid).c_str(), 0700); },
         false, false},
        {"a JACK server's socket",
         [&](const std::string& root, hostkit::AudioServerPlaces&) { makeSocket(root + "/shm/jack_default_" + uid + "_0"); },
         true, false},
        {"a JACK1 server's folder",
         [&](const std::string& root, hostkit::AudioServerPlaces&) { mkdir((root + "/shm/jack-" + uid).c_str(), 0700); },
         true, false},
        {"a file named like a JACK socket",
         [&](const std::string& root, hostkit::AudioServerPlaces&) { std::ofstream(root + "/shm/jack_default_" + uid + "_0"); },
         false, false},
        {"PULSE_SERVER", [](const std::string&, hostkit::AudioServerPlaces&) { setenv("PULSE_SERVER", "tcp:host", 1); },
         false, true},
        {"the user's PulseAudio socket",
         [](const std::string& root, hostkit::AudioServerPlaces&) {
             mkdir((root + "/run/pulse").c_str(), 0700);
             makeSocket(root + "/run/pulse/native");
             setenv("XDG_RUNTIME_DIR", (root + "/run").c_str(), 1);
         },
         false, true},
        {"the system's PulseAudio socket",
         [](const std::string& root, hostkit::AudioServerPlaces& places) { makeSocket(places.systemPulseFolder + "/native"); },
         false, true},
        {"a default server in client.conf",
         [](const std::string& root, hostkit::AudioServerPlaces& places) {
             std::ofstream(places.pulseConfigFolder + "/client.conf") << "; a comment\n  default-server = tcp:host\n";
         },
         false, true},
        {"a default server commented out",
         [](const std::string& root, hostkit::AudioServerPlaces& places) {
             std::ofstream(places.pulseConfigFolder + "/client.conf") << "; default-server = tcp:host\n";
         },
         false, false},
        {"a default server in the user's client.conf",
         [](const std::string& root, hostkit::AudioServerPlaces&) {
             vexel_test::makeFolder(root + "/home/.config/pulse");
             std::ofstream(root + "/home/.config/pulse/client.conf") << "default-server=tcp:host\n";
         },
         false, true},
        {"pulseaudio installed to be started",
         [](const std::string& root, hostkit::AudioServerPlaces& places) {
             std::ofstream(places.pulseDaemon) << "#!/bin/sh\n";
             chmod(places.pulseDaemon.c_str(), 0755);
         },
         false, true},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& test = cases[i];
        SCOPED_TRACE(test.what);
        ServerEnvironment environment;
        const std::string root = vexel_test::ownFolder("case-" + std::to_string(i));
        for (const char* folder : {"/shm", "/pulse-system", "/pulse-config", "/home", "/run"}) {
            vexel_test::makeFolder(root + folder);
        }
        setenv("HOME", (root + "/home").c_str(), 1);
        hostkit::AudioServerPlaces places;
        places.sharedMemory = root + "/shm";
        places.systemPulseFolder = root + "/pulse-system";
        places.pulseConfigFolder = root + "/pulse-config";
        places.pulseDaemon = root + "/pulseaudio";
        test.make(root, places);

        const std::string drivers = hostkit::audioDriversToTry(places);
        EXPECT_EQ(names(drivers, "jack"), test.jack) << drivers;
        EXPECT_EQ(names(drivers, "pulse"), test.pulse) << drivers;
        // An empty list would have the library try every driver it has.
        EXPECT_FALSE(drivers.empty());
    }
}

// Its own suite, so its own process, where nothing has set the sound library's environment yet:
// once a second thread runs, setting it could crash that thread's getenv, and it is left alone.
TEST(AudioEnvironmentBesideAThread, IsLeftAloneOnceASecondThreadRuns)
{
    unsetenv("ALSOFT_DRIVERS");
    unsetenv("ALSOFT_LOGLEVEL");
    std::mutex lock;
    std::condition_variable done;
    bool finished = false;
    std::thread second([&] {
        std::unique_lock<std::mutex> held(lock);
        done.wait(held, [&] { return finished; });
    });
    hostkit::quietAudioLibrary();
    EXPECT_EQ(std::getenv("ALSOFT_DRIVERS"), nullptr);
    EXPECT_EQ(std::getenv("ALSOFT_LOGLEVEL"), nullptr);
    {
        std::lock_guard<std::mutex> held(lock);
        finished = true;
    }
    done.notify_one();
    second.join();
}
