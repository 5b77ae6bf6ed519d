#pragma once

// The older Chipmunk interface that the "cp" bindings speak, over the Chipmunk 7 that Debian ships.
//
// Every function keeps the older name, arguments and behaviour (layers and groups become shape
// filters, anchors keep the names Anchr1/Anchr2, polygons keep clockwise winding and their vertex
// order, velocity limits and stored switches live here). Chipmunk aborts the process on a broken
// precondition; here each one is checked before the library is called, and a broken one leaves the
// library untouched, records the older text for `takeFault` and returns a zero result.
//
// The adapter also keeps the registry of live physics objects with their kinds: everything made
// through it is entered, everything freed leaves, and a script handle converts only when it names
// a live object of the kind a parameter wants.

#include <chipmunk/chipmunk.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace cpcompat {

// Library integers as the older interface has them.
using Bool = int32_t;
using Layers = uint32_t;
using Group = uintptr_t;
using CollisionType = uintptr_t;
using Timestamp = uint32_t;

enum class Kind : uint8_t {
    Space,
    Body,
    Shape,
    Constraint,
    Arbiter,
    // What "shapeDestroy" and "spaceDestroy" leave: memory that only "...Free" (and "spaceInit")
    // still takes.
    DestroyedShape,
    DestroyedSpace,
    // Records the bindings hand to scripts: query results (owned by their objects) and the planes of
    // a polygon (alive with the polygon).
    SegmentInfo,
    PointInfo,
    Plane,
};

// ---- Registry of live objects ----
void track(void* object, Kind kind);
void untrack(void* object);
bool isLive(const void* object, Kind kind);
// Called for every object that leaves the registry (the bindings drop what they keep for it).
using ReleaseHook = void (*)(void* object, Kind kind);
void setReleaseHook(ReleaseHook hook);
// How many objects of a kind are live (for tests and the debug console).
size_t liveCount(Kind kind);

// Frees every object still live (what scripts made and never freed), when the script engine stops.
void releaseAll();

// The text of the precondition the last call broke, once; null when it broke none.
const char* takeFault();

// Every message of the library's own checks (as the library holds it), where the library checks
// it, and what of the adapter keeps scripts from it.
struct LibraryCheck {
    const char* message;
    const char* where;
    const char* keptBy;
};
const LibraryCheck* libraryChecks(size_t* count);

// ---- Bodies ----
cpBody* cpBodyNew(cpFloat mass, cpFloat moment);
cpBody* cpBodyNewStatic();
cpBody* cpBodyInit(cpBody* body, cpFloat mass, cpFloat moment);
cpBody* cpBodyInitStatic(cpBody* body);
void cpBodyDestroy(cpBody* body);
void cpBodyFree(cpBody* body);
// What a collected owner does: frees the body now, or once no space, shape or constraint uses it.
void cpBodyFreeWhenUnused(cpBody* body);
void cpBodyActivate(cpBody* body);
void cpBodyActivateStatic(cpBody* body, cpShape* filter);
void cpBodySleep(cpBody* body);
void cpBodySleepWithGroup(cpBody* body, cpBody* group);
void cpBodyResetForces(cpBody* body);
void cpBodyApplyForce(cpBody* body, cpVect force, cpVect offset);
void cpBodyApplyImpulse(cpBody* body, cpVect impulse, cpVect offset);
cpFloat cpBodyGetAngVel(cpBody* body);
cpFloat cpBodyGetAngVelLimit(cpBody* body);
cpFloat cpBodyGetAngle(cpBody* body);
cpFloat cpBodyGetMass(cpBody* body);
cpFloat cpBodyGetMoment(cpBody* body);
cpFloat cpBodyGetTorque(cpBody* body);
cpFloat cpBodyGetVelLimit(cpBody* body);
cpFloat cpBodyKineticEnergy(cpBody* body);
cpVect cpBodyGetForce(cpBody* body);
cpVect cpBodyGetPos(cpBody* body);
cpVect cpBodyGetRot(cpBody* body);
cpVect cpBodyGetVel(cpBody* body);
cpSpace* cpBodyGetSpace(cpBody* body);
cpVect cpBodyGetVelAtLocalPoint(cpBody* body, cpVect point);
cpVect cpBodyGetVelAtWorldPoint(cpBody* body, cpVect point);
cpVect cpBodyLocal2World(cpBody* body, cpVect point);
cpVect cpBodyWorld2Local(cpBody* body, cpVect point);
Bool cpBodyIsRogue(cpBody* body);
Bool cpBodyIsSleeping(cpBody* body);
Bool cpBodyIsStatic(cpBody* body);
void cpBodySetAngVel(cpBody* body, cpFloat value);
void cpBodySetAngVelLimit(cpBody* body, cpFloat value);
void cpBodySetAngle(cpBody* body, cpFloat value);
void cpBodySetMass(cpBody* body, cpFloat value);
void cpBodySetMoment(cpBody* body, cpFloat value);
void cpBodySetTorque(cpBody* body, cpFloat value);
void cpBodySetVelLimit(cpBody* body, cpFloat value);
void cpBodyUpdatePosition(cpBody* body, cpFloat dt);
void cpBodySetForce(cpBody* body, cpVect value);
void cpBodySetPos(cpBody* body, cpVect value);
void cpBodySetVel(cpBody* body, cpVect value);
void cpBodyUpdateVelocity(cpBody* body, cpVect gravity, cpFloat damping, cpFloat dt);
// The body's user data, as the older interface stores it (setting wakes the body).
void* cpBodyGetUserData(cpBody* body);
void cpBodySetUserData(cpBody* body, void* data);

