#include "app/linux/ClientHost.h"
#include "app/linux/SampleScene.h"

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "hostkit/eagl/EAGLContext.h"
#include "hostkit/foundation/FileWriting.h"
#include "hostkit/foundation/RunLoop.h"
#include "hostkit/uikit/ImageEncoding.h"
#include "hostkit/uikit/InputScript.h"
#include "hostkit/uikit/UIApplication.h"
#include "hostkit/uikit/UIScreen.h"
#include "hostkit/uikit/X11Window.h"
#include "vexel/core/VXAutoreleasePool.h"
#include "vexel/core/VXDirector.h"
#include "vexel/core/VXEventDispatcher.h"
#include "vexel/core/VXEventListenerAcceleration.h"
#include "vexel/core/VXEventListenerTouch.h"
#include "vexel/core/VXLog.h"
#include "vexel/core/VXTouch.h"
#include "vexel/platform/VXApplication.h"
#include "vexel/platform/VXDevice.h"
#include "vexel/platform/VXDirectorBridge.h"
#include "vexel/scene/VXScene.h"
#include "vexel/platform/ios/VXEAGLView.h"
#include "vexel/platform/ios/VXAccelerometerDispatcher.h"
#include "vexel/platform/ios/VXDirectorCaller.h"
#include "vexel/platform/ios/VXES2Renderer.h"
#include "vexel/platform/ios/VXGLViewImpl.h"

namespace {

// Fills the director's place for the platform layer until the director exists: it owns the event
// dispatcher and draws a backdrop each frame.
// Logs what reaches the engine's listeners, so that runs with an input script show the path from
// platform events to engine events.
void reportTouches(const char* phase, const std::vector<vexel::Touch*>& touches)
{
    std::string text;
    for (vexel::Touch* t : touches) {
        char one[64];
        std::snprintf(one, sizeof one, " %d (%g, %g)", t->getID(), t->getLocationInView().x, t->getLocationInView().y);
        text += one;
    }
    vexel::log("vexel-client: touches %s%s", phase, text.c_str());
}

void listenForInput(vexel::EventDispatcher* dispatcher)
{
    auto* touches = vexel::EventListenerTouchAllAtOnce::create();
    touches->onTouchesBegan = [](const std::vector<vexel::Touch*>& t, vexel::Event*) { reportTouches("began", t); };
    touches->onTouchesMoved = [](const std::vector<vexel::Touch*>& t, vexel::Event*) { reportTouches("moved", t); };
    touches->onTouchesEnded = [](const std::vector<vexel::Touch*>& t, vexel::Event*) { reportTouches("ended", t); };
    touches->onTouchesCancelled = [](const std::vector<vexel::Touch*>& t, vexel::Event*) {
        reportTouches("cancelled", t);
    };
    dispatcher->addEventListenerWithFixedPriority(touches, 1);
    auto* acceleration = vexel::EventListenerAcceleration::create([](vexel::Acceleration* a, vexel::Event*) {
        vexel::log("vexel-client: acceleration %g %g %g", a->x, a->y, a->z);
    });
    dispatcher->addEventListenerWithFixedPriority(acceleration, 1);
}

// Stands in for the application shell's AppDelegate.
class ClientApplication : public vexel::Application {
public:
    bool applicationDidFinishLaunching() override
    {
        vexel::Director* director = vexel::Director::getInstance();
        setAnimationInterval(1.0f / 60);
        vexel::Device::setAccelerometerEnabled(true);
        listenForInput(director->getEventDispatcher());
        // Until the sample game's scripts run, the client shows the native sample scene, or an empty
        // scene on the backdrop colour when the bundle has no sample sheet.
        director->setClearColor(vexel::Color4F(0.1f, 0.3f, 0.35f, 1.0f));
        vexel::Scene* scene = createSampleScene();
        director->runWithScene(scene ? scene : vexel::Scene::create());
        return true;
    }
    void applicationDidEnterBackground() override { vexel::log("vexel-client: entered the background"); }
    void applicationWillEnterForeground() override { vexel::log("vexel-client: returning to the foreground"); }
};

// Stands in for the application controller: makes the window and the GL view, then runs the
// application, and passes the lifecycle on.
bool writeClientScreenshot(const std::string& path, int width, int height);

class ClientController : public hostkit::UIApplicationDelegate {
public:
    ClientController(const ClientOptions& options, hostkit::InputScript* script)
        : _options(options), _script(script)
    {
    }
    ~ClientController() override
    {
        if (_glView) _glView->release();
        _view.reset();
        _x11.reset();
    }

