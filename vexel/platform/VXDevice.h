#pragma once

#include <cstdint>
#include <string>

#include "vexel/core/VXData.h"
#include "vexel/math/VXGeometry.h"
#include "vexel/text/VXFontDefinition.h"

namespace vexel {

// Services that need the platform: the screen's DPI, the accelerometer, keeping the screen awake,
// vibration, and text rendered into bitmaps for text textures.
class Device {
public:
    // Low four bits horizontal (1 left, 2 right, 3 centre), high four bits vertical (1 top,
    // 2 bottom, 3 centre).
    enum class TextAlign : uint8_t {
        CENTER = 0x33,
        TOP = 0x13,
        TOP_RIGHT = 0x12,
        RIGHT = 0x32,
        BOTTOM_RIGHT = 0x22,
        BOTTOM = 0x23,
        BOTTOM_LEFT = 0x21,
        LEFT = 0x31,
        TOP_LEFT = 0x11,
    };

    // Screen scale × 163 on a phone (or an unknown idiom), × 132 on a tablet, × 160 otherwise;
    // computed on the first call.
    static int getDPI();

    // Acceleration events (in units of gravity) are dispatched on the main thread while enabled.
    static void setAccelerometerEnabled(bool enabled);
    static void setAccelerometerInterval(float seconds);

    static void setKeepScreenOn(bool on);
    // The duration is not used: the system vibration alert has its own.
    static void vibrate(float duration);

    // The text rendered into premultiplied RGBA pixels (rows top to bottom) sized by the font's
    // dimensions, alignment and stroke margin. Empty, with the outs untouched, when nothing could
    // be rendered (no text, no font), and with one log line for a text longer than
    // limits::kMaxRenderedTextBytes or a bitmap larger than limits::kMaxTextBitmapSide.
    static Data getTextureDataForText(const char* text, const FontDefinition& textDefinition, TextAlign align,
                                      int& width, int& height, bool& hasPremultipliedAlpha);
    // The size of the word-wrapped text within the constraint (a side not above 0 is unbounded),
    // rounded up to whole pixels. Zero when the font cannot be found.
    static Size calculateStringSize(const std::string& text, const FontDefinition& font, const Size& constraint);
};

} // namespace vexel