// ---- Areas and moments ----
cpFloat cpAreaForCircle(cpFloat r1, cpFloat r2);
cpFloat cpAreaForSegment(cpVect a, cpVect b, cpFloat radius);
cpFloat cpAreaForPoly(int count, const cpVect* verts);
cpFloat cpMomentForBox(cpFloat m, cpFloat width, cpFloat height);
cpFloat cpMomentForBox2(cpFloat m, cpBB box);
cpFloat cpMomentForCircle(cpFloat m, cpFloat r1, cpFloat r2, cpVect offset);
cpFloat cpMomentForSegment(cpFloat m, cpVect a, cpVect b);
cpFloat cpMomentForPoly(cpFloat m, int count, const cpVect* verts, cpVect offset);
cpVect cpCentroidForPoly(int count, const cpVect* verts);

// ---- Bounding boxes ----
cpFloat cpBBArea(cpBB bb);
cpVect cpBBClampVect(cpBB bb, cpVect v);
cpVect cpBBWrapVect(cpBB bb, cpVect v);
Bool cpBBContainsBB(cpBB a, cpBB b);
Bool cpBBIntersects(cpBB a, cpBB b);
Bool cpBBContainsVect(cpBB bb, cpVect v);
cpBB cpBBExpand(cpBB bb, cpVect v);
Bool cpBBIntersectsSegment(cpBB bb, cpVect a, cpVect b);
cpBB cpBBMerge(cpBB a, cpBB b);
cpFloat cpBBMergedArea(cpBB a, cpBB b);
cpBB cpBBNew(cpFloat l, cpFloat b, cpFloat r, cpFloat t);
cpBB cpBBNewForCircle(cpVect p, cpFloat r);
cpFloat cpBBSegmentQuery(cpBB bb, cpVect a, cpVect b);

// ---- Arbiters ----
int cpArbiterGetCount(cpArbiter* arb);
cpFloat cpArbiterGetDepth(cpArbiter* arb, int i);
cpVect cpArbiterGetNormal(cpArbiter* arb, int i);
cpVect cpArbiterGetPoint(cpArbiter* arb, int i);
cpFloat cpArbiterGetElasticity(cpArbiter* arb);
cpFloat cpArbiterGetFriction(cpArbiter* arb);
cpFloat cpArbiterTotalKE(cpArbiter* arb);
cpVect cpArbiterGetSurfaceVelocity(cpArbiter* arb);
cpVect cpArbiterTotalImpulse(cpArbiter* arb);
cpVect cpArbiterTotalImpulseWithFriction(cpArbiter* arb);
void cpArbiterIgnore(cpArbiter* arb);
Bool cpArbiterIsFirstContact(cpArbiter* arb);
void cpArbiterSetElasticity(cpArbiter* arb, cpFloat value);
void cpArbiterSetFriction(cpArbiter* arb, cpFloat value);
void cpArbiterSetSurfaceVelocity(cpArbiter* arb, cpVect value);

