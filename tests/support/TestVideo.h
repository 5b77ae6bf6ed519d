#pragma once

// Short videos made at test time from ffmpeg's own test picture.

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "tests/support/ScratchFolder.h"

namespace vexel_test {

inline void removeFolder(const std::string& dir)
{
    std::error_code error;
    std::filesystem::remove_all(dir, error);
}

// Writes `name` into `dir` from an ffmpeg lavfi source graph (`source`), with MPEG-4 video in the
// container the name's extension says and `options` for the muxer. Answers the path, or "" when
// ffmpeg failed.
inline std::string makeVideoFrom(const std::string& dir, const std::string& name, const std::string& source,
                                 const std::string& options = std::string())
{
    makeFolder(dir);
    const std::string path = dir + "/" + name;
    const std::string command = "ffmpeg -nostdin -loglevel error -y -f lavfi -i '" + source +
                                "' -c:v mpeg4 -pix_fmt yuv420p " + options + " '" + path + "'";
    return std::system(command.c_str()) == 0 ? path : std::string();
}

// Writes `name` (an MPEG-4 video in an MP4 file) into `dir`: `seconds` long at `rate` frames a second,
// 64 x 48 pixels. Answers the path, or "" when ffmpeg failed.
inline std::string makeTestVideo(const std::string& dir, const std::string& name, double seconds = 0.5, int rate = 10)
{
    return makeVideoFrom(dir, name,
                         "testsrc=duration=" + std::to_string(seconds) + ":size=64x48:rate=" + std::to_string(rate));
}

} // namespace vexel_test