    bool applicationDidFinishLaunching() override
    {
        const hostkit::CGRect bounds = hostkit::CGRectMake(0, 0, _options.width, _options.height);
        hostkit::UIScreen::mainScreen().setBounds(bounds);
        _window = std::make_unique<hostkit::UIWindow>(bounds);
        if (_options.window) {
            _x11 = hostkit::X11Window::open(_options.width, _options.height, "vexel-client");
            if (_x11) _x11->deliverInputTo(_window.get());
        }
        _view = vexel::VXEAGLView::viewWithFrame(bounds, hostkit::kEAGLColorFormatRGBA8, GL_DEPTH24_STENCIL8_OES);
        if (!_view) {
            hostkit::RunLoop::main().stop();
            _failed = true;
            return false;
        }
        _window->addSubview(_view.get());
        _glView = vexel::GLViewImpl::createWithEAGLView(_view.get());
        _glView->retain();
        vexel::Director::getInstance()->setOpenGLView(_glView);
        _window->makeKeyAndVisible();
        if (_script) _script->play(_window.get());
        _application.run();
        if (!_options.shots.empty()) watchForShots();
        return true;
    }
    void applicationWillResignActive() override { vexel::log("vexel-client: resigned active"); }
    void applicationDidBecomeActive() override { vexel::log("vexel-client: became active"); }
    void applicationDidEnterBackground() override { _application.applicationDidEnterBackground(); }
    void applicationWillEnterForeground() override { _application.applicationWillEnterForeground(); }
    void applicationDidReceiveMemoryWarning() override { vexel::log("vexel-client: memory warning"); }
    void applicationWillTerminate() override
    {
        if (_script) _script->stop();
        vexel::VXDirectorCaller::destroy();
    }

    bool failed() const { return _failed; }
    bool shotFailed() const { return _shotFailed; }
    vexel::VXEAGLView* view() const { return _view.get(); }

private:
    // Runs after the display link in every pass of the run loop, so each frame asked for is
    // written once it has been drawn and presented.
    void watchForShots()
    {
        hostkit::RunLoop::main().addSource([this](double) {
            const uint64_t frame = _view->context()->presentedFrames();
            if (frame == _lastShotFrame) return;
            _lastShotFrame = frame;
            for (const auto& shot : _options.shots) {
                if (static_cast<uint64_t>(shot.first) != frame) continue;
                hostkit::EAGLContext::setCurrentContext(_view->context());
                glBindFramebuffer(GL_FRAMEBUFFER, _view->renderer()->defaultFrameBuffer());
                if (writeClientScreenshot(shot.second, _view->getWidth(), _view->getHeight())) {
                    vexel::log("vexel-client: frame %ld written to %s", shot.first, shot.second.c_str());
                } else {
                    vexel::log("vexel-client: could not write frame %ld to %s", shot.first, shot.second.c_str());
                    _shotFailed = true;
                }
            }
        });
    }

    const ClientOptions& _options;
    hostkit::InputScript* _script;
    ClientApplication _application;
    std::unique_ptr<hostkit::UIWindow> _window;
    std::unique_ptr<hostkit::X11Window> _x11;
    std::unique_ptr<vexel::VXEAGLView> _view;
    vexel::GLViewImpl* _glView = nullptr;
    uint64_t _lastShotFrame = 0;
    bool _shotFailed = false;
    bool _failed = false;
};

bool writeClientScreenshot(const std::string& path, int width, int height)
{
    std::vector<uint8_t> pixels = hostkit::readPixels(0, 0, width, height);
    // GL rows run bottom to top; PNG rows top to bottom.
    const size_t stride = static_cast<size_t>(width) * 4;
    std::vector<uint8_t> flipped(pixels.size());
    for (int y = 0; y < height; ++y) {
        std::memcpy(flipped.data() + stride * static_cast<size_t>(y),
                    pixels.data() + stride * static_cast<size_t>(height - 1 - y), stride);
    }
    std::vector<uint8_t> png = hostkit::encodePNG(flipped.data(), width, height, 4);
    return !png.empty() && hostkit::writeFileAtomically(path, png.data(), png.size());
}

} // namespace

int runClient(const ClientOptions& options)
{
    std::unique_ptr<hostkit::InputScript> script;
    if (!options.inputScript.empty()) {
        script = std::make_unique<hostkit::InputScript>();
        std::string error;
        if (!script->loadFile(options.inputScript, &error)) {
            vexel::log("vexel-client: input script %s: %s", options.inputScript.c_str(), error.c_str());
            return 2;
        }
    }

    hostkit::RunLoop& loop = hostkit::RunLoop::main();
    if (options.frames > 0) {
        loop.setManualMode(true);
        loop.setPassLimit(static_cast<uint64_t>(options.frames));
    }

    int status = 0;
    {
        ClientController controller(options, script.get());
        hostkit::UIApplicationMain(controller);
        if (controller.failed()) {
            status = 1;
        } else {
            vexel::VXEAGLView* view = controller.view();
            if (controller.shotFailed()) status = 1;
            hostkit::EAGLContext::setCurrentContext(view->context());
            if (!options.screenshot.empty()) {
                glBindFramebuffer(GL_FRAMEBUFFER, view->renderer()->defaultFrameBuffer());
                if (!writeClientScreenshot(options.screenshot, view->getWidth(), view->getHeight())) {
                    vexel::log("vexel-client: could not write the screenshot to %s", options.screenshot.c_str());
                    status = 1;
                }
            }
            vexel::log("vexel-client: %llu frames", static_cast<unsigned long long>(view->context()->presentedFrames()));
        }
        if (vexel::Director* director = vexel::Director::getInstanceIfCreated()) {
            director->end();
            director->mainLoop();
        }
    }
    vexel::VXAccelerometerDispatcher::releaseSharedAccelerometerDispatcher();
    return status;
}