// ---- Shapes ----
cpShape* cpBoxShapeNew(cpBody* body, cpFloat width, cpFloat height);
cpShape* cpBoxShapeNew2(cpBody* body, cpBB box);
cpShape* cpCircleShapeNew(cpBody* body, cpFloat radius, cpVect offset);
cpShape* cpSegmentShapeNew(cpBody* body, cpVect a, cpVect b, cpFloat radius);
// A convex polygon wound clockwise, moved by the offset; the vertices are copied.
cpShape* cpPolyShapeNew(cpBody* body, int count, const cpVect* verts, cpVect offset);
cpVect cpCircleShapeGetOffset(cpShape* shape);
cpFloat cpCircleShapeGetRadius(cpShape* shape);
int cpPolyShapeGetNumVerts(cpShape* shape);
cpVect cpPolyShapeGetVert(cpShape* shape, int index);
// One plane {n, d} per edge, in vertex order; the array lives as long as the polygon.
struct SplittingPlane {
    cpVect n;
    cpFloat d;
};
const SplittingPlane* polyShapePlanes(cpShape* shape, int* count);
void cpResetShapeIdCounter();
cpVect cpSegmentShapeGetA(cpShape* shape);
cpVect cpSegmentShapeGetB(cpShape* shape);
cpVect cpSegmentShapeGetNormal(cpShape* shape);
cpFloat cpSegmentShapeGetRadius(cpShape* shape);
void cpSegmentShapeSetNeighbors(cpShape* shape, cpVect prev, cpVect next);
cpBB cpShapeCacheBB(cpShape* shape);
cpBB cpShapeGetBB(cpShape* shape);
cpBB cpShapeUpdate(cpShape* shape, cpVect pos, cpVect rot);
void cpShapeDestroy(cpShape* shape);
void cpShapeFree(cpShape* shape);
cpBody* cpShapeGetBody(cpShape* shape);
cpSpace* cpShapeGetSpace(cpShape* shape);
CollisionType cpShapeGetCollisionType(cpShape* shape);
Group cpShapeGetGroup(cpShape* shape);
Layers cpShapeGetLayers(cpShape* shape);
cpFloat cpShapeGetElasticity(cpShape* shape);
cpFloat cpShapeGetFriction(cpShape* shape);
Bool cpShapeGetSensor(cpShape* shape);
cpVect cpShapeGetSurfaceVelocity(cpShape* shape);
Bool cpShapePointQuery(cpShape* shape, cpVect p);
void cpShapeSetBody(cpShape* shape, cpBody* body);
void cpShapeSetCollisionType(cpShape* shape, CollisionType type);
void cpShapeSetGroup(cpShape* shape, Group group);
void cpShapeSetLayers(cpShape* shape, Layers layers);
void cpShapeSetElasticity(cpShape* shape, cpFloat value);
void cpShapeSetFriction(cpShape* shape, cpFloat value);
void cpShapeSetSensor(cpShape* shape, Bool sensor);
void cpShapeSetSurfaceVelocity(cpShape* shape, cpVect value);
// The filter that queries use for a layer mask and a group, as the older interface tests them.
cpShapeFilter queryFilter(Layers layers, Group group);

// ---- Constraints ----
void cpConstraintActivateBodies(cpConstraint* constraint);
void cpConstraintDestroy(cpConstraint* constraint);
void cpConstraintFree(cpConstraint* constraint);
cpBody* cpConstraintGetA(cpConstraint* constraint);
cpBody* cpConstraintGetB(cpConstraint* constraint);
cpSpace* cpConstraintGetSpace(cpConstraint* constraint);
cpFloat cpConstraintGetErrorBias(cpConstraint* constraint);
cpFloat cpConstraintGetImpulse(cpConstraint* constraint);
cpFloat cpConstraintGetMaxBias(cpConstraint* constraint);
cpFloat cpConstraintGetMaxForce(cpConstraint* constraint);
void cpConstraintSetErrorBias(cpConstraint* constraint, cpFloat value);
void cpConstraintSetMaxBias(cpConstraint* constraint, cpFloat value);
void cpConstraintSetMaxForce(cpConstraint* constraint, cpFloat value);

