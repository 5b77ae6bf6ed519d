#include "vexel/platform/VXDevice.h"

#include <unistd.h>

#include <climits>
#include <cmath>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "hostkit/audio_toolbox/SystemSound.h"
#include "hostkit/core_graphics/TextDrawing.h"
#include "hostkit/uikit/UIApplication.h"
#include "hostkit/uikit/UIScreen.h"
#include "vexel/core/VXLimits.h"
#include "vexel/platform/ios/VXAccelerometerDispatcher.h"

namespace vexel {

namespace {

// "fonts/Title.ttf" names the font "Title".
std::string deviceFontLookupName(const std::string& fontName)
{
    const size_t slash = fontName.find_last_of('/');
    std::string name = slash == std::string::npos ? fontName : fontName.substr(slash + 1);
    const size_t dot = name.find_last_of('.');
    if (dot != std::string::npos && dot > 0) name.resize(dot);
    return name;
}

std::shared_ptr<hostkit::Font> deviceFontFor(const FontDefinition& definition)
{
    const float size = static_cast<float>(definition._fontSize);
    // A font file the application ships is made known under its file name first.
    const std::string& fileName = definition._fontName;
    if (fileName.find('.') != std::string::npos && access(fileName.c_str(), R_OK) == 0) {
        hostkit::Font::registerFontFile(fileName);
    }
    std::shared_ptr<hostkit::Font> font = hostkit::Font::fontWithName(deviceFontLookupName(fileName), size);
    if (!font) font = hostkit::Font::systemFontOfSize(size);
    return font;
}

Size deviceStringSize(const std::string& text, const hostkit::Font& font, Size constraint)
{
    if (constraint.width <= 0) constraint.width = static_cast<float>(INT_MAX);
    if (constraint.height <= 0) constraint.height = static_cast<float>(INT_MAX);
    const hostkit::TextExtent extent = hostkit::boundingSizeOfText(text, font, constraint.width, constraint.height);
    return Size(std::ceil(static_cast<float>(extent.width)), std::ceil(static_cast<float>(extent.height)));
}

} // namespace

int Device::getDPI()
{
    static const int dpi = [] {
        const double scale = hostkit::UIScreen::mainScreen().scale();
        double perPoint = 160;
        switch (hostkit::UIDevice::currentDevice().userInterfaceIdiom()) {
        case hostkit::UIUserInterfaceIdiom::Pad: perPoint = 132; break;
        case hostkit::UIUserInterfaceIdiom::Phone:
        case hostkit::UIUserInterfaceIdiom::Unspecified: perPoint = 163; break;
        default: break;
        }
        return static_cast<int>(scale * perPoint);
    }();
    return dpi;
}

void Device::setAccelerometerEnabled(bool enabled)
{
    VXAccelerometerDispatcher::sharedAccelerometerDispatcher()->setAccelerometerEnabled(enabled);
}

void Device::setAccelerometerInterval(float seconds)
{
    VXAccelerometerDispatcher::sharedAccelerometerDispatcher()->setAccelerometerInterval(seconds);
}

void Device::setKeepScreenOn(bool on)
{
    hostkit::UIApplication::sharedApplication().setIdleTimerDisabled(on);
}

void Device::vibrate(float)
{
    hostkit::AudioServicesPlaySystemSound(hostkit::kSystemSoundID_Vibrate);
}

Size Device::calculateStringSize(const std::string& text, const FontDefinition& font, const Size& constraint)
{
    std::shared_ptr<hostkit::Font> platformFont = deviceFontFor(font);
    if (!platformFont) return Size::ZERO;
    return deviceStringSize(text, *platformFont, constraint);
}

Data Device::getTextureDataForText(const char* text, const FontDefinition& textDefinition, TextAlign align,
                                   int& width, int& height, bool& hasPremultipliedAlpha)
{
    if (!text || !*text) return Data();
    // Laying out and drawing take time by the glyph, whatever part of the text the bitmap shows.
    if (!limits::withinLimit("Device: a text bitmap", "text bytes", static_cast<long long>(std::strlen(text)),
                             limits::kMaxRenderedTextBytes)) {
        return Data();
    }
    std::shared_ptr<hostkit::Font> font = deviceFontFor(textDefinition);
    if (!font) return Data();

    const auto toUnsigned = [](float v) { return v > 0 ? static_cast<unsigned>(std::min(v, 4294967040.0f)) : 0u; };
    const unsigned constraintWidth = toUnsigned(textDefinition._dimensions.width);
    const unsigned constraintHeight = toUnsigned(textDefinition._dimensions.height);
    const Size textSize = deviceStringSize(text, *font, Size(static_cast<float>(constraintWidth), static_cast<float>(constraintHeight)));

    const int horizontal = static_cast<int>(align) & 0x0F;
    const int vertical = (static_cast<int>(align) >> 4) & 0x0F;
    int startHeight = 0;
    if (constraintHeight > textSize.height && vertical != 1) {
        const float room = static_cast<float>(constraintHeight) - textSize.height;
        startHeight = static_cast<int>(vertical == 3 ? room / 2 : room);
    }

    const FontStroke& stroke = textDefinition._stroke;
    const int margin = stroke._strokeEnabled ? static_cast<int>(std::ceil(stroke._strokeSize)) : 0;
    const double baseWidth = constraintWidth != 0 && constraintWidth > textSize.width ? constraintWidth : textSize.width;
    const double baseHeight = constraintHeight != 0 && constraintHeight > textSize.height ? constraintHeight : textSize.height;
    const double bitmapWidth = baseWidth + 2.0 * margin;
    const double bitmapHeight = baseHeight + 2.0 * margin;
    if (!(bitmapWidth >= 1 && bitmapHeight >= 1)) return Data();
    if (!limits::withinLimit("Device: a text bitmap", "side", static_cast<long long>(std::max(bitmapWidth, bitmapHeight)),
                             limits::kMaxTextBitmapSide)) {
        return Data();
    }
    const int w = static_cast<int>(bitmapWidth);
    const int h = static_cast<int>(bitmapHeight);
    auto* pixels = static_cast<unsigned char*>(std::calloc(static_cast<size_t>(w) * static_cast<size_t>(h) * 4, 1));
    if (!pixels) return Data();
    hostkit::BitmapContext context(pixels, w, h);

    // The flipped context puts user-space y at bitmap row margin + y: the margin is above the text
    // but not to its left, as on the device.
    const hostkit::TextAlignment alignment = horizontal == 2   ? hostkit::TextAlignment::Right
                                             : horizontal == 3 ? hostkit::TextAlignment::Center
                                                               : hostkit::TextAlignment::Left;
    const float top = static_cast<float>(margin + startHeight);
    if (stroke._strokeEnabled && stroke._strokeSize > 0) {
        hostkit::TextPaint strokePaint;
        strokePaint.mode = hostkit::TextDrawingMode::Stroke;
        strokePaint.strokeWidth = stroke._strokeSize;
        strokePaint.colour[0] = stroke._strokeColor.r / 255.0f;
        strokePaint.colour[1] = stroke._strokeColor.g / 255.0f;
        strokePaint.colour[2] = stroke._strokeColor.b / 255.0f;
        strokePaint.colour[3] = stroke._strokeAlpha / 255.0f;
        hostkit::drawText(context, text, *font, 0, top, static_cast<float>(w), static_cast<float>(h), alignment, strokePaint);
    }
    hostkit::TextPaint fill;
    fill.colour[0] = textDefinition._fontFillColor.r / 255.0f;
    fill.colour[1] = textDefinition._fontFillColor.g / 255.0f;
    fill.colour[2] = textDefinition._fontFillColor.b / 255.0f;
    fill.colour[3] = textDefinition._fontAlpha / 255.0f;
    hostkit::drawText(context, text, *font, 0, top, static_cast<float>(w), static_cast<float>(h), alignment, fill);

    width = w;
    height = h;
    hasPremultipliedAlpha = true;
    Data data;
    data.fastSet(pixels, static_cast<ssize_t>(w) * h * 4);
    return data;
}

} // namespace vexel
