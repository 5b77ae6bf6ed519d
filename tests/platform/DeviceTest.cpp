#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>
#include <cmath>
#include <cstdlib>

#include "hostkit/audio_toolbox/SystemSound.h"
#include "hostkit/uikit/UIApplication.h"
#include "hostkit/uikit/UIScreen.h"
#include "hostkit/core_motion/MotionManager.h"
#include "tests/renderer/LogCapture.h"
#include "vexel/core/VXLimits.h"
#include "vexel/core/VXAutoreleasePool.h"
#include "vexel/core/VXEventDispatcher.h"
#include "vexel/core/VXEventListenerAcceleration.h"
#include "vexel/platform/VXDevice.h"
#include "vexel/platform/VXDirectorBridge.h"
#include "vexel/platform/ios/VXAccelerometerDispatcher.h"

using namespace vexel;

namespace {

FontDefinition definition(int size, float width = 0, float height = 0)
{
    FontDefinition d;
    d._fontName = "fonts/NoSuchFont.ttf"; // falls back to the system font
    d._fontSize = size;
    d._dimensions = Size(width, height);
    d._fontFillColor = Color3B(255, 255, 255);
    return d;
}

struct Bitmap {
    Data data;
    int width = -1, height = -1;
    bool premultiplied = false;
    // First and last rows and columns that hold ink.
    int top = INT_MAX, bottom = -1, left = INT_MAX, right = -1;
};

Bitmap render(const char* text, const FontDefinition& d, Device::TextAlign align)
{
    Bitmap b;
    b.data = Device::getTextureDataForText(text, d, align, b.width, b.height, b.premultiplied);
    for (int y = 0; y < b.height && !b.data.isNull(); ++y) {
        for (int x = 0; x < b.width; ++x) {
            if (b.data.getBytes()[(static_cast<size_t>(y) * b.width + x) * 4 + 3] == 0) continue;
            b.top = std::min(b.top, y);
            b.bottom = std::max(b.bottom, y);
            b.left = std::min(b.left, x);
            b.right = std::max(b.right, x);
        }
    }
    return b;
}

} // namespace

TEST(DeviceTest, UnconstrainedTextIsExactlyItsMeasuredSize)
{
    const FontDefinition d = definition(20);
    const Size size = Device::calculateStringSize("Hello", d, Size(0, 0));
    EXPECT_GT(size.width, 30);
    EXPECT_EQ(size.width, std::ceil(size.width));
    EXPECT_EQ(size.height, std::ceil(size.height));

    const Bitmap b = render("Hello", d, Device::TextAlign::CENTER);
    ASSERT_FALSE(b.data.isNull());
    EXPECT_EQ(b.width, size.width);
    EXPECT_EQ(b.height, size.height);
    EXPECT_TRUE(b.premultiplied);
    EXPECT_EQ(b.data.getSize(), static_cast<ssize_t>(b.width) * b.height * 4);

    FontDefinition stroked = d;
    stroked._stroke._strokeEnabled = true;
    stroked._stroke._strokeSize = 1.5f;
    const Bitmap s = render("Hello", stroked, Device::TextAlign::CENTER);
    EXPECT_EQ(s.width, size.width + 4);
    EXPECT_EQ(s.height, size.height + 4);
}