cpConstraint* cpDampedRotarySpringNew(cpBody* a, cpBody* b, cpFloat restAngle, cpFloat stiffness, cpFloat damping);
cpConstraint* cpDampedSpringNew(cpBody* a, cpBody* b, cpVect anchr1, cpVect anchr2, cpFloat restLength,
                                cpFloat stiffness, cpFloat damping);
cpConstraint* cpGearJointNew(cpBody* a, cpBody* b, cpFloat phase, cpFloat ratio);
cpConstraint* cpGrooveJointNew(cpBody* a, cpBody* b, cpVect grooveA, cpVect grooveB, cpVect anchr2);
cpConstraint* cpPinJointNew(cpBody* a, cpBody* b, cpVect anchr1, cpVect anchr2);
cpConstraint* cpPivotJointNew(cpBody* a, cpBody* b, cpVect pivot);
cpConstraint* cpPivotJointNew2(cpBody* a, cpBody* b, cpVect anchr1, cpVect anchr2);
cpConstraint* cpRatchetJointNew(cpBody* a, cpBody* b, cpFloat phase, cpFloat ratchet);
cpConstraint* cpRotaryLimitJointNew(cpBody* a, cpBody* b, cpFloat min, cpFloat max);
cpConstraint* cpSimpleMotorNew(cpBody* a, cpBody* b, cpFloat rate);
cpConstraint* cpSlideJointNew(cpBody* a, cpBody* b, cpVect anchr1, cpVect anchr2, cpFloat min, cpFloat max);

// The accessors of one joint kind: the constraint must be of that kind.
#define CPCOMPAT_JOINT_PROPERTY(Kind, Name, Type)          \
    Type cp##Kind##Get##Name(cpConstraint* constraint); \
    void cp##Kind##Set##Name(cpConstraint* constraint, Type value);
CPCOMPAT_JOINT_PROPERTY(DampedRotarySpring, Damping, cpFloat)
CPCOMPAT_JOINT_PROPERTY(DampedRotarySpring, RestAngle, cpFloat)
CPCOMPAT_JOINT_PROPERTY(DampedRotarySpring, Stiffness, cpFloat)
CPCOMPAT_JOINT_PROPERTY(DampedSpring, Damping, cpFloat)
CPCOMPAT_JOINT_PROPERTY(DampedSpring, RestLength, cpFloat)
CPCOMPAT_JOINT_PROPERTY(DampedSpring, Stiffness, cpFloat)
CPCOMPAT_JOINT_PROPERTY(DampedSpring, Anchr1, cpVect)
CPCOMPAT_JOINT_PROPERTY(DampedSpring, Anchr2, cpVect)
CPCOMPAT_JOINT_PROPERTY(GearJoint, Phase, cpFloat)
CPCOMPAT_JOINT_PROPERTY(GearJoint, Ratio, cpFloat)
CPCOMPAT_JOINT_PROPERTY(GrooveJoint, Anchr2, cpVect)
CPCOMPAT_JOINT_PROPERTY(GrooveJoint, GrooveA, cpVect)
CPCOMPAT_JOINT_PROPERTY(GrooveJoint, GrooveB, cpVect)
CPCOMPAT_JOINT_PROPERTY(PinJoint, Dist, cpFloat)
CPCOMPAT_JOINT_PROPERTY(PinJoint, Anchr1, cpVect)
CPCOMPAT_JOINT_PROPERTY(PinJoint, Anchr2, cpVect)
CPCOMPAT_JOINT_PROPERTY(PivotJoint, Anchr1, cpVect)
CPCOMPAT_JOINT_PROPERTY(PivotJoint, Anchr2, cpVect)
CPCOMPAT_JOINT_PROPERTY(RatchetJoint, Angle, cpFloat)
CPCOMPAT_JOINT_PROPERTY(RatchetJoint, Phase, cpFloat)
CPCOMPAT_JOINT_PROPERTY(RatchetJoint, Ratchet, cpFloat)
CPCOMPAT_JOINT_PROPERTY(RotaryLimitJoint, Max, cpFloat)
CPCOMPAT_JOINT_PROPERTY(RotaryLimitJoint, Min, cpFloat)
CPCOMPAT_JOINT_PROPERTY(SimpleMotor, Rate, cpFloat)
CPCOMPAT_JOINT_PROPERTY(SlideJoint, Anchr1, cpVect)
CPCOMPAT_JOINT_PROPERTY(SlideJoint, Anchr2, cpVect)
CPCOMPAT_JOINT_PROPERTY(SlideJoint, Max, cpFloat)
CPCOMPAT_JOINT_PROPERTY(SlideJoint, Min, cpFloat)
#undef CPCOMPAT_JOINT_PROPERTY

