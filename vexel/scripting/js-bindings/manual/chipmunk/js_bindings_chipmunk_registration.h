#pragma once

// The script namespace "cp": its classes, its functions and the release of the objects behind them.

#include <jsapi.h>

// The classes of "cp", in the order they are created (each after its parent).
enum class CPClass : int {
    Base,
    Constraint,
    GrooveJoint,
    SimpleMotor,
    PivotJoint,
    PinJoint,
    SlideJoint,
    GearJoint,
    DampedRotarySpring,
    DampedSpring,
    RatchetJoint,
    RotaryLimitJoint,
    Arbiter,
    Space,
    Body,
    Shape,
    CircleShape,
    SegmentShape,
    PolyShape,
    SegmentQueryInfo,
    NearestPointQueryInfo,
    SplittingPlane,
    Count,
};

const JSClass* jsb_cp_class(CPClass which);
// The prototype of the class in the running engine, null before registration.
JSObject* jsb_cp_prototype(CPClass which);

// The registration callback: a new namespace object "cp" on the global, its classes and functions.
void register_vexel_chipmunk(JSContext* cx, JS::HandleObject global);
