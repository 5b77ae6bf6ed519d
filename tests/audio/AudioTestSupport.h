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

// Writes interleaved samples (16-bit integers or floats, as they are) with libsndfile; answers the path.
inline sf_count_t writeFrames(SNDFILE* file, const int16_t* samples, sf_count_t frames)
{
    return sf_writef_short(file, samples, frames);
}
inline sf_count_t writeFrames(SNDFILE* file, const float* samples, sf_count_t frames)
{
    return sf_writef_float(file, samples, frames);
}
template <typename Sample>
inline std::string writeSamples(const std::string& name, int rate, int channels, int format,
                                const std::vector<Sample>& samples)
{
    std::string path = audioScratch() + "/" + name;
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = channels;
    info.format = format;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    EXPECT_NE(file, nullptr) << sf_strerror(nullptr) << " for " << path;
    if (!file) return path;
    writeFrames(file, samples.data(), static_cast<sf_count_t>(samples.size() / channels));
    sf_close(file);
    return path;
}

// Writes a sine tone with libsndfile; answers the path.
inline std::string writeTone(const std::string& name, const ToneSpec& spec = ToneSpec())
{
    const size_t frames = static_cast<size_t>(spec.seconds * spec.rate);
    std::vector<float> samples(frames * spec.channels);
    for (size_t i = 0; i < frames; ++i) {
        float v = static_cast<float>(spec.amplitude * std::sin(2 * M_PI * spec.frequency * i / spec.rate));
        for (int c = 0; c < spec.channels; ++c) samples[i * spec.channels + c] = v;
    }
    return writeSamples(name, spec.rate, spec.channels, spec.format, samples);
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

// Damaged sound files, made from sox's own: a sine of `seconds` at 44.1 kHz in 16-bit stereo WAV,
// or in Ogg Vorbis.
inline std::string soxSine(const std::string& name, double seconds)
{
    std::string path = audioScratch() + "/" + name;
    runProgram({"sox", "-n", "-r", "44100", "-c", "2", "-b", "16", path, "synth", std::to_string(seconds), "sine",
                "440", "vol", "0.5"});
    return path;
}

inline void putLittleEndian32(std::string& bytes, size_t at, uint32_t value)
{
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

// A WAV file claiming `rate` frames a second (the rate and the byte rate of its format chunk).
inline std::string wavWithRate(const std::string& name, uint32_t rate)
{
    std::string bytes = readBytes(soxSine(name + ".src.wav", 0.5));
    const size_t format = bytes.find("fmt ");
    if (format == std::string::npos) return {};
    putLittleEndian32(bytes, format + 12, rate);
    putLittleEndian32(bytes, format + 16, rate * 4);
    return writeBytes(name, bytes);
}

// Ogg pages carry a CRC-32 (polynomial 0x04C11DB7, no reflection) over the page with its own
// checksum field zeroed; `page` is the offset of its "OggS".
inline void fixOggPageChecksum(std::string& bytes, size_t page)
{
    const size_t segments = static_cast<unsigned char>(bytes[page + 26]);
    size_t length = 27 + segments;
    for (size_t i = 0; i < segments; ++i) length += static_cast<unsigned char>(bytes[page + 27 + i]);
    putLittleEndian32(bytes, page + 22, 0);
    uint32_t crc = 0;
    for (size_t i = page; i < page + length; ++i) {
        crc ^= static_cast<uint32_t>(static_cast<unsigned char>(bytes[i])) << 24;
        for (int bit = 0; bit < 8; ++bit) crc = crc & 0x80000000u ? (crc << 1) ^ 0x04C11DB7u : crc << 1;
    }
    putLittleEndian32(bytes, page + 22, crc);
}

// The Ogg Vorbis file of a sox sine, its bytes.
inline std::string soxOggBytes(const std::string& name, double seconds)
{
    std::string ogg = audioScratch() + "/" + name + ".src.ogg";
    runProgram({"sox", soxSine(name + ".src.wav", seconds), ogg});
    return readBytes(ogg);
}

// An Ogg Vorbis file whose identification header claims `rate` frames a second.
inline std::string oggWithRate(const std::string& name, uint32_t rate)
{
    std::string bytes = soxOggBytes(name, 0.5);
    const size_t header = bytes.find("\x01vorbis");
    if (header == std::string::npos) return {};
    putLittleEndian32(bytes, header + 12, rate); // after the version and the channel count
    fixOggPageChecksum(bytes, 0);
    return writeBytes(name, bytes);
}

// A long (streamed) Ogg Vorbis file with bytes of its setup header changed, `at` counted from the
// start of the second page (which holds the comment and setup headers); its checksum is kept right.
inline std::string oggWithDamagedSetup(const std::string& name, const std::vector<std::pair<size_t, uint8_t>>& damage)
{
    std::string bytes = soxOggBytes(name, 7.0);
    const size_t second = bytes.find("OggS", 4);
    if (second == std::string::npos) return {};
    for (const auto& d : damage) bytes[second + d.first] = static_cast<char>(d.second);
    fixOggPageChecksum(bytes, second);
    return writeBytes(name, bytes);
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