// ---- Spaces ----
cpSpace* cpSpaceNew();
cpSpace* cpSpaceInit(cpSpace* space);
void cpSpaceDestroy(cpSpace* space);
void cpSpaceFree(cpSpace* space);
// Called with every space just before it is emptied and released (collision handlers and post-step
// records of the bindings go first). A release that must wait for a library call on the space to
// return calls it twice: at once with `final` false (nothing of the space may call script any
// more), and with `final` true just before the space is emptied.
using SpaceReleaseHook = void (*)(cpSpace* space, bool final);
void setSpaceReleaseHook(SpaceReleaseHook hook);
// Marks a library call on the space that can run its callbacks (a step, a query, a walk). The
// library still reads the space after its post-step callbacks return, and runs them with the space
// already unlocked: a free or destroy asked for meanwhile is carried out when the outermost such
// call returns.
// Called when the outermost such call on a space returns, unless the space is to be let go of.
using SpaceCallEndHook = void (*)(cpSpace* space);
void setSpaceCallEndHook(SpaceCallEndHook hook);
class SpaceCall {
public:
    explicit SpaceCall(cpSpace* space);
    ~SpaceCall();
    SpaceCall(const SpaceCall&) = delete;
    SpaceCall& operator=(const SpaceCall&) = delete;

private:
    cpSpace* _space;
};
void cpSpaceReindexStatic(cpSpace* space);
cpBody* cpSpaceAddBody(cpSpace* space, cpBody* body);
cpShape* cpSpaceAddShape(cpSpace* space, cpShape* shape);
cpShape* cpSpaceAddStaticShape(cpSpace* space, cpShape* shape);
cpConstraint* cpSpaceAddConstraint(cpSpace* space, cpConstraint* constraint);
void cpSpaceRemoveBody(cpSpace* space, cpBody* body);
void cpSpaceReindexShapesForBody(cpSpace* space, cpBody* body);
void cpSpaceRemoveShape(cpSpace* space, cpShape* shape);
void cpSpaceRemoveStaticShape(cpSpace* space, cpShape* shape);
void cpSpaceReindexShape(cpSpace* space, cpShape* shape);
void cpSpaceActivateShapesTouchingShape(cpSpace* space, cpShape* shape);
void cpSpaceRemoveConstraint(cpSpace* space, cpConstraint* constraint);
Bool cpSpaceContainsBody(cpSpace* space, cpBody* body);
Bool cpSpaceContainsShape(cpSpace* space, cpShape* shape);
Bool cpSpaceContainsConstraint(cpSpace* space, cpConstraint* constraint);
cpFloat cpSpaceGetCollisionBias(cpSpace* space);
cpFloat cpSpaceGetCollisionSlop(cpSpace* space);
cpFloat cpSpaceGetCurrentTimeStep(cpSpace* space);
cpFloat cpSpaceGetDamping(cpSpace* space);
cpFloat cpSpaceGetIdleSpeedThreshold(cpSpace* space);
cpFloat cpSpaceGetSleepTimeThreshold(cpSpace* space);
void cpSpaceSetCollisionBias(cpSpace* space, cpFloat value);
void cpSpaceSetCollisionSlop(cpSpace* space, cpFloat value);
void cpSpaceSetDamping(cpSpace* space, cpFloat value);
void cpSpaceSetIdleSpeedThreshold(cpSpace* space, cpFloat value);
void cpSpaceSetSleepTimeThreshold(cpSpace* space, cpFloat value);
Timestamp cpSpaceGetCollisionPersistence(cpSpace* space);
void cpSpaceSetCollisionPersistence(cpSpace* space, Timestamp value);
Bool cpSpaceGetEnableContactGraph(cpSpace* space);
void cpSpaceSetEnableContactGraph(cpSpace* space, Bool value);
Bool cpSpaceIsLocked(cpSpace* space);
int cpSpaceGetIterations(cpSpace* space);
void cpSpaceSetIterations(cpSpace* space, int value);
cpVect cpSpaceGetGravity(cpSpace* space);
void cpSpaceSetGravity(cpSpace* space, cpVect value);
cpBody* cpSpaceGetStaticBody(cpSpace* space);
cpShape* cpSpacePointQueryFirst(cpSpace* space, cpVect point, Layers layers, Group group);
void cpSpaceStep(cpSpace* space, cpFloat dt);
void cpSpaceUseSpatialHash(cpSpace* space, cpFloat dim, int count);
// Every member of a space, collected first so that callers may change the space while walking.
std::vector<cpBody*> spaceBodies(cpSpace* space);
std::vector<cpShape*> spaceShapes(cpSpace* space);
std::vector<cpConstraint*> spaceConstraints(cpSpace* space);

