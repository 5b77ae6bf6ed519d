#pragma once

// Sounds made by the tests, OpenAL Soft writing its output to a wave file, and sox measuring it.

#include <gtest/gtest.h>

#include <sndfile.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "hostkit/foundation/RunLoop.h"
#include "tests/support/ScratchFolder.h"
#include "vexel/core/VXDirector.h"
#include "vexel/core/VXScheduler.h"

namespace vexel_test {

// The folder of this test process.
inline const std::string& audioScratch()
{
    static const std::string dir = ownFolder("audio");
    return dir;
}

// The file OpenAL Soft's wave back end writes while a device is open; it is complete once the device
// is closed. The configuration must be in place before the first OpenAL call of the process.
inline const std::string& waveOutputPath()
{
    static const std::string path = [] {
        std::string out = audioScratch() + "/output.wav";
        std::string conf = audioScratch() + "/alsoft.conf";
        std::ofstream(conf) << "[general]\nchannels=stereo\nsample-type=int16\nfrequency=44100\n[wave]\nfile=" << out << "\n";
        setenv("ALSOFT_CONF", conf.c_str(), 1);
        setenv("ALSOFT_DRIVERS", "wave", 1);
        return out;
    }();
    return path;
}

struct ToneSpec {
    double frequency = 440;
    double seconds = 0.5;
    int rate = 44100;
    int channels = 1;
    int format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    double amplitude = 0.5;
};

// Writes a sine tone with libsndfile; answers the path.
inline std::string writeTone(const std::string& name, const ToneSpec& spec = ToneSpec())
{
    std::string path = audioScratch() + "/" + name;
    SF_INFO info{};
    info.samplerate = spec.rate;
    info.channels = spec.channels;
    info.format = spec.format;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    EXPECT_NE(file, nullptr) << sf_strerror(nullptr) << " for " << path;
    if (!file) return path;
    sf_count_t frames = static_cast<sf_count_t>(spec.seconds * spec.rate);
    std::vector<float> samples(static_cast<size_t>(frames) * spec.channels);
    for (sf_count_t i = 0; i < frames; ++i) {
        float v = static_cast<float>(spec.amplitude * std::sin(2 * M_PI * spec.frequency * i / spec.rate));
        for (int c = 0; c < spec.channels; ++c) samples[static_cast<size_t>(i) * spec.channels + c] = v;
    }
    sf_writef_float(file, samples.data(), frames);
    sf_close(file);
    return path;
}

inline std::string writeBytes(const std::string& name, const std::string& bytes)
{
    std::string path = audioScratch() + "/" + name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

inline std::string readBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Runs a program with its arguments (no shell); answers what it wrote to standard error and output.
inline std::string runProgram(const std::vector<std::string>& args)
{
    int pipes[2];
    if (pipe(pipes) != 0) return {};
    pid_t pid = fork();
    if (pid == 0) {
        dup2(pipes[1], 1);
        dup2(pipes[1], 2);
        close(pipes[0]);
        close(pipes[1]);
        std::vector<char*> argv;
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    close(pipes[1]);
    std::string out;
    char buffer[4096];
    ssize_t got;
    while ((got = read(pipes[0], buffer, sizeof(buffer))) > 0) out.append(buffer, static_cast<size_t>(got));
    close(pipes[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    return out;
}

// Converts with sox (for the formats libsndfile does not write, such as MP3).
inline std::string soxConvert(const std::string& from, const std::string& name)
{
    std::string path = audioScratch() + "/" + name;
    runProgram({"sox", from, path});
    return path;
}

// sox's "stat" of the first channel of `path` between `start` and `start + length` seconds (the whole
// file when length is 0), keyed by the names it prints ("Length (seconds)", "RMS     amplitude",
// "Rough   frequency").
inline std::map<std::string, double> soxStat(const std::string& path, double start = 0, double length = 0,
                                             const std::vector<std::string>& effects = {}, int channel = 1)
{
    std::vector<std::string> args = {"sox", path, "-n", "remix", std::to_string(channel)};
    if (start > 0 || length > 0) {
        args.push_back("trim");
        args.push_back(std::to_string(start));
        if (length > 0) args.push_back(std::to_string(length));
    }
    args.insert(args.end(), effects.begin(), effects.end());
    args.push_back("stat");
    std::string out = runProgram(args);
    std::map<std::string, double> values;
    size_t pos = 0;
    while (pos < out.size()) {
        size_t end = out.find('\n', pos);
        if (end == std::string::npos) end = out.size();
        std::string line = out.substr(pos, end - pos);
        size_t colon = line.find(':');
        if (colon != std::string::npos) {
            std::string key = line.substr(0, colon);
            while (!key.empty() && key.back() == ' ') key.pop_back();
            values[key] = std::atof(line.c_str() + colon + 1);
        }
        pos = end + 1;
    }
    return values;
}

inline double rmsOf(const std::string& path, double start, double length, int channel = 1)
{
    return soxStat(path, start, length, {}, channel)["RMS     amplitude"];
}

inline double frequencyOf(const std::string& path, double start, double length)
{
    return soxStat(path, start, length)["Rough   frequency"];
}

// Seconds of sound in the file once leading and trailing silence is cut.
inline double soundingLength(const std::string& path)
{
    return soxStat(path, 0, 0, {"silence", "1", "0.01", "1%", "reverse", "silence", "1", "0.01", "1%", "reverse"})["Length (seconds)"];
}

// Seconds from the start of the file to the first sound.
inline double onsetOf(const std::string& path)
{
    double whole = soxStat(path)["Length (seconds)"];
    double trimmed = soxStat(path, 0, 0, {"silence", "1", "0.01", "1%"})["Length (seconds)"];
    return whole - trimmed;
}

// The wall clock of a test and the output file agree only up to how long the device took to start:
// events are placed in the file relative to the first sound, heard at `firstSoundAt` seconds.
inline double fileShift(const std::string& path, double firstSoundAt)
{
    return onsetOf(path) - firstSoundAt;
}

// Runs the engine's scheduler in real time until `done` answers true or `seconds` have passed;
// answers `done()`.
inline bool pumpUntil(const std::function<bool()>& done, double seconds)
{
    vexel::Scheduler* scheduler = vexel::Director::getInstance()->getScheduler();
    auto start = std::chrono::steady_clock::now();
    auto last = start;
    while (!done()) {
        auto now = std::chrono::steady_clock::now();
        if (std::chrono::duration<double>(now - start).count() > seconds) return done();
        scheduler->update(static_cast<float>(std::chrono::duration<double>(now - last).count()));
        last = now;
        // The run loop delivers the platform's callbacks (the long-sound player's end).
        hostkit::RunLoop::main().runOnce();
        if (hostkit::RunLoop::main().isManualMode()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

inline void pumpFor(double seconds)
{
    pumpUntil([] { return false; }, seconds);
}

} // namespace vexel_test
