#pragma once

#include <cstdint>

namespace vexel {

// A codec of the FastLZ level-1 block format, in which navigation tile-cache tiles are stored.
//
// A block is a sequence of instructions, each led by a control byte. The first byte's top three
// bits hold the level (0 here) and its low five bits are the first control value. A control value
// below 32 is a literal run of (value + 1) bytes that follow it. Otherwise its top three bits give a
// match length L (when L is 7 the next byte is added to it); the byte after that, with the control
// value's low five bits as the high part, gives a distance D: the match copies L + 2 bytes that start
// D + 1 bytes back in the output (the two may overlap).
//
// Both directions stay inside the buffers they are given: each returns the number of bytes written,
// or 0 when the input is not a valid level-1 block, when the output would not fit in `capacity`, or
// when there is no input.
int fastlzCompress(const uint8_t* input, int length, uint8_t* output, int capacity);
int fastlzDecompress(const uint8_t* input, int length, uint8_t* output, int capacity);

} // namespace vexel