// ---- Query records, in the older layout ----
struct SegmentQueryInfo {
    cpShape* shape;
    cpFloat t;
    cpVect n;
};
struct NearestPointQueryInfo {
    cpShape* shape;
    cpVect p;
    cpFloat d;
    cpVect g;
};
// New records (live under their kinds until releaseRecord), or null for a miss.
SegmentQueryInfo* shapeSegmentQuery(cpShape* shape, cpVect a, cpVect b);
NearestPointQueryInfo* shapeNearestPointQuery(cpShape* shape, cpVect p);
SegmentQueryInfo* spaceSegmentQueryFirst(cpSpace* space, cpVect a, cpVect b, Layers layers, Group group);
NearestPointQueryInfo* spaceNearestPointQueryNearest(cpSpace* space, cpVect p, cpFloat maxDistance, Layers layers,
                                                     Group group);
void releaseRecord(void* record);
cpVect segmentHitPoint(SegmentQueryInfo* info, cpVect a, cpVect b);
// t × |b − a|, narrowed to a single-precision float as the older interface returns it.
cpFloat segmentHitDist(SegmentQueryInfo* info, cpVect a, cpVect b);
// Whether the shape is in a space (linked into its body's shape list).
bool shapeActive(cpShape* shape);
// The tangent of a segment at end a (or b): zero until its neighbours are set.
cpVect segmentTangent(cpShape* shape, bool atA);

// ---- Scalars and vectors ----
void cpInitChipmunk();
cpFloat cpfabs(cpFloat f);
cpFloat cpfclamp01(cpFloat f);
cpFloat cpfmax(cpFloat a, cpFloat b);
cpFloat cpfmin(cpFloat a, cpFloat b);
cpFloat cpfclamp(cpFloat f, cpFloat min, cpFloat max);
cpFloat cpflerp(cpFloat a, cpFloat b, cpFloat t);
cpFloat cpflerpconst(cpFloat a, cpFloat b, cpFloat d);
cpVect cpvadd(cpVect a, cpVect b);
cpVect cpvsub(cpVect a, cpVect b);
cpVect cpvproject(cpVect a, cpVect b);
cpVect cpvrotate(cpVect a, cpVect b);
cpVect cpvunrotate(cpVect a, cpVect b);
cpFloat cpvcross(cpVect a, cpVect b);
cpFloat cpvdot(cpVect a, cpVect b);
cpFloat cpvdist(cpVect a, cpVect b);
cpFloat cpvdistsq(cpVect a, cpVect b);
Bool cpveql(cpVect a, cpVect b);
cpVect cpvneg(cpVect v);
cpVect cpvnormalize(cpVect v);
cpVect cpvnormalize_safe(cpVect v);
cpVect cpvperp(cpVect v);
cpVect cpvrperp(cpVect v);
cpFloat cpvlength(cpVect v);
cpFloat cpvlengthsq(cpVect v);
cpFloat cpvtoangle(cpVect v);
cpVect cpvforangle(cpFloat a);
cpVect cpvmult(cpVect v, cpFloat s);
cpVect cpvclamp(cpVect v, cpFloat len);
cpVect cpvlerp(cpVect a, cpVect b, cpFloat t);
cpVect cpvlerpconst(cpVect a, cpVect b, cpFloat d);
cpVect cpvslerp(cpVect a, cpVect b, cpFloat t);
cpVect cpvslerpconst(cpVect a, cpVect b, cpFloat a2);
Bool cpvnear(cpVect a, cpVect b, cpFloat dist);

} // namespace cpcompat
