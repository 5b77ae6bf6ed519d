#include "app/linux/ClientHost.h"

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
#include "vexel/core/VXEventDispatcher.h"
#include "vexel/core/VXEventListenerAcceleration.h"
#include "vexel/core/VXEventListenerTouch.h"
#include "vexel/core/VXLog.h"
#include "vexel/core/VXTouch.h"
#include "vexel/platform/VXApplication.h"
#include "vexel/platform/VXDevice.h"
#include "vexel/platform/VXDirectorBridge.h"
#include "vexel/platform/ios/VXEAGLView.h"
#include "vexel/platform/ios/VXAccelerometerDispatcher.h"
#include "vexel/platform/ios/VXDirectorCaller.h"
#include "vexel/platform/ios/VXES2Renderer.h"
#include "vexel/platform/ios/VXGLViewImpl.h"

namespace {

// Fills the director's place for the platform layer until the director exists: it owns the event
// dispatcher and draws a backdrop each frame.
class ClientDirector : public vexel::DirectorBridge {
public:
    ClientDirector()
    {
        _dispatcher = new vexel::EventDispatcher();
        _dispatcher->setEnabled(true);
        auto* touches = vexel::EventListenerTouchAllAtOnce::create();
        touches->onTouchesBegan = [](const std::vector<vexel::Touch*>& t, vexel::Event*) { report("began", t); };
        touches->onTouchesMoved = [](const std::vector<vexel::Touch*>& t, vexel::Event*) { report("moved", t); };
        touches->onTouchesEnded = [](const std::vector<vexel::Touch*>& t, vexel::Event*) { report("ended", t); };
        touches->onTouchesCancelled = [](const std::vector<vexel::Touch*>& t, vexel::Event*) { report("cancelled", t); };
        _dispatcher->addEventListenerWithFixedPriority(touches, 1);
        auto* acceleration = vexel::EventListenerAcceleration::create([](vexel::Acceleration* a, vexel::Event*) {
            vexel::log("vexel-client: acceleration %g %g %g", a->x, a->y, a->z);
        });
        _dispatcher->addEventListenerWithFixedPriority(acceleration, 1);
    }
    ~ClientDirector() override { _dispatcher->release(); }

    void setView(vexel::GLView* view) { _view = view; }
    vexel::GLView* getOpenGLView() override { return _view; }
    vexel::EventDispatcher* getEventDispatcher() override { return _dispatcher; }

    void mainLoop() override
    {
        drawScene();
        vexel::PoolManager::getInstance()->getCurrentPool()->clear();
    }
    void drawScene() override
    {
        if (!_view) return;
        auto* platformView = static_cast<vexel::VXEAGLView*>(_view->getEAGLView());
        glBindFramebuffer(GL_FRAMEBUFFER, platformView->renderer()->defaultFrameBuffer());
        glViewport(0, 0, platformView->renderer()->backingWidth(), platformView->renderer()->backingHeight());
        // Until the engine draws the sample, the frame is a slowly changing backdrop.
        const float phase = static_cast<float>(_frames++ % 120) / 120.0f;
        glClearColor(0.1f, 0.2f + 0.2f * phase, 0.35f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        _view->swapBuffers();
    }

private:
    static void report(const char* phase, const std::vector<vexel::Touch*>& touches)
    {
        std::string text;
        for (vexel::Touch* t : touches) {
            char one[64];
            std::snprintf(one, sizeof one, " %d (%g, %g)", t->getID(), t->getLocationInView().x, t->getLocationInView().y);
            text += one;
        }
        vexel::log("vexel-client: touches %s%s", phase, text.c_str());
    }

    vexel::EventDispatcher* _dispatcher = nullptr;
    vexel::GLView* _view = nullptr;
    long _frames = 0;
};

// Stands in for the application shell's AppDelegate.
class ClientApplication : public vexel::Application {
public:
    bool applicationDidFinishLaunching() override
    {
        setAnimationInterval(1.0f / 60);
        vexel::Device::setAccelerometerEnabled(true);
        return true;
    }
    void applicationDidEnterBackground() override { vexel::log("vexel-client: entered the background"); }
    void applicationWillEnterForeground() override { vexel::log("vexel-client: returning to the foreground"); }
};

// Stands in for the application controller: makes the window and the GL view, then runs the
// application, and passes the lifecycle on.
class ClientController : public hostkit::UIApplicationDelegate {
public:
    ClientController(const ClientOptions& options, ClientDirector& director, hostkit::InputScript* script)
        : _options(options), _director(director), _script(script)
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
        _director.setView(_glView);
        _window->makeKeyAndVisible();
        if (_script) _script->play(_window.get());
        _application.run();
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
    vexel::VXEAGLView* view() const { return _view.get(); }

private:
    const ClientOptions& _options;
    ClientDirector& _director;
    hostkit::InputScript* _script;
    ClientApplication _application;
    std::unique_ptr<hostkit::UIWindow> _window;
    std::unique_ptr<hostkit::X11Window> _x11;
    std::unique_ptr<vexel::VXEAGLView> _view;
    vexel::GLViewImpl* _glView = nullptr;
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

    ClientDirector director;
    vexel::DirectorBridge::setInstance(&director);
    int status = 0;
    {
        ClientController controller(options, director, script.get());
        hostkit::UIApplicationMain(controller);
        if (controller.failed()) {
            status = 1;
        } else {
            vexel::VXEAGLView* view = controller.view();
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
        director.setView(nullptr);
    }
    vexel::DirectorBridge::setInstance(nullptr);
    vexel::VXAccelerometerDispatcher::releaseSharedAccelerometerDispatcher();
    return status;
}