TEST(DeviceTest, ConstrainedTextIsPlacedByItsAlignment)
{
    const FontDefinition d = definition(16, 100, 40);
    const Size text = Device::calculateStringSize("Hi", d, Size(100, 40));
    ASSERT_LT(text.height, 40);

    const Bitmap centre = render("Hi", d, Device::TextAlign::CENTER);
    EXPECT_EQ(centre.width, 100);
    EXPECT_EQ(centre.height, 40);
    EXPECT_NEAR((centre.left + centre.right) / 2.0, 50, 2);
    const int start = static_cast<int>((40 - text.height) / 2);
    EXPECT_GE(centre.top, start);
    EXPECT_LE(centre.bottom, start + text.height);

    const Bitmap bottomLeft = render("Hi", d, Device::TextAlign::BOTTOM_LEFT);
    EXPECT_LE(bottomLeft.left, 3);
    EXPECT_GE(bottomLeft.top, static_cast<int>(40 - text.height));

    const Bitmap topRight = render("Hi", d, Device::TextAlign::TOP_RIGHT);
    EXPECT_GE(topRight.right, 96);
    EXPECT_LT(topRight.top, centre.top);

    FontDefinition stroked = d;
    stroked._stroke._strokeEnabled = true;
    stroked._stroke._strokeSize = 1.5f;
    const Bitmap s = render("Hi", stroked, Device::TextAlign::CENTER);
    EXPECT_EQ(s.width, 104);
    EXPECT_EQ(s.height, 44);
}

TEST(DeviceTest, LongTextWrapsInsideTheConstraintWidth)
{
    const FontDefinition d = definition(16);
    const Size one = Device::calculateStringSize("word word word word", d, Size(0, 0));
    const Size wrapped = Device::calculateStringSize("word word word word", d, Size(one.width / 2, 0));
    EXPECT_LE(wrapped.width, one.width / 2);
    EXPECT_GE(wrapped.height, one.height * 2);
}

TEST(DeviceTest, NothingToRenderLeavesTheOutsUntouched)
{
    int width = -1, height = -1;
    bool premultiplied = false;
    EXPECT_TRUE(Device::getTextureDataForText("", definition(16), Device::TextAlign::CENTER, width, height, premultiplied).isNull());
    EXPECT_TRUE(Device::getTextureDataForText(nullptr, definition(16), Device::TextAlign::CENTER, width, height, premultiplied).isNull());
    // A bitmap that no texture could hold is refused rather than allocated.
    EXPECT_TRUE(Device::getTextureDataForText("x", definition(16, 100000, 100000), Device::TextAlign::CENTER, width, height,
                                              premultiplied).isNull());
    EXPECT_EQ(width, -1);
    EXPECT_EQ(height, -1);
    EXPECT_FALSE(premultiplied);
}

