#pragma once

#include <functional>

namespace hostkit {

struct AccelerometerData {
    double x = 0, y = 0, z = 0; // units of gravity
    double timestamp = 0;       // seconds
};

// Core Motion's motion manager. There is no sensor: accelerations are injected (by the input
// script) on the main thread and delivered at once to every manager whose updates are on.
class MotionManager {
public:
    using Handler = std::function<void(const AccelerometerData&)>;

    MotionManager();
    ~MotionManager();
    MotionManager(const MotionManager&) = delete;
    MotionManager& operator=(const MotionManager&) = delete;

    double accelerometerUpdateInterval() const { return _interval; }
    void setAccelerometerUpdateInterval(double seconds) { _interval = seconds; }

    void startAccelerometerUpdates(Handler handler);
    void stopAccelerometerUpdates();
    bool isAccelerometerActive() const { return static_cast<bool>(_handler); }

    // Delivers one reading to every active manager.
    static void injectAcceleration(const AccelerometerData& data);

private:
    double _interval = 0.02;
    Handler _handler;
};

} // namespace hostkit
