#include "hostkit/core_motion/MotionManager.h"

#include <algorithm>
#include <vector>

namespace hostkit {

namespace {
std::vector<MotionManager*>& motionManagers()
{
    static std::vector<MotionManager*> managers;
    return managers;
}
} // namespace

MotionManager::MotionManager()
{
    motionManagers().push_back(this);
}

MotionManager::~MotionManager()
{
    auto& managers = motionManagers();
    managers.erase(std::remove(managers.begin(), managers.end(), this), managers.end());
}

void MotionManager::startAccelerometerUpdates(Handler handler)
{
    _handler = std::move(handler);
}

void MotionManager::stopAccelerometerUpdates()
{
    _handler = nullptr;
}

void MotionManager::injectAcceleration(const AccelerometerData& data)
{
    const std::vector<MotionManager*> managers = motionManagers();
    for (MotionManager* manager : managers) {
        if (manager->_handler) {
            Handler handler = manager->_handler;
            handler(data);
        }
    }
}

} // namespace hostkit
