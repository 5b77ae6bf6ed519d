// vexel-native-sample: the client's platform path (the application controller, the GL view, the
// display link, injected input) with the engine's sample scenes built natively in place of the
// scripts. Tests use it to follow platform input to engine listeners, which it logs.

#include <string>
#include <vector>

#include "app/linux/ClientHost.h"
#include "hostkit/foundation/ProcessEnvironment.h"
#include "tests/app/native-sample/SampleScene.h"
#include "vexel/core/VXDirector.h"
#include "vexel/core/VXEventAcceleration.h"
#include "vexel/core/VXEventDispatcher.h"
#include "vexel/core/VXEventListenerAcceleration.h"
#include "vexel/core/VXEventListenerTouch.h"
#include "vexel/core/VXLog.h"
#include "vexel/core/VXTouch.h"
#include "vexel/platform/VXApplication.h"
#include "vexel/platform/VXDevice.h"
#include "vexel/scene/VXScene.h"

namespace {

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

class NativeSampleApplication : public vexel::Application {
public:
    bool applicationDidFinishLaunching() override
    {
        vexel::Director* director = vexel::Director::getInstance();
        setAnimationInterval(1.0f / 60);
        vexel::Device::setAccelerometerEnabled(true);
        listenForInput(director->getEventDispatcher());
        // The sample scene, or an empty scene on the backdrop colour when the bundle has no sheet.
        director->setClearColor(vexel::Color4F(0.1f, 0.3f, 0.35f, 1.0f));
        vexel::Scene* scene = createSampleScene();
        director->runWithScene(scene ? scene : vexel::Scene::create());
        return true;
    }
    void applicationDidEnterBackground() override { vexel::log("vexel-client: entered the background"); }
    void applicationWillEnterForeground() override { vexel::log("vexel-client: returning to the foreground"); }
};

NativeSampleApplication s_application;

} // namespace

int main(int argc, char** argv)
{
    hostkit::setProcessEnvironment();
    return clientMain(argc, argv);
}
