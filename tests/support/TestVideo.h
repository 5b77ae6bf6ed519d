#pragma once

// Short videos made at test time from ffmpeg's own test picture.

#include <cstdlib>
#include <string>

#include "tests/support/ScratchFolder.h"

namespace vexel_test {

// Writes `name` (an MPEG-4 video in an MP4 file) into `dir`: `seconds` long at `rate` frames a second,
// 64 x 48 pixels. Answers the path, or "" when ffmpeg failed.
inline std::string makeTestVideo(const std::string& dir, const std::string& name, double seconds = 0.5, int rate = 10)
{
    makeFolder(dir);
    const std::string path = dir + "/" + name;
    const std::string command = "ffmpeg -nostdin -loglevel error -y -f lavfi -i testsrc=duration=" +
                                std::to_string(seconds) + ":size=64x48:rate=" + std::to_string(rate) +
                                " -c:v mpeg4 -pix_fmt yuv420p '" + path + "'";
    return std::system(command.c_str()) == 0 ? path : std::string();
}

} // namespace vexel_test
