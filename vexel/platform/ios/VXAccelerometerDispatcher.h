#pragma once

#include <memory>

#include "vexel/core/VXEventAcceleration.h"

namespace hostkit {
class MotionManager;
struct AccelerometerData;
} // namespace hostkit

namespace vexel {

// Turns the motion manager's accelerometer updates into acceleration events, adjusted to the
// interface orientation, dispatched on the main thread through the director's event dispatcher.
class VXAccelerometerDispatcher {
public:
    // Made on first use and kept.
    static VXAccelerometerDispatcher* sharedAccelerometerDispatcher();
    // Releases the shared dispatcher (and its motion manager).
    static void releaseSharedAccelerometerDispatcher();

    ~VXAccelerometerDispatcher();

    void setAccelerometerEnabled(bool enabled);
    void setAccelerometerInterval(float seconds);
    // One motion update.
    void accelerometer(const hostkit::AccelerometerData& data);

    const Acceleration& currentAcceleration() const { return _acceleration; }

private:
    VXAccelerometerDispatcher();

    Acceleration _acceleration;
    std::unique_ptr<hostkit::MotionManager> _motionManager;
};

} // namespace vexel