TEST(DeviceTest, TextPastTheLimitsOfATextBitmapIsRefusedWithOneLine)
{
    const int side = limits::kMaxTextBitmapSide;
    // At the side limit the bitmap is made.
    const Bitmap widest = render("x", definition(16, side, 0), Device::TextAlign::LEFT);
    EXPECT_EQ(widest.width, side);
    const struct {
        std::string text;
        FontDefinition font;
        std::string line;
    } cases[] = {
        {"x", definition(16, side + 1, 0), "Device: a text bitmap: side 4097 is over the limit of 4096"},
        {"x", definition(16, 10, side + 1), "Device: a text bitmap: side 4097 is over the limit of 4096"},
        {std::string(limits::kMaxRenderedTextBytes + 1, 'x'), definition(16, 64, 64),
         "Device: a text bitmap: text bytes 262145 is over the limit of 262144"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        LogCapture logs;
        const Bitmap refused = render(c.text.c_str(), c.font, Device::TextAlign::LEFT);
        EXPECT_TRUE(refused.data.isNull());
        EXPECT_EQ(refused.width, -1);
        ASSERT_EQ(LogCapture::lines().size(), 1u);
        EXPECT_TRUE(logs.contains(c.line)) << LogCapture::lines()[0];
    }
}

TEST(DeviceTest, DPIFollowsScaleAndIdiom)
{
    struct Case {
        double scale;
        hostkit::UIUserInterfaceIdiom idiom;
        int dpi;
    } cases[] = {
        {2, hostkit::UIUserInterfaceIdiom::Phone, 326},
        {2, hostkit::UIUserInterfaceIdiom::Pad, 264},
        {1, hostkit::UIUserInterfaceIdiom::Unspecified, 163},
        {3, hostkit::UIUserInterfaceIdiom::TV, 480},
    };
    // The DPI is computed once per process, so each case runs in a child process of its own.
    for (const Case& c : cases) {
        EXPECT_EXIT(
            {
                hostkit::UIScreen::mainScreen().setScale(c.scale);
                hostkit::UIDevice::currentDevice().setUserInterfaceIdiom(c.idiom);
                const int first = Device::getDPI();
                hostkit::UIScreen::mainScreen().setScale(1);
                std::exit(first == c.dpi && Device::getDPI() == c.dpi ? 0 : 1);
            },
            ::testing::ExitedWithCode(0), "")
            << c.dpi;
    }
}

TEST(DeviceTest, VibrationAndKeepingTheScreenOn)
{
    const long before = hostkit::systemSoundPlayCount(hostkit::kSystemSoundID_Vibrate);
    Device::vibrate(0.5f);
    EXPECT_EQ(hostkit::systemSoundPlayCount(hostkit::kSystemSoundID_Vibrate), before + 1);
    Device::setKeepScreenOn(true);
    EXPECT_TRUE(hostkit::UIApplication::sharedApplication().isIdleTimerDisabled());
    Device::setKeepScreenOn(false);
    EXPECT_FALSE(hostkit::UIApplication::sharedApplication().isIdleTimerDisabled());
}

namespace {

struct AccelerometerDirector : DirectorBridge {
    EventDispatcher* dispatcher = nullptr;
    GLView* getOpenGLView() override { return nullptr; }
    void mainLoop() override {}
    void drawScene() override {}
    EventDispatcher* getEventDispatcher() override { return dispatcher; }
};

} // namespace

TEST(DeviceTest, AccelerationEventsFollowTheInterfaceOrientation)
{
    AccelerometerDirector director;
    director.dispatcher = EventDispatcher::create();
    director.dispatcher->setEnabled(true);
    DirectorBridge::setInstance(&director);
    std::vector<Acceleration> received;
    auto* listener = EventListenerAcceleration::create([&](Acceleration* a, Event*) { received.push_back(*a); });
    director.dispatcher->addEventListenerWithFixedPriority(listener, 1);

    auto& app = hostkit::UIApplication::sharedApplication();
    hostkit::MotionManager::injectAcceleration({0.5, 0.25, -0.8, 1.0}); // not enabled yet
    Device::setAccelerometerEnabled(true);
    Device::setAccelerometerInterval(0.05f);
    struct Case {
        hostkit::UIInterfaceOrientation orientation;
        double x, y;
    } cases[] = {
        {hostkit::UIInterfaceOrientation::Portrait, 0.5, 0.25},
        {hostkit::UIInterfaceOrientation::PortraitUpsideDown, -0.25, -0.5},
        {hostkit::UIInterfaceOrientation::LandscapeRight, -0.25, 0.5},
        {hostkit::UIInterfaceOrientation::LandscapeLeft, 0.25, -0.5},
        {hostkit::UIInterfaceOrientation::Unknown, 0.5, 0.25}, // raw values, "unknow orientation" logged
    };
    for (const Case& c : cases) {
        app.setStatusBarOrientation(c.orientation);
        hostkit::MotionManager::injectAcceleration({0.5, 0.25, -0.8, 2.5});
    }
    Device::setAccelerometerEnabled(false);
    hostkit::MotionManager::injectAcceleration({0.5, 0.25, -0.8, 3.0});

    ASSERT_EQ(received.size(), 5u);
    for (size_t i = 0; i < received.size(); ++i) {
        EXPECT_DOUBLE_EQ(received[i].x, cases[i].x) << i;
        EXPECT_DOUBLE_EQ(received[i].y, cases[i].y) << i;
        EXPECT_DOUBLE_EQ(received[i].z, -0.8);
        EXPECT_DOUBLE_EQ(received[i].timestamp, 2.5);
    }
    app.setStatusBarOrientation(hostkit::UIInterfaceOrientation::Portrait);
    DirectorBridge::setInstance(nullptr);
    director.dispatcher->release();
    VXAccelerometerDispatcher::releaseSharedAccelerometerDispatcher();
    PoolManager::getInstance()->getCurrentPool()->clear();
}
