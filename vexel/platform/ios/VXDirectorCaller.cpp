#include "vexel/platform/ios/VXDirectorCaller.h"

#include <vector>

#include "hostkit/display_link/DisplayLink.h"
#include "hostkit/eagl/EAGLContext.h"
#include "vexel/platform/VXDirectorBridge.h"
#include "vexel/platform/VXGLView.h"
#include "vexel/platform/ios/VXEAGLView.h"

namespace vexel {

namespace {
VXDirectorCaller* s_sharedDirectorCaller = nullptr;
// Display links stopped during their own tick; they cannot be freed while they are running.
std::vector<std::unique_ptr<hostkit::DisplayLink>> s_retiredDisplayLinks;
} // namespace

VXDirectorCaller* VXDirectorCaller::sharedDirectorCaller()
{
    if (!s_sharedDirectorCaller) s_sharedDirectorCaller = new VXDirectorCaller();
    return s_sharedDirectorCaller;
}

void VXDirectorCaller::destroy()
{
    if (!s_sharedDirectorCaller) return;
    VXDirectorCaller* caller = s_sharedDirectorCaller;
    s_sharedDirectorCaller = nullptr;
    caller->stopMainLoop();
    if (caller->_inTick) caller->_destroyAfterTick = true;
    else delete caller;
}

VXDirectorCaller::~VXDirectorCaller()
{
    stopMainLoop();
}

void VXDirectorCaller::startMainLoop()
{
    stopMainLoop();
    _displayLink = std::make_unique<hostkit::DisplayLink>([this](hostkit::DisplayLink&) { doCaller(); });
    _displayLink->setFrameInterval(_interval);
    _displayLink->addToRunLoop();
}

void VXDirectorCaller::stopMainLoop()
{
    if (!_displayLink) return;
    _displayLink->invalidate();
    if (_inTick) s_retiredDisplayLinks.push_back(std::move(_displayLink));
    else _displayLink.reset();
}

void VXDirectorCaller::setAnimationInterval(double seconds)
{
    stopMainLoop();
    _interval = static_cast<int>(seconds * 60.0);
    startMainLoop();
}

void VXDirectorCaller::doCaller()
{
    s_retiredDisplayLinks.clear();
    DirectorBridge* director = DirectorBridge::getInstance();
    if (!director) return;
    if (GLView* glView = director->getOpenGLView()) {
        if (auto* view = static_cast<VXEAGLView*>(glView->getEAGLView())) {
            hostkit::EAGLContext::setCurrentContext(view->context());
        }
    }
    _inTick = true;
    director->mainLoop();
    _inTick = false;
    if (_destroyAfterTick) delete this;
}

} // namespace vexel
