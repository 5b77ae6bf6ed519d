#include "vexel/scripting/js-bindings/manual/chipmunk/js_bindings_chipmunk_adapter.h"

#include "vexel/core/VXLimits.h"

#include <chipmunk/chipmunk_private.h>
#include <chipmunk/chipmunk_structs.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <unordered_map>

namespace cpcompat {

namespace {

// ---- The older interface's texts of broken preconditions ----
constexpr const char* kMassText = "Mass must be positive and non-zero.";
constexpr const char* kMomentText = "Moment of Inertia must be positive and non-zero.";
constexpr const char* kLockedText =
    "This operation cannot be done safely during a call to cpSpaceStep() or during a query. Put these calls into a "
    "post-step callback.";
constexpr const char* kReindexLockedText =
    "You cannot manually reindex objects while the space is locked. Wait until the current query or step is complete.";
constexpr const char* kContactIndexText = "Index error: The specified contact index is invalid for this arbiter";
constexpr const char* kCircleText = "shape is not a cpCircleShape";
constexpr const char* kPolyText = "Shape is not a poly shape.";
constexpr const char* kVertIndexText = "Index out of range.";
constexpr const char* kSegmentText = "shape is not a cpSegmentShape";
constexpr const char* kSegmentNeighborsText = "Shape is not a segment shape.";
constexpr const char* kConcaveText =
    "Polygon is concave or has a reversed winding. Consider using cpConvexHull() or CP_CONVEX_HULL().";
constexpr const char* kActiveShapeBodyText =
    "You cannot change the body on an active shape. You must remove the shape from the space before changing the body.";
// Chipmunk's own sanity texts: a body holding any of these aborts the library's next step.
constexpr const char* kPositionText = "Body's position is invalid.";
constexpr const char* kVelocityText = "Body's velocity is invalid.";
constexpr const char* kForceText = "Body's force is invalid.";
constexpr const char* kAngleText = "Body's angle is invalid.";
constexpr const char* kAngularVelocityText = "Body's angular velocity is invalid.";
constexpr const char* kTorqueText = "Body's torque is invalid.";
// Finite values whose products overflow inside the solver (a relative velocity, a joint's error)
// end in the library's checks as NaN does: every position, velocity, force, impulse and joint
// value stays within the engine's bound.
constexpr const char* kFiniteText = "Chipmunk values must be finite numbers within the engine's bound.";
// What the solver divides by.
constexpr const char* kGearRatioText = "A gear joint's ratio must not be zero.";
constexpr const char* kRatchetText = "A ratchet joint's ratchet must not be zero.";
constexpr const char* kGrooveText = "A groove joint's groove must have a length.";
constexpr const char* kSameBodyText = "Constraint is attached to the same body twice.";
constexpr const char* kSleepingText = "The body is already sleeping and it's group cannot be reassigned.";
constexpr const char* kIterationsText = "Iterations are over the engine's limit.";
constexpr const char* kUnsolvableText = "Unsolvable constraint: neither of its bodies can be moved by it.";
// What this adapter refuses beyond the older interface: each would leave the library with a
// pointer to freed memory.
constexpr const char* kFreeBodyText = "You cannot free a body that is in a space or that shapes or constraints still use.";
constexpr const char* kFreeShapeText = "You cannot free a shape that is in a space. Remove it from the space first.";
constexpr const char* kFreeConstraintText =
    "You cannot free a constraint that is in a space. Remove it from the space first.";
constexpr const char* kInitBodyText = "You cannot re-initialize a body that is in a space.";
constexpr const char* kSpatialHashText = "The spatial hash needs a positive, finite cell size and 1 to 1048576 cells.";
static_assert(vexel::limits::kMaxSpatialHashCells == 1048576, "the spatial hash's message names its limit");
// What keeps one step of the solver finite: every factor it multiplies or divides by stays within
// the engine's bound, or above its inverse.
constexpr const char* kMassBoundText = "A body's mass must be between 1e-12 and 1e12, or infinite.";
constexpr const char* kMomentBoundText = "A body's moment of inertia must be at least 1e-12.";
constexpr const char* kTimeStepText = "A time step must be 0, or between 1e-12 and 1e12 seconds.";
constexpr const char* kErrorBiasText = "errorBias must be at most 1 (the part of a joint's error left after a second).";
constexpr const char* kSpaceDampingText = "Damping must be at most 1 (the part of a body's velocity left after a second).";
constexpr const char* kSpringDampingText = "A spring's damping must be positive.";
constexpr const char* kLimitText =
    "A joint's min must be finite or -Infinity and its max finite or Infinity, within the engine's bound.";
constexpr const char* kOutOfBoundText =
    "A body's position, velocity, angle, angular velocity, force or torque is past the engine's bound: the space "
    "does not step until it is set back.";
static_assert(vexel::limits::kMaxPhysicsMagnitude == 1.0e12, "the messages name the engine's bound");
// Chipmunk keeps no record of which space a shape's or joint's body belongs to beyond the body's
// own field, and walks from body to body through joints and contacts whatever their space: a
// member of two spaces leaves one space's marks on bodies the other never clears.
constexpr const char* kForeignBodyText = "A shape or constraint cannot be added to a space while its body is in another.";
constexpr const char* kForeignMemberText =
    "You cannot add a body to a space while its shapes or constraints are in another space.";
constexpr const char* kOutsideBodyText =
    "A space that puts bodies to sleep cannot step while its shapes or constraints name a dynamic body that is not "
    "in it.";
constexpr const char* kSleepGroupText = "A body cannot sleep in the group of a body of another space.";

// ---- Every check of Debian's Chipmunk, and what keeps scripts from it ----
//
// Debian builds Chipmunk with its debug checks: a failed hard or soft check prints its message and
// aborts the process, a warning only prints. Each row is one message as the library holds it, where
// it is checked, and the check of this adapter that keeps a script's values and order of calls
// from it, or why no script reaches it. The "cp" bindings reach Chipmunk only through this adapter
// (their handlers, queries and post-step callbacks call the library with what the adapter made and
// checked). The engine's own 2D physics world calls Chipmunk directly, but scripts reach none of its
// bodies, shapes or joints (they have no script classes), and it never puts bodies to sleep.
const LibraryCheck kLibraryChecks[] = {
    // cpArbiter.c
    {"Index error: The specified contact index is invalid for this arbiter", "cpArbiterGetDepth, cpArbiterGetPointA/B",
     "validContact: the older arbiter getters take an index below the arbiter's count"},
    {"The number of contact points cannot be changed.", "cpArbiterSetContactPointSet", "never called"},
    // chipmunk_private.h
    {"Unsolvable collision or constraint.", "k_scalar: contacts, pin, slide and damped spring joints",
     "checkMass and checkMoment bound every mass and moment; an infinite mass is kInfiniteMass (Chipmunk skips "
     "contacts of two truly infinite masses); solvable refuses a joint, when added and before each step, whose "
     "bodies' inverse masses sum below 1/bound²"},
    {"Unsolvable constraint.", "k_tensor: pivot and groove joints",
     "solvable, as above: the determinant is at least the square of that sum"},
    {"This operation cannot be done safely during a call to cpSpaceStep() or during a query. Put these calls into a "
     "post-step callback.",
     "cpSpaceAdd/Remove Body/Shape/Constraint, cpBodySetType",
     "every add and remove tests the space's lock; the type is changed only on a body in no space (cpBodyInit, "
     "cpBodyInitStatic)"},
    // cpBBTree.c
    {"Internal Error: Cannot replace child of a leaf.", "the bounding-box tree",
     "not reachable: the tree is the library's own, changed only by its adds, removes and reindexes"},
    {"Internal Error: Node is not a child of parent.", "the bounding-box tree", "not reachable, as above"},
    {"Ignoring cpBBTreeSetVelocityFunc() call to non-tree spatial index.", "warning", "never called"},
    {"Ignoring cpBBTreeOptimize() call to non-tree spatial index.", "warning", "never called"},
    // cpBody.c: the sanity check after every setter and integration
    {"Body's mass is NaN.", "cpBodySanityCheck", "checkMass"},
    {"Body's moment is NaN.", "cpBodySanityCheck", "checkMoment"},
    {"Body's mass is negative.", "cpBodySanityCheck", "checkMass"},
    {"Body's moment is negative.", "cpBodySanityCheck", "checkMoment"},
    {"Body's position is invalid.", "cpBodySanityCheck",
     "cpBodySetPos and the shape and joint values are within the bound; cpBodyUpdatePosition checks its result; "
     "cpSpaceStep takes a time step of 0 or within [1/bound, bound] and steps only while every moving body is "
     "within the bound, so that one step, whose factors are all bounded (time step, masses, moments, limits, "
     "biases at most 1, spring damping at least 0), stays finite"},
    {"Body's velocity is invalid.", "cpBodySanityCheck",
     "cpBodySetVel, boundedResponse for impulses and forces, cpBodyUpdateVelocity's result, the space damping "
     "at most 1, the joints' error bias at most 1, and the step's bound, as above"},
    {"Body's force is invalid.", "cpBodySanityCheck", "cpBodySetForce, cpBodyApplyForce and the step's bound"},
    {"Body's angle is invalid.", "cpBodySanityCheck",
     "cpBodySetAngle, the rotary limits (lowerLimit, upperLimit), cpBodyUpdatePosition and the step's bound"},
    {"Body's angular velocity is invalid.", "cpBodySanityCheck",
     "cpBodySetAngVel, the springs' damping (springDamping), cpBodyUpdateVelocity and the step's bound"},
    {"Body's torque is invalid.", "cpBodySanityCheck", "cpBodySetTorque and the step's bound"},
    {"Body's mass and moment must be positive to simulate. (Mass: %f Moment: %f)", "cpBodyUpdateVelocity",
     "cpBodyUpdateVelocity's own test; the step integrates only bodies made with checkMassAndMoment"},
    {"You cannot set the mass of kinematic or static bodies.", "cpBodySetMass", "cpBodySetMass tests the type"},
    {"Mass must be positive and finite.", "cpBodySetMass", "checkMass; infinity becomes kInfiniteMass"},
    {"Moment of Inertia must be positive.", "cpBodySetMoment", "checkMoment"},
    // cpCollision.c
    {"Internal Error: Shape types are not sorted.", "cpCollide",
     "not reachable: shape kinds come only from the library's constructors"},
    {"Internal error: Tried to push too many contacts.", "cpCollide",
     "not reachable: each collision routine makes at most two contacts (degenerate polygons included)"},
    {"Internal Error: EPA vertexes are the same (%d and %d)", "cpCollide",
     "not reached by the polygons the adapter builds (convex, clockwise, within the bound; points, lines and "
     "repeated vertices collide without it)"},
    {"High EPA iterations: %d", "warning", "prints only (huge shapes)"},
    {"High GJK iterations: %d", "warning", "prints only (huge shapes)"},
    {"High GJK->EPA iterations: %d", "warning", "prints only (huge shapes)"},
    // cpConstraint.c
    {"maxForce must be positive.", "cpConstraintSetMaxForce", "cpConstraintSetMaxForce"},
    {"errorBias must be positive.", "cpConstraintSetErrorBias", "cpConstraintSetErrorBias takes 0 to 1"},
    {"maxBias must be positive.", "cpConstraintSetMaxBias", "cpConstraintSetMaxBias"},
    // The joints: kinds (Chipmunk 7.0.3 gives a gear joint the ratchet text, a simple motor the pin text)
    {"Unsolvable spring.", "the damped rotary spring's pre-step",
     "solvable counts the rotary spring among the joints that hold angles"},
    {"Constraint is not a damped rotary spring.", "its accessors", "the accessors test the kind first"},
    {"Constraint is not a damped spring.", "its accessors", "the accessors test the kind first"},
    {"Constraint is not a ratchet joint.", "the ratchet's and the gear joint's accessors",
     "the accessors test the kind first"},
    {"Constraint is not a groove joint.", "its accessors", "the accessors test the kind first"},
    {"You created a 0 length pin joint. A pivot joint will be much more stable.", "warning in cpPinJointInit",
     "prints only"},
    {"Constraint is not a pin joint.", "the pin joint's and the simple motor's accessors",
     "the accessors test the kind first"},
    {"Constraint is not a pivot joint.", "its accessors", "the accessors test the kind first"},
    {"Constraint is not a rotary limit joint.", "its accessors", "the accessors test the kind first"},
    {"Constraint is not a slide joint.", "its accessors", "the accessors test the kind first"},
    // prime.h
    {"Tried to resize a hash table to a size greater than 1610612741 O_o", "the library's hash sets",
     "cpSpaceUseSpatialHash takes at most kMaxSpatialHashCells; the other sets would need that many objects, "
     "far past the memory budget"},
    // cpPolyShape.c, cpPolyline.c
    {"Shape is not a poly shape.", "the polygon's accessors", "isPoly before every polygon read"},
    {"Index out of range.", "cpPolyShapeGetVert", "cpPolyShapeGetVert tests the index"},
    {"Cannot decompose an open polygon.", "cpPolylineConvexDecomposition", "never called"},
    {"Winding is backwards. (Are you passing a hole?)", "cpPolylineConvexDecomposition", "never called"},
    // cpShape.c
    {"You cannot change the body on an active shape. You must remove the shape from the space before changing the "
     "body.",
     "cpShapeSetBody", "cpShapeSetBody tests the shape's space"},
    {"Elasticity must be positive.", "cpShapeSetElasticity", "cpShapeSetElasticity"},
    {"Friction must be positive.", "cpShapeSetFriction", "cpShapeSetFriction"},
    {"Shape is not a circle shape.", "the circle's accessors", "the accessors test the kind first"},
    {"Shape is not a segment shape.", "the segment's accessors", "the accessors test the kind first"},
    // cpSpace.c
    {"Iterations must be positive and non-zero.", "cpSpaceSetIterations",
     "cpSpaceSetIterations (and at most kMaxPhysicsIterations)"},
    {"Internal Error: Changing the designated static body while the old one still had shapes attached.",
     "cpSpaceSetStaticBody", "never called: giveStaticBody sets a new space's own static body before any shape"},
    {"Initializing cpSpace - Chipmunk v%s (Debug Enabled)\n", "printed by cpSpaceInit", "not a check"},
    {"Compile with -DNDEBUG defined to disable debug mode and runtime assertion checks", "printed by cpSpaceInit",
     "not a check"},
    {"You have already added this shape to this space. You must not add it a second time.", "cpSpaceAddShape",
     "canAddShape"},
    {"You have already added this shape to another space. You cannot add it to a second.", "cpSpaceAddShape",
     "canAddShape"},
    {"You have already added this body to this space. You must not add it a second time.", "cpSpaceAddBody",
     "cpSpaceAddBody"},
    {"You have already added this body to another space. You cannot add it to a second.", "cpSpaceAddBody",
     "cpSpaceAddBody"},
    {"You have already added this constraint to this space. You must not add it a second time.",
     "cpSpaceAddConstraint", "cpSpaceAddConstraint"},
    {"You have already added this constraint to another space. You cannot add it to a second.",
     "cpSpaceAddConstraint", "cpSpaceAddConstraint"},
    {"Constraint is attached to a NULL body.", "cpSpaceAddConstraint", "cpSpaceAddConstraint"},
    {"Cannot remove a shape that was not added to the space. (Removed twice maybe?)", "cpSpaceRemoveShape",
     "cpSpaceRemoveShape, cpSpaceRemoveStaticShape"},
    {"Cannot remove the designated static body for the space.", "cpSpaceRemoveBody", "cpSpaceRemoveBody"},
    {"Cannot remove a body that was not added to the space. (Removed twice maybe?)", "cpSpaceRemoveBody",
     "cpSpaceRemoveBody"},
    {"Cannot remove a constraint that was not added to the space. (Removed twice maybe?)", "cpSpaceRemoveConstraint",
     "cpSpaceRemoveConstraint"},
    {"You cannot manually reindex objects while the space is locked. Wait until the current query or step is "
     "complete.",
     "cpSpaceReindexShape, cpSpaceReindexStatic", "the reindex calls test the lock"},
    {"Damping must be positive.", "cpSpaceSetDamping", "cpSpaceSetDamping takes 0 to 1"},
    // cpSpaceComponent.c: the contact graph, walked from body to body over joints and contacts by a
    // space that puts bodies to sleep; a body it reaches but does not own keeps its marks
    {"Internal error: Attempting to deactivate a non-dynamic body.", "cpSpaceDeactivateBody",
     "not reachable: the walk stops at static and kinematic bodies, cpBodySleepWithGroup takes dynamic bodies "
     "only, and a body's type changes only outside a space"},
    {"Internal Error: Inconsistency dectected in the contact graph.", "the walk of the contact graph",
     "the membership checks: cpSpaceAddConstraint and canAddShape refuse a body of another space, cpSpaceAddBody "
     "a body whose shapes or joints are in another, and cpSpaceStep (reachesOutside) a sleeping space whose "
     "joints or moving shapes name a dynamic body not in it"},
    {"Internal error: Attempting to activate a non-dynamic body.", "cpSpaceActivateBody",
     "not reachable, as for deactivation"},
    {"Internal error: Activating body non-NULL node pointers.", "cpSpaceActivateBody",
     "the membership checks, and cpBodySleepWithGroup's group of the body's own space"},
    {"Internal Error: Non-dynamic body component root detected.", "cpBodyActivate",
     "not reachable: a component's root is a dynamic body put to sleep"},
    {"cpBodyActivateStatic() called on a non-static body.", "cpBodyActivateStatic", "cpBodyActivateStatic"},
    {"Internal Error: Dangling next pointer detected in contact graph.", "cpSpaceProcessComponents",
     "the membership checks"},
    {"Internal Error: Dangling root pointer detected in contact graph.", "cpSpaceProcessComponents",
     "the membership checks"},
    {"Internal Error: Dangling contact graph pointers detected. (A)", "cpBodyPushArbiter", "the membership checks"},
    {"Internal Error: Dangling contact graph pointers detected. (B)", "cpBodyPushArbiter", "the membership checks"},
    {"Internal Error: Dangling contact graph pointers detected. (C)", "cpBodyPushArbiter", "the membership checks"},
    {"Non-dynamic bodies cannot be put to sleep.", "cpBodySleepWithGroup", "cpBodySleepWithGroup"},
    {"Bodies cannot be put to sleep during a query or a call to cpSpaceStep(). Put these calls into a post-step "
     "callback.",
     "cpBodySleepWithGroup", "cpBodySleepWithGroup"},
    {"Sleeping is not enabled on the space. You cannot sleep a body without setting a sleep time threshold on the "
     "space.",
     "cpBodySleepWithGroup", "cpBodySleepWithGroup"},
    {"Cannot use a non-sleeping body as a group identifier.", "cpBodySleepWithGroup", "cpBodySleepWithGroup"},
    {"The body is already sleeping and it's group cannot be reassigned.", "cpBodySleepWithGroup",
     "cpBodySleepWithGroup"},
    // cpSpaceHash.c, cpSpaceStep.c, cpSpatialIndex.c
    {"Ignoring cpSpaceHashResize() call to non-cpSpaceHash spatial index.", "warning", "never called"},
    {"Adding a post-step callback when the space is not locked is unnecessary. Post-step callbacks will not called "
     "until the end of the next call to cpSpaceStep() or the next query.",
     "warning in cpSpaceAddPostStepCallback",
     "the bindings hold an unlocked space's post-step callbacks themselves"},
    {"Internal Error: Contact buffer overflow!", "cpSpacePushContacts",
     "not reachable: at most two contacts per pair, as above"},
    {"This static index is already associated with a dynamic index.", "cpSpatialIndexInit",
     "not reachable: cpSpaceUseSpatialHash makes both indexes new"},
};

const char* s_fault = nullptr;

template <typename T>
T fault(const char* text, T result = T())
{
    if (!s_fault) s_fault = text;
    return result;
}

void faultVoid(const char* text)
{
    if (!s_fault) s_fault = text;
}

std::unordered_map<const void*, Kind> s_live;
// Arbiters are live only while a callback holds them, a few at a time and once per contact of every
// step: kept apart from the map, which would allocate for each.
std::vector<const void*> s_liveArbiters;
ReleaseHook s_releaseHook = nullptr;
SpaceReleaseHook s_spaceReleaseHook = nullptr;
SpaceCallEndHook s_spaceCallEndHook = nullptr;

// What the older interface keeps in a body that Chipmunk 7 has no field for.
struct BodyState {
    cpFloat velLimit = INFINITY;
    cpFloat angVelLimit = INFINITY;
};
std::unordered_map<cpBody*, BodyState> s_bodies;
// How many live shapes and constraints name each body: a body they name is not freed under them.
std::unordered_map<cpBody*, int> s_bodyUsers;
// The integer "shapeSetSensor" stored, and the planes of each polygon in the older vertex order.
std::unordered_map<cpShape*, Bool> s_sensors;
std::unordered_map<cpShape*, std::vector<SplittingPlane>> s_planes;
std::unordered_map<cpSpace*, Bool> s_contactGraph;

// Library calls in progress on each space (see SpaceCall), and what is to happen to a space when
// the outermost returns.
enum class Ending { Destroy, Free };
std::unordered_map<cpSpace*, int> s_spaceCalls;
std::unordered_map<cpSpace*, Ending> s_endings;

bool spaceBusy(const cpSpace* space)
{
    return space->locked || space->skipPostStep || s_spaceCalls.count(const_cast<cpSpace*>(space));
}

constexpr cpFloat kBound = vexel::limits::kMaxPhysicsMagnitude;
// The least positive mass, moment and time step: what the solver divides by never exceeds the bound.
constexpr cpFloat kLeast = 1.0 / kBound;
// An infinite mass with a finite moment: Chipmunk takes no infinite mass for a dynamic body, and
// the largest finite one overflows the first contact impulse. This one's inverse is the least
// that `solvable` takes.
constexpr cpFloat kInfiniteMass = kBound * kBound;

bool withinBound(cpFloat f) { return std::fabs(f) <= kBound; }
// Finite and within the engine's bound (NaN fails the comparison).
bool finite(cpFloat f) { return withinBound(f); }
bool finite(cpVect v) { return withinBound(v.x) && withinBound(v.y); }


void addUser(cpBody* body)
{
    if (body) ++s_bodyUsers[body];
}

// Bodies whose owner let go while shapes or constraints still used them: freed with the last.
std::unordered_map<cpBody*, bool> s_orphans;

void freeOrphan(cpBody* body);

void dropUser(cpBody* body)
{
    auto found = s_bodyUsers.find(body);
    if (found == s_bodyUsers.end()) return;
    if (--found->second <= 0) {
        s_bodyUsers.erase(found);
        freeOrphan(body);
    }
}

bool hasUsers(cpBody* body) { return s_bodyUsers.count(body) != 0; }

void release(void* object)
{
    for (size_t i = s_liveArbiters.size(); i-- > 0;) {
        if (s_liveArbiters[i] != object) continue;
        s_liveArbiters.erase(s_liveArbiters.begin() + static_cast<std::ptrdiff_t>(i));
        if (s_releaseHook) s_releaseHook(object, Kind::Arbiter);
        return;
    }
    auto found = s_live.find(object);
    if (found == s_live.end()) return;
    const Kind kind = found->second;
    s_live.erase(found);
    if (s_releaseHook) s_releaseHook(object, kind);
}

// The shape's kind, which Chipmunk 7 keeps in its class record.
cpShapeType shapeType(const cpShape* shape) { return shape->klass->type; }

bool isPoly(const cpShape* shape) { return shapeType(shape) == CP_POLY_SHAPE; }

// Older vertex i of a polygon is Chipmunk 7's vertex count - 1 - i (see makePoly).
int polyCount(const cpShape* shape) { return ::cpPolyShapeGetCount(shape); }

cpVect polyVert(const cpShape* shape, int i) { return ::cpPolyShapeGetVert(shape, polyCount(shape) - 1 - i); }

// Older polygons wind clockwise; Chipmunk 7's wind counter-clockwise: the vertices go in reversed,
// so that reading them back in reverse keeps the older order.
cpShape* makePoly(cpBody* body, int count, const cpVect* verts, cpVect offset)
{
    std::vector<cpVect> reversed(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) reversed[static_cast<size_t>(count - 1 - i)] = ::cpvadd(verts[i], offset);
    return ::cpPolyShapeNewRaw(body, count, reversed.data(), 0.0);
}

// The older test: every turn of a clockwise convex polygon has a cross product of zero or less.
bool validPoly(int count, const cpVect* verts)
{
    if (count < 1) return false;
    for (int i = 0; i < count; ++i) {
        const cpVect a = verts[i];
        const cpVect b = verts[(i + 1) % count];
        const cpVect c = verts[(i + 2) % count];
        if (!finite(a) || ::cpvcross(::cpvsub(b, a), ::cpvsub(c, a)) > 0.0) return false;
    }
    return true;
}

cpShape* newShape(cpShape* shape, cpBody* body)
{
    track(shape, Kind::Shape);
    addUser(body);
    return shape;
}

// A joint of one body would be linked twice into that body's joint list.
bool distinctBodies(cpBody* a, cpBody* b) { return a != b || fault(kSameBodyText, false); }

cpConstraint* newConstraint(cpConstraint* constraint)
{
    track(constraint, Kind::Constraint);
    addUser(constraint->a);
    addUser(constraint->b);
    return constraint;
}

void limitedVelocity(cpBody* body, cpVect gravity, cpFloat damping, cpFloat dt);

void clampVelocity(cpBody* body)
{
    auto found = s_bodies.find(body);
    if (found == s_bodies.end()) return;
    body->v = ::cpvclamp(body->v, found->second.velLimit);
    body->w = ::cpfclamp(body->w, -found->second.angVelLimit, found->second.angVelLimit);
}

void limitedVelocity(cpBody* body, cpVect gravity, cpFloat damping, cpFloat dt)
{
    ::cpBodyUpdateVelocity(body, gravity, damping, dt);
    clampVelocity(body);
}

bool inSpace(cpBody* body) { return body->space || body->shapeList || body->constraintList; }

bool inAnotherSpace(const cpBody* body, const cpSpace* space) { return body->space && body->space != space; }

// A body the contact graph of `space` must not reach: of another space, or a dynamic body of none
// (static and kinematic bodies stop the library's walk).
bool outsideOf(const cpBody* body, const cpSpace* space)
{
    if (body->space == space) return false;
    return body->space || ::cpBodyGetType(const_cast<cpBody*>(body)) == CP_BODY_TYPE_DYNAMIC;
}

// Shapes (linked into the body once in a space) or joints of the body that are in another space.
bool hasMembersElsewhere(cpBody* body, const cpSpace* space)
{
    for (cpShape* shape = body->shapeList; shape; shape = shape->next) {
        if (shape->space && shape->space != space) return true;
    }
    for (cpConstraint* c = body->constraintList; c; c = ::cpConstraintNext(c, body)) {
        if (c->space && c->space != space) return true;
    }
    return false;
}

void forgetBody(cpBody* body)
{
    s_bodies.erase(body);
    s_orphans.erase(body);
    release(body);
}

void freeOrphan(cpBody* body)
{
    if (!s_orphans.count(body) || body->space || body->shapeList || body->constraintList || hasUsers(body)) return;
    forgetBody(body);
    ::cpBodyFree(body);
}

// A polygon's planes go with it: their objects stop reading them.
void forgetPlanes(cpShape* shape)
{
    auto found = s_planes.find(shape);
    if (found == s_planes.end()) return;
    for (SplittingPlane& plane : found->second) release(&plane);
    s_planes.erase(found);
}

void forgetShape(cpShape* shape)
{
    s_sensors.erase(shape);
    forgetPlanes(shape);
    release(shape);
}

// A space of its own static body, allocated apart so that it can outlive the space while shapes
// or constraints still use it.
void giveStaticBody(cpSpace* space)
{
    cpBody* body = ::cpBodyNewStatic();
    // What cpSpaceSetStaticBody does; its declaration is not exported for C++ callers.
    space->staticBody->space = nullptr;
    space->staticBody = body;
    body->space = space;
    track(body, Kind::Body);
}

// Takes every member out of the space and lets go of its static body; the space is then empty.
void emptySpace(cpSpace* space)
{
    if (s_spaceReleaseHook) s_spaceReleaseHook(space, true);
    for (cpConstraint* c : spaceConstraints(space)) ::cpSpaceRemoveConstraint(space, c);
    for (cpShape* s : spaceShapes(space)) ::cpSpaceRemoveShape(space, s);
    std::vector<cpBody*> bodies = spaceBodies(space);
    for (cpBody* b : bodies) ::cpSpaceRemoveBody(space, b);
    cpBody* staticBody = space->staticBody;
    if (staticBody && staticBody != &space->_staticBody) {
        // Back to the space's embedded body, which the space releases with itself.
        space->staticBody = &space->_staticBody;
        space->_staticBody.space = space;
        staticBody->space = nullptr;
        if (!hasUsers(staticBody)) {
            forgetBody(staticBody);
            ::cpBodyFree(staticBody);
        }
    }
    s_contactGraph.erase(space);
    for (cpBody* b : bodies) freeOrphan(b);
}

} // namespace

// ---- Registry ----

const LibraryCheck* libraryChecks(size_t* count)
{
    *count = sizeof(kLibraryChecks) / sizeof(kLibraryChecks[0]);
    return kLibraryChecks;
}

void track(void* object, Kind kind)
{
    if (!object) return;
    if (kind == Kind::Arbiter) {
        s_liveArbiters.push_back(object);
        return;
    }
    s_live[object] = kind;
}

void untrack(void* object) { release(object); }

bool isLive(const void* object, Kind kind)
{
    if (kind == Kind::Arbiter) {
        for (const void* arbiter : s_liveArbiters) {
            if (arbiter == object) return true;
        }
        return false;
    }
    auto found = s_live.find(object);
    return found != s_live.end() && found->second == kind;
}

void setReleaseHook(ReleaseHook hook) { s_releaseHook = hook; }
void setSpaceReleaseHook(SpaceReleaseHook hook) { s_spaceReleaseHook = hook; }
void setSpaceCallEndHook(SpaceCallEndHook hook) { s_spaceCallEndHook = hook; }

size_t liveCount(Kind kind)
{
    size_t count = 0;
    if (kind == Kind::Arbiter) return s_liveArbiters.size();
    for (const auto& entry : s_live) count += entry.second == kind ? 1 : 0;
    return count;
}

void releaseAll()
{
    std::vector<std::pair<void*, Kind>> all;
    for (const auto& entry : s_live) all.emplace_back(const_cast<void*>(entry.first), entry.second);
    // Spaces first: freeing one takes its members out, so the rest go one by one.
    for (const auto& entry : all) {
        if (entry.second == Kind::Space || entry.second == Kind::DestroyedSpace) {
            cpcompat::cpSpaceFree(static_cast<cpSpace*>(entry.first));
        }
    }
    for (const auto& entry : all) {
        if (!isLive(entry.first, entry.second)) continue;
        switch (entry.second) {
        case Kind::Constraint: release(entry.first), ::cpConstraintFree(static_cast<cpConstraint*>(entry.first)); break;
        case Kind::Shape: forgetShape(static_cast<cpShape*>(entry.first)), ::cpShapeFree(static_cast<cpShape*>(entry.first)); break;
        case Kind::DestroyedShape: release(entry.first), cpfree(entry.first); break;
        case Kind::SegmentInfo:
        case Kind::PointInfo: releaseRecord(entry.first); break;
        default: break;
        }
    }
    for (const auto& entry : all) {
        if (entry.second == Kind::Body && isLive(entry.first, Kind::Body)) {
            forgetBody(static_cast<cpBody*>(entry.first));
            ::cpBodyFree(static_cast<cpBody*>(entry.first));
        }
    }
    s_live.clear();
    s_liveArbiters.clear();
    s_bodies.clear();
    s_bodyUsers.clear();
    s_orphans.clear();
    s_sensors.clear();
    s_planes.clear();
    s_contactGraph.clear();
    s_fault = nullptr;
}

const char* takeFault()
{
    const char* text = s_fault;
    s_fault = nullptr;
    return text;
}

// ---- Bodies ----

namespace {

// Chipmunk 7 refuses an infinite mass; the older interface takes it as a body that forces do not
// move, which a mass far past every finite one a script may give does as well.
cpFloat storedMass(cpFloat mass) { return mass == INFINITY ? kInfiniteMass : mass; }

// Chipmunk initialises memory as its allocator hands it out (zeroed): a body of another type would
// trip its own mass check.
void reinitBody(cpBody* body)
{
    std::memset(static_cast<void*>(body), 0, sizeof(cpBody));
    ::cpBodyInit(body, 0.0, 0.0);
}

// A force over a tiny mass, or a torque over a tiny moment, is past any bound in one step; so is a
// contact impulse between two huge masses.
bool checkMass(cpFloat mass)
{
    if (!(mass > 0.0)) return fault(kMassText, false);
    if (mass != INFINITY && !(mass >= kLeast && mass <= kBound)) return fault(kMassBoundText, false);
    return true;
}

bool checkMoment(cpFloat moment)
{
    if (!(moment > 0.0)) return fault(kMomentText, false);
    if (!(moment >= kLeast)) return fault(kMomentBoundText, false);
    return true;
}

bool checkMassAndMoment(cpFloat mass, cpFloat moment) { return checkMass(mass) && checkMoment(moment); }

} // namespace

cpBody* cpBodyNew(cpFloat mass, cpFloat moment)
{
    if (!checkMassAndMoment(mass, moment)) return nullptr;
    cpBody* body = mass == INFINITY && moment == INFINITY ? ::cpBodyNewKinematic()
                                                           : ::cpBodyNew(storedMass(mass), moment);
    track(body, Kind::Body);
    return body;
}

cpBody* cpBodyNewStatic()
{
    cpBody* body = ::cpBodyNewStatic();
    track(body, Kind::Body);
    return body;
}

cpBody* cpBodyInit(cpBody* body, cpFloat mass, cpFloat moment)
{
    if (inSpace(body)) return fault<cpBody*>(kInitBodyText);
    if (!checkMassAndMoment(mass, moment)) return nullptr;
    s_bodies.erase(body);
    reinitBody(body);
    if (mass == INFINITY && moment == INFINITY) {
        ::cpBodySetType(body, CP_BODY_TYPE_KINEMATIC);
    } else {
        ::cpBodySetMass(body, storedMass(mass));
        ::cpBodySetMoment(body, moment);
    }
    return body;
}

cpBody* cpBodyInitStatic(cpBody* body)
{
    if (inSpace(body)) return fault<cpBody*>(kInitBodyText);
    s_bodies.erase(body);
    reinitBody(body);
    ::cpBodySetType(body, CP_BODY_TYPE_STATIC);
    return body;
}

void cpBodyDestroy(cpBody* body) { ::cpBodyDestroy(body); }

void cpBodyFree(cpBody* body)
{
    if (inSpace(body) || hasUsers(body)) return faultVoid(kFreeBodyText);
    forgetBody(body);
    ::cpBodyFree(body);
}

void cpBodyFreeWhenUnused(cpBody* body)
{
    s_orphans[body] = true;
    freeOrphan(body);
}

void cpBodyActivate(cpBody* body) { ::cpBodyActivate(body); }

void cpBodyActivateStatic(cpBody* body, cpShape* filter)
{
    if (::cpBodyGetType(body) != CP_BODY_TYPE_STATIC) {
        return faultVoid("cpBodyActivateStatic() called on a non-static body.");
    }
    ::cpBodyActivateStatic(body, filter);
}

void cpBodySleepWithGroup(cpBody* body, cpBody* group)
{
    if (::cpBodyGetType(body) != CP_BODY_TYPE_DYNAMIC || !body->space) {
        return faultVoid("Rogue AND static bodies cannot be put to sleep.");
    }
    cpSpace* space = body->space;
    if (space->locked) {
        return faultVoid("Bodies cannot be put to sleep during a query or a call to cpSpaceStep(). Put these calls "
                         "into a post-step callback.");
    }
    if (!(space->sleepTimeThreshold < INFINITY)) {
        return faultVoid("Sleeping is not enabled on the space. You cannot sleep a body without setting a sleep time "
                         "threshold on the space.");
    }
    if (group && !::cpBodyIsSleeping(group)) return faultVoid("Cannot use a non-sleeping body as a group identifier.");
    // The library wakes a group into its root's space.
    if (group && group->space != space) return faultVoid(kSleepGroupText);
    // A sleeping body may only be put again into the group it sleeps in (no group is none).
    if (::cpBodyIsSleeping(body)) {
        if (!group || body->sleeping.root != group->sleeping.root) return faultVoid(kSleepingText);
        return;
    }
    ::cpBodySleepWithGroup(body, group);
}

void cpBodySleep(cpBody* body) { cpcompat::cpBodySleepWithGroup(body, nullptr); }

void cpBodyResetForces(cpBody* body)
{
    ::cpBodySetForce(body, cpvzero);
    ::cpBodySetTorque(body, 0.0);
}

namespace {

// What the body's velocities would become from an impulse (or, per second, a force) at the offset:
// a light body can be pushed past the engine's bound by a value within it.
bool boundedResponse(cpBody* body, cpVect impulse, cpVect offset)
{
    const cpVect v = ::cpvadd(body->v, ::cpvmult(impulse, body->m_inv));
    const cpFloat w = body->w + ::cpvcross(offset, impulse) * body->i_inv;
    return finite(v) && finite(w);
}

} // namespace

// The older calls take the offset from the body's position, in world orientation.

void cpBodyApplyForce(cpBody* body, cpVect force, cpVect offset)
{
    if (!finite(force) || !finite(offset) || !boundedResponse(body, force, offset)) return faultVoid(kForceText);
    ::cpBodyApplyForceAtWorldPoint(body, force, ::cpvadd(::cpBodyGetPosition(body), offset));
}

void cpBodyApplyImpulse(cpBody* body, cpVect impulse, cpVect offset)
{
    if (!finite(impulse) || !finite(offset) || !boundedResponse(body, impulse, offset)) {
        return faultVoid(kVelocityText);
    }
    ::cpBodyApplyImpulseAtWorldPoint(body, impulse, ::cpvadd(::cpBodyGetPosition(body), offset));
}

cpFloat cpBodyGetAngVel(cpBody* body) { return ::cpBodyGetAngularVelocity(body); }

cpFloat cpBodyGetAngVelLimit(cpBody* body)
{
    auto found = s_bodies.find(body);
    return found == s_bodies.end() ? INFINITY : found->second.angVelLimit;
}

cpFloat cpBodyGetAngle(cpBody* body) { return ::cpBodyGetAngle(body); }

cpFloat cpBodyGetMass(cpBody* body)
{
    const cpFloat mass = ::cpBodyGetMass(body);
    return mass == kInfiniteMass ? INFINITY : mass;
}

cpFloat cpBodyGetMoment(cpBody* body) { return ::cpBodyGetMoment(body); }
cpFloat cpBodyGetTorque(cpBody* body) { return ::cpBodyGetTorque(body); }

cpFloat cpBodyGetVelLimit(cpBody* body)
{
    auto found = s_bodies.find(body);
    return found == s_bodies.end() ? INFINITY : found->second.velLimit;
}

cpFloat cpBodyKineticEnergy(cpBody* body) { return ::cpBodyKineticEnergy(body); }
cpVect cpBodyGetForce(cpBody* body) { return ::cpBodyGetForce(body); }
cpVect cpBodyGetPos(cpBody* body) { return ::cpBodyGetPosition(body); }
cpVect cpBodyGetRot(cpBody* body) { return ::cpBodyGetRotation(body); }
cpVect cpBodyGetVel(cpBody* body) { return ::cpBodyGetVelocity(body); }
cpSpace* cpBodyGetSpace(cpBody* body) { return ::cpBodyGetSpace(body); }
cpVect cpBodyGetVelAtLocalPoint(cpBody* body, cpVect point) { return ::cpBodyGetVelocityAtLocalPoint(body, point); }
cpVect cpBodyGetVelAtWorldPoint(cpBody* body, cpVect point) { return ::cpBodyGetVelocityAtWorldPoint(body, point); }
cpVect cpBodyLocal2World(cpBody* body, cpVect point) { return ::cpBodyLocalToWorld(body, point); }
cpVect cpBodyWorld2Local(cpBody* body, cpVect point) { return ::cpBodyWorldToLocal(body, point); }
Bool cpBodyIsRogue(cpBody* body) { return ::cpBodyGetSpace(body) == nullptr ? 1 : 0; }
Bool cpBodyIsSleeping(cpBody* body) { return ::cpBodyIsSleeping(body) ? 1 : 0; }
Bool cpBodyIsStatic(cpBody* body) { return ::cpBodyGetType(body) == CP_BODY_TYPE_STATIC ? 1 : 0; }

void cpBodySetAngVel(cpBody* body, cpFloat value)
{
    if (!finite(value)) return faultVoid(kAngularVelocityText);
    ::cpBodySetAngularVelocity(body, value);
}

void cpBodySetAngVelLimit(cpBody* body, cpFloat value)
{
    if (std::isnan(value)) return faultVoid(kAngularVelocityText);
    s_bodies[body].angVelLimit = value;
    ::cpBodySetVelocityUpdateFunc(body, limitedVelocity);
}

void cpBodySetAngle(cpBody* body, cpFloat value)
{
    if (!finite(value)) return faultVoid(kAngleText);
    ::cpBodySetAngle(body, value);
}

void cpBodySetMass(cpBody* body, cpFloat value)
{
    if (!checkMass(value)) return;
    if (::cpBodyGetType(body) != CP_BODY_TYPE_DYNAMIC) {
        return faultVoid("You cannot set the mass of kinematic or static bodies.");
    }
    ::cpBodySetMass(body, storedMass(value));
}

void cpBodySetMoment(cpBody* body, cpFloat value)
{
    if (!checkMoment(value)) return;
    ::cpBodySetMoment(body, value);
}

void cpBodySetTorque(cpBody* body, cpFloat value)
{
    if (!finite(value)) return faultVoid(kTorqueText);
    ::cpBodySetTorque(body, value);
}

void cpBodySetVelLimit(cpBody* body, cpFloat value)
{
    if (std::isnan(value)) return faultVoid(kVelocityText);
    s_bodies[body].velLimit = value;
    ::cpBodySetVelocityUpdateFunc(body, limitedVelocity);
}

// The integrators' results are checked before they are made: a script may call them again and again.
void cpBodyUpdatePosition(cpBody* body, cpFloat dt)
{
    if (!finite(dt)) return faultVoid(kFiniteText);
    if (!finite(::cpvadd(body->p, ::cpvmult(::cpvadd(body->v, body->v_bias), dt))))
        return faultVoid(kPositionText);
    if (!finite(body->a + (body->w + body->w_bias) * dt)) return faultVoid(kAngleText);
    ::cpBodyUpdatePosition(body, dt);
}

void cpBodySetForce(cpBody* body, cpVect value)
{
    if (!finite(value)) return faultVoid(kForceText);
    ::cpBodySetForce(body, value);
}

void cpBodySetPos(cpBody* body, cpVect value)
{
    if (!finite(value)) return faultVoid(kPositionText);
    ::cpBodySetPosition(body, value);
}

void cpBodySetVel(cpBody* body, cpVect value)
{
    if (!finite(value)) return faultVoid(kVelocityText);
    ::cpBodySetVelocity(body, value);
}

void cpBodyUpdateVelocity(cpBody* body, cpVect gravity, cpFloat damping, cpFloat dt)
{
    if (!finite(gravity) || !finite(damping) || !finite(dt)) return faultVoid(kFiniteText);
    if (::cpBodyGetType(body) == CP_BODY_TYPE_DYNAMIC && !(body->m > 0.0 && body->i > 0.0)) {
        return faultVoid("Body's mass and moment must be positive to simulate.");
    }
    const cpVect acceleration = ::cpvadd(gravity, ::cpvmult(body->f, body->m_inv));
    if (!finite(::cpvadd(::cpvmult(body->v, damping), ::cpvmult(acceleration, dt)))) return faultVoid(kVelocityText);
    if (!finite(body->w * damping + body->t * body->i_inv * dt)) return faultVoid(kAngularVelocityText);
    limitedVelocity(body, gravity, damping, dt);
}

void* cpBodyGetUserData(cpBody* body) { return ::cpBodyGetUserData(body); }

void cpBodySetUserData(cpBody* body, void* data)
{
    ::cpBodyActivate(body);
    ::cpBodySetUserData(body, data);
}

// ---- Areas and moments ----

cpFloat cpAreaForCircle(cpFloat r1, cpFloat r2) { return ::cpAreaForCircle(r1, r2); }
cpFloat cpAreaForSegment(cpVect a, cpVect b, cpFloat radius) { return ::cpAreaForSegment(a, b, radius); }
// Positive for the older clockwise winding, where Chipmunk 7 counts counter-clockwise as positive.
cpFloat cpAreaForPoly(int count, const cpVect* verts) { return count > 0 ? -::cpAreaForPoly(count, verts, 0.0) : 0.0; }
cpFloat cpMomentForBox(cpFloat m, cpFloat width, cpFloat height) { return ::cpMomentForBox(m, width, height); }
cpFloat cpMomentForBox2(cpFloat m, cpBB box) { return ::cpMomentForBox2(m, box); }
cpFloat cpMomentForCircle(cpFloat m, cpFloat r1, cpFloat r2, cpVect offset)
{
    return ::cpMomentForCircle(m, r1, r2, offset);
}
cpFloat cpMomentForSegment(cpFloat m, cpVect a, cpVect b) { return ::cpMomentForSegment(m, a, b, 0.0); }

cpFloat cpMomentForPoly(cpFloat m, int count, const cpVect* verts, cpVect offset)
{
    return count > 0 ? ::cpMomentForPoly(m, count, verts, offset, 0.0) : NAN;
}

cpVect cpCentroidForPoly(int count, const cpVect* verts)
{
    return count > 0 ? ::cpCentroidForPoly(count, verts) : cpv(NAN, NAN);
}

// ---- Bounding boxes ----

cpFloat cpBBArea(cpBB bb) { return ::cpBBArea(bb); }
cpVect cpBBClampVect(cpBB bb, cpVect v) { return ::cpBBClampVect(bb, v); }
cpVect cpBBWrapVect(cpBB bb, cpVect v) { return ::cpBBWrapVect(bb, v); }
Bool cpBBContainsBB(cpBB a, cpBB b) { return ::cpBBContainsBB(a, b) ? 1 : 0; }
Bool cpBBIntersects(cpBB a, cpBB b) { return ::cpBBIntersects(a, b) ? 1 : 0; }
Bool cpBBContainsVect(cpBB bb, cpVect v) { return ::cpBBContainsVect(bb, v) ? 1 : 0; }
cpBB cpBBExpand(cpBB bb, cpVect v) { return ::cpBBExpand(bb, v); }
Bool cpBBIntersectsSegment(cpBB bb, cpVect a, cpVect b) { return ::cpBBIntersectsSegment(bb, a, b) ? 1 : 0; }
cpBB cpBBMerge(cpBB a, cpBB b) { return ::cpBBMerge(a, b); }
cpFloat cpBBMergedArea(cpBB a, cpBB b) { return ::cpBBMergedArea(a, b); }
cpBB cpBBNew(cpFloat l, cpFloat b, cpFloat r, cpFloat t) { return ::cpBBNew(l, b, r, t); }
cpBB cpBBNewForCircle(cpVect p, cpFloat r) { return ::cpBBNewForCircle(p, r); }
cpFloat cpBBSegmentQuery(cpBB bb, cpVect a, cpVect b) { return ::cpBBSegmentQuery(bb, a, b); }

// ---- Arbiters ----

namespace {

bool validContact(cpArbiter* arb, int i)
{
    if (i >= 0 && i < ::cpArbiterGetCount(arb)) return true;
    return fault(kContactIndexText, false);
}

} // namespace

int cpArbiterGetCount(cpArbiter* arb) { return ::cpArbiterGetCount(arb); }

cpFloat cpArbiterGetDepth(cpArbiter* arb, int i) { return validContact(arb, i) ? ::cpArbiterGetDepth(arb, i) : 0.0; }

cpVect cpArbiterGetNormal(cpArbiter* arb, int i) { return validContact(arb, i) ? ::cpArbiterGetNormal(arb) : cpvzero; }

// The older arbiter has one point per contact: the middle of the two surface points.
cpVect cpArbiterGetPoint(cpArbiter* arb, int i)
{
    if (!validContact(arb, i)) return cpvzero;
    return ::cpvlerp(::cpArbiterGetPointA(arb, i), ::cpArbiterGetPointB(arb, i), 0.5);
}

cpFloat cpArbiterGetElasticity(cpArbiter* arb) { return ::cpArbiterGetRestitution(arb); }
cpFloat cpArbiterGetFriction(cpArbiter* arb) { return ::cpArbiterGetFriction(arb); }
cpFloat cpArbiterTotalKE(cpArbiter* arb) { return ::cpArbiterTotalKE(arb); }
cpVect cpArbiterGetSurfaceVelocity(cpArbiter* arb) { return ::cpArbiterGetSurfaceVelocity(arb); }

// The normal part only, summed as Chipmunk 7 sums both parts.
cpVect cpArbiterTotalImpulse(cpArbiter* arb)
{
    cpVect sum = cpvzero;
    for (int i = 0, count = ::cpArbiterGetCount(arb); i < count; ++i) {
        sum = ::cpvadd(sum, ::cpvmult(arb->n, arb->contacts[i].jnAcc));
    }
    return arb->swapped ? sum : ::cpvneg(sum);
}

cpVect cpArbiterTotalImpulseWithFriction(cpArbiter* arb) { return ::cpArbiterTotalImpulse(arb); }
void cpArbiterIgnore(cpArbiter* arb) { ::cpArbiterIgnore(arb); }
Bool cpArbiterIsFirstContact(cpArbiter* arb) { return ::cpArbiterIsFirstContact(arb) ? 1 : 0; }

void cpArbiterSetElasticity(cpArbiter* arb, cpFloat value)
{
    if (!finite(value)) return faultVoid(kFiniteText);
    ::cpArbiterSetRestitution(arb, value);
}

void cpArbiterSetFriction(cpArbiter* arb, cpFloat value)
{
    if (!finite(value)) return faultVoid(kFiniteText);
    ::cpArbiterSetFriction(arb, value);
}

void cpArbiterSetSurfaceVelocity(cpArbiter* arb, cpVect value)
{
    if (!finite(value)) return faultVoid(kFiniteText);
    ::cpArbiterSetSurfaceVelocity(arb, value);
}

// ---- Shapes ----

cpShape* cpBoxShapeNew(cpBody* body, cpFloat width, cpFloat height)
{
    const cpFloat hw = width / 2.0, hh = height / 2.0;
    return cpBoxShapeNew2(body, ::cpBBNew(-hw, -hh, hw, hh));
}

// The older box: (l, b), (l, t), (r, t), (r, b).
cpShape* cpBoxShapeNew2(cpBody* body, cpBB box)
{
    const cpVect verts[4] = {cpv(box.l, box.b), cpv(box.l, box.t), cpv(box.r, box.t), cpv(box.r, box.b)};
    if (!finite(verts[0]) || !finite(verts[2])) return fault<cpShape*>(kFiniteText);
    return newShape(makePoly(body, 4, verts, cpvzero), body);
}

cpShape* cpCircleShapeNew(cpBody* body, cpFloat radius, cpVect offset)
{
    if (!finite(radius) || !finite(offset)) return fault<cpShape*>(kFiniteText);
    return newShape(::cpCircleShapeNew(body, radius, offset), body);
}

cpShape* cpSegmentShapeNew(cpBody* body, cpVect a, cpVect b, cpFloat radius)
{
    if (!finite(a) || !finite(b) || !finite(radius)) return fault<cpShape*>(kFiniteText);
    return newShape(::cpSegmentShapeNew(body, a, b, radius), body);
}

cpShape* cpPolyShapeNew(cpBody* body, int count, const cpVect* verts, cpVect offset)
{
    if (!finite(offset) || !validPoly(count, verts)) return fault<cpShape*>(kConcaveText);
    return newShape(makePoly(body, count, verts, offset), body);
}

cpVect cpCircleShapeGetOffset(cpShape* shape)
{
    return shapeType(shape) == CP_CIRCLE_SHAPE ? ::cpCircleShapeGetOffset(shape) : fault(kCircleText, cpvzero);
}

cpFloat cpCircleShapeGetRadius(cpShape* shape)
{
    return shapeType(shape) == CP_CIRCLE_SHAPE ? ::cpCircleShapeGetRadius(shape) : fault(kCircleText, 0.0);
}

int cpPolyShapeGetNumVerts(cpShape* shape) { return isPoly(shape) ? polyCount(shape) : fault(kPolyText, 0); }

cpVect cpPolyShapeGetVert(cpShape* shape, int index)
{
    if (!isPoly(shape)) return fault(kPolyText, cpvzero);
    if (index < 0 || index >= polyCount(shape)) return fault(kVertIndexText, cpvzero);
    return polyVert(shape, index);
}

// The older planes: edge i runs from vertex i to vertex i + 1, its normal points out of the
// clockwise polygon, and d is the normal's dot product with vertex i.
const SplittingPlane* polyShapePlanes(cpShape* shape, int* count)
{
    if (!isPoly(shape)) {
        *count = 0;
        return fault<const SplittingPlane*>(kPolyText);
    }
    std::vector<SplittingPlane>& planes = s_planes[shape];
    const int n = polyCount(shape);
    if (planes.empty() && n > 0) {
        planes.resize(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) {
            const cpVect a = polyVert(shape, i);
            const cpVect b = polyVert(shape, (i + 1) % n);
            const cpVect normal = ::cpvnormalize(::cpvperp(::cpvsub(b, a)));
            planes[static_cast<size_t>(i)] = SplittingPlane{normal, ::cpvdot(normal, a)};
        }
        for (SplittingPlane& plane : planes) track(&plane, Kind::Plane);
    }
    *count = n;
    return planes.data();
}

void cpResetShapeIdCounter() {}

cpVect cpSegmentShapeGetA(cpShape* shape)
{
    return shapeType(shape) == CP_SEGMENT_SHAPE ? ::cpSegmentShapeGetA(shape) : fault(kSegmentText, cpvzero);
}

cpVect cpSegmentShapeGetB(cpShape* shape)
{
    return shapeType(shape) == CP_SEGMENT_SHAPE ? ::cpSegmentShapeGetB(shape) : fault(kSegmentText, cpvzero);
}

cpVect cpSegmentShapeGetNormal(cpShape* shape)
{
    return shapeType(shape) == CP_SEGMENT_SHAPE ? ::cpSegmentShapeGetNormal(shape) : fault(kSegmentText, cpvzero);
}

cpFloat cpSegmentShapeGetRadius(cpShape* shape)
{
    return shapeType(shape) == CP_SEGMENT_SHAPE ? ::cpSegmentShapeGetRadius(shape) : fault(kSegmentText, 0.0);
}

void cpSegmentShapeSetNeighbors(cpShape* shape, cpVect prev, cpVect next)
{
    if (shapeType(shape) != CP_SEGMENT_SHAPE) return faultVoid(kSegmentNeighborsText);
    if (!finite(prev) || !finite(next)) return faultVoid(kFiniteText);
    ::cpSegmentShapeSetNeighbors(shape, prev, next);
}

cpBB cpShapeCacheBB(cpShape* shape) { return ::cpShapeCacheBB(shape); }
cpBB cpShapeGetBB(cpShape* shape) { return ::cpShapeGetBB(shape); }

cpBB cpShapeUpdate(cpShape* shape, cpVect pos, cpVect rot)
{
    if (!finite(pos) || !finite(rot)) return fault(kFiniteText, shape->bb);
    return ::cpShapeUpdate(shape, ::cpTransformNew(rot.x, rot.y, -rot.y, rot.x, pos.x, pos.y));
}

void cpShapeDestroy(cpShape* shape)
{
    if (shape->space) return faultVoid(kFreeShapeText);
    dropUser(shape->body);
    s_sensors.erase(shape);
    forgetPlanes(shape);
    ::cpShapeDestroy(shape);
    // Still the same memory, and the same handle: only free takes it now.
    s_live[shape] = Kind::DestroyedShape;
}

void cpShapeFree(cpShape* shape)
{
    if (isLive(shape, Kind::DestroyedShape)) {
        release(shape);
        cpfree(shape);
        return;
    }
    if (shape->space) return faultVoid(kFreeShapeText);
    dropUser(shape->body);
    forgetShape(shape);
    ::cpShapeFree(shape);
}

cpBody* cpShapeGetBody(cpShape* shape) { return ::cpShapeGetBody(shape); }
cpSpace* cpShapeGetSpace(cpShape* shape) { return ::cpShapeGetSpace(shape); }
CollisionType cpShapeGetCollisionType(cpShape* shape) { return ::cpShapeGetCollisionType(shape); }
Group cpShapeGetGroup(cpShape* shape) { return ::cpShapeGetFilter(shape).group; }
Layers cpShapeGetLayers(cpShape* shape) { return ::cpShapeGetFilter(shape).categories; }
cpFloat cpShapeGetElasticity(cpShape* shape) { return ::cpShapeGetElasticity(shape); }
cpFloat cpShapeGetFriction(cpShape* shape) { return ::cpShapeGetFriction(shape); }

Bool cpShapeGetSensor(cpShape* shape)
{
    auto found = s_sensors.find(shape);
    return found == s_sensors.end() ? 0 : found->second;
}

cpVect cpShapeGetSurfaceVelocity(cpShape* shape) { return ::cpShapeGetSurfaceVelocity(shape); }
Bool cpShapePointQuery(cpShape* shape, cpVect p) { return ::cpShapePointQuery(shape, p, nullptr) < 0.0 ? 1 : 0; }

void cpShapeSetBody(cpShape* shape, cpBody* body)
{
    if (shape->space) return faultVoid(kActiveShapeBodyText);
    dropUser(shape->body);
    ::cpShapeSetBody(shape, body);
    addUser(body);
}

void cpShapeSetCollisionType(cpShape* shape, CollisionType type) { ::cpShapeSetCollisionType(shape, type); }

void cpShapeSetGroup(cpShape* shape, Group group)
{
    cpShapeFilter filter = ::cpShapeGetFilter(shape);
    filter.group = group;
    ::cpShapeSetFilter(shape, filter);
}

void cpShapeSetLayers(cpShape* shape, Layers layers)
{
    cpShapeFilter filter = ::cpShapeGetFilter(shape);
    filter.categories = layers;
    filter.mask = layers;
    ::cpShapeSetFilter(shape, filter);
}

void cpShapeSetElasticity(cpShape* shape, cpFloat value)
{
    if (!(value >= 0.0) || !finite(value)) return faultVoid("Elasticity must be positive.");
    ::cpShapeSetElasticity(shape, value);
}

void cpShapeSetFriction(cpShape* shape, cpFloat value)
{
    if (!(value >= 0.0) || !finite(value)) return faultVoid("Friction must be positive.");
    ::cpShapeSetFriction(shape, value);
}

void cpShapeSetSensor(cpShape* shape, Bool sensor)
{
    s_sensors[shape] = sensor;
    ::cpShapeSetSensor(shape, sensor != 0);
}

void cpShapeSetSurfaceVelocity(cpShape* shape, cpVect value)
{
    if (!finite(value)) return faultVoid(kFiniteText);
    ::cpShapeSetSurfaceVelocity(shape, value);
}

// The older test rejects a shape of the same non-zero group or of no common layer; Chipmunk 7's
// filter {group, layers, layers} rejects the same pairs.
cpShapeFilter queryFilter(Layers layers, Group group) { return ::cpShapeFilterNew(group, layers, layers); }

// ---- Constraints ----

void cpConstraintActivateBodies(cpConstraint* constraint)
{
    if (constraint->a) ::cpBodyActivate(constraint->a);
    if (constraint->b) ::cpBodyActivate(constraint->b);
}

void cpConstraintDestroy(cpConstraint* constraint) { ::cpConstraintDestroy(constraint); }

void cpConstraintFree(cpConstraint* constraint)
{
    if (constraint->space) return faultVoid(kFreeConstraintText);
    dropUser(constraint->a);
    dropUser(constraint->b);
    release(constraint);
    ::cpConstraintFree(constraint);
}

cpBody* cpConstraintGetA(cpConstraint* constraint) { return ::cpConstraintGetBodyA(constraint); }
cpBody* cpConstraintGetB(cpConstraint* constraint) { return ::cpConstraintGetBodyB(constraint); }
cpSpace* cpConstraintGetSpace(cpConstraint* constraint) { return ::cpConstraintGetSpace(constraint); }
cpFloat cpConstraintGetErrorBias(cpConstraint* constraint) { return ::cpConstraintGetErrorBias(constraint); }
cpFloat cpConstraintGetImpulse(cpConstraint* constraint) { return ::cpConstraintGetImpulse(constraint); }
cpFloat cpConstraintGetMaxBias(cpConstraint* constraint) { return ::cpConstraintGetMaxBias(constraint); }
cpFloat cpConstraintGetMaxForce(cpConstraint* constraint) { return ::cpConstraintGetMaxForce(constraint); }

// Past 1 a joint's correction grows its error at every step, until the bodies' values overflow.
void cpConstraintSetErrorBias(cpConstraint* constraint, cpFloat value)
{
    if (!(value >= 0.0)) return faultVoid("errorBias must be positive.");
    if (value > 1.0) return faultVoid(kErrorBiasText);
    ::cpConstraintSetErrorBias(constraint, value);
}

void cpConstraintSetMaxBias(cpConstraint* constraint, cpFloat value)
{
    if (!(value >= 0.0)) return faultVoid("maxBias must be positive.");
    ::cpConstraintSetMaxBias(constraint, value);
}

void cpConstraintSetMaxForce(cpConstraint* constraint, cpFloat value)
{
    if (!(value >= 0.0)) return faultVoid("maxForce must be positive.");
    ::cpConstraintSetMaxForce(constraint, value);
}

namespace {

// Joint parameters: a NaN or an infinity in any of them reaches the bodies at the next step.
bool finiteAll(std::initializer_list<cpFloat> values)
{
    for (cpFloat f : values) {
        if (!finite(f)) return fault(kFiniteText, false);
    }
    return true;
}

bool finiteAll(std::initializer_list<cpVect> values)
{
    for (cpVect v : values) {
        if (!finite(v)) return fault(kFiniteText, false);
    }
    return true;
}

// A limit may be infinite on its open side only (no limit there): an infinite min, or a max of
// -Infinity, is an infinite error at the first step.
bool lowerLimit(std::initializer_list<cpFloat> values)
{
    for (cpFloat f : values) {
        if (f != -INFINITY && !finite(f)) return fault(kLimitText, false);
    }
    return true;
}

bool upperLimit(std::initializer_list<cpFloat> values)
{
    for (cpFloat f : values) {
        if (f != INFINITY && !finite(f)) return fault(kLimitText, false);
    }
    return true;
}

// A negative damping is an exponential growth of the spring's velocity, overflowing in one step.
bool springDamping(std::initializer_list<cpFloat> values)
{
    return finiteAll(values) && (*values.begin() >= 0.0 || fault(kSpringDampingText, false));
}

// What the solver divides by.
bool gearRatio(std::initializer_list<cpFloat> values)
{
    return finiteAll(values) && (*values.begin() != 0.0 || fault(kGearRatioText, false));
}

bool ratchetSize(std::initializer_list<cpFloat> values)
{
    return finiteAll(values) && (*values.begin() != 0.0 || fault(kRatchetText, false));
}

} // namespace

cpConstraint* cpDampedRotarySpringNew(cpBody* a, cpBody* b, cpFloat restAngle, cpFloat stiffness, cpFloat damping)
{
    if (!distinctBodies(a, b) || !finiteAll({restAngle, stiffness}) || !springDamping({damping})) return nullptr;
    return newConstraint(::cpDampedRotarySpringNew(a, b, restAngle, stiffness, damping));
}

cpConstraint* cpDampedSpringNew(cpBody* a, cpBody* b, cpVect anchr1, cpVect anchr2, cpFloat restLength,
                                cpFloat stiffness, cpFloat damping)
{
    if (!distinctBodies(a, b) || !finiteAll({anchr1, anchr2}) || !finiteAll({restLength, stiffness}) ||
        !springDamping({damping})) {
        return nullptr;
    }
    return newConstraint(::cpDampedSpringNew(a, b, anchr1, anchr2, restLength, stiffness, damping));
}

cpConstraint* cpGearJointNew(cpBody* a, cpBody* b, cpFloat phase, cpFloat ratio)
{
    if (!distinctBodies(a, b) || !finiteAll({phase, ratio})) return nullptr;
    if (ratio == 0.0) return fault<cpConstraint*>(kGearRatioText);
    return newConstraint(::cpGearJointNew(a, b, phase, ratio));
}

cpConstraint* cpGrooveJointNew(cpBody* a, cpBody* b, cpVect grooveA, cpVect grooveB, cpVect anchr2)
{
    if (!distinctBodies(a, b) || !finiteAll({grooveA, grooveB, anchr2})) return nullptr;
    if (::cpveql(grooveA, grooveB)) return fault<cpConstraint*>(kGrooveText);
    return newConstraint(::cpGrooveJointNew(a, b, grooveA, grooveB, anchr2));
}

cpConstraint* cpPinJointNew(cpBody* a, cpBody* b, cpVect anchr1, cpVect anchr2)
{
    if (!distinctBodies(a, b) || !finiteAll({anchr1, anchr2})) return nullptr;
    return newConstraint(::cpPinJointNew(a, b, anchr1, anchr2));
}

cpConstraint* cpPivotJointNew(cpBody* a, cpBody* b, cpVect pivot)
{
    if (!distinctBodies(a, b) || !finiteAll({pivot})) return nullptr;
    return newConstraint(::cpPivotJointNew(a, b, pivot));
}

cpConstraint* cpPivotJointNew2(cpBody* a, cpBody* b, cpVect anchr1, cpVect anchr2)
{
    if (!distinctBodies(a, b) || !finiteAll({anchr1, anchr2})) return nullptr;
    return newConstraint(::cpPivotJointNew2(a, b, anchr1, anchr2));
}

cpConstraint* cpRatchetJointNew(cpBody* a, cpBody* b, cpFloat phase, cpFloat ratchet)
{
    if (!distinctBodies(a, b) || !finiteAll({phase, ratchet})) return nullptr;
    if (ratchet == 0.0) return fault<cpConstraint*>(kRatchetText);
    return newConstraint(::cpRatchetJointNew(a, b, phase, ratchet));
}

cpConstraint* cpRotaryLimitJointNew(cpBody* a, cpBody* b, cpFloat min, cpFloat max)
{
    if (!distinctBodies(a, b) || !lowerLimit({min}) || !upperLimit({max})) return nullptr;
    return newConstraint(::cpRotaryLimitJointNew(a, b, min, max));
}

cpConstraint* cpSimpleMotorNew(cpBody* a, cpBody* b, cpFloat rate)
{
    if (!distinctBodies(a, b) || !finiteAll({rate})) return nullptr;
    return newConstraint(::cpSimpleMotorNew(a, b, rate));
}

cpConstraint* cpSlideJointNew(cpBody* a, cpBody* b, cpVect anchr1, cpVect anchr2, cpFloat min, cpFloat max)
{
    if (!distinctBodies(a, b) || !finiteAll({anchr1, anchr2}) || !lowerLimit({min}) || !upperLimit({max})) return nullptr;
    return newConstraint(::cpSlideJointNew(a, b, anchr1, anchr2, min, max));
}

// Each accessor tests the joint's kind first and answers with the older text for another kind.
#define CPCOMPAT_JOINT_ACCESSORS(Kind, Name, Type, Getter, Setter, Check, Zero)      \
    Type cp##Kind##Get##Name(cpConstraint* constraint)                                 \
    {                                                                                  \
        if (!cpConstraintIs##Kind(constraint)) return fault<Type>("Constraint is not a cp" #Kind, Zero); \
        return ::Getter(constraint);                                                   \
    }                                                                                  \
    void cp##Kind##Set##Name(cpConstraint* constraint, Type value)                     \
    {                                                                                  \
        if (!cpConstraintIs##Kind(constraint)) return faultVoid("Constraint is not a cp" #Kind); \
        if (!Check({value})) return;                                                   \
        ::Setter(constraint, value);                                                   \
    }

CPCOMPAT_JOINT_ACCESSORS(DampedRotarySpring, Damping, cpFloat, cpDampedRotarySpringGetDamping,
                         cpDampedRotarySpringSetDamping, springDamping, 0.0)
CPCOMPAT_JOINT_ACCESSORS(DampedRotarySpring, RestAngle, cpFloat, cpDampedRotarySpringGetRestAngle,
                         cpDampedRotarySpringSetRestAngle, finiteAll, 0.0)
CPCOMPAT_JOINT_ACCESSORS(DampedRotarySpring, Stiffness, cpFloat, cpDampedRotarySpringGetStiffness,
                         cpDampedRotarySpringSetStiffness, finiteAll, 0.0)
CPCOMPAT_JOINT_ACCESSORS(DampedSpring, Damping, cpFloat, cpDampedSpringGetDamping, cpDampedSpringSetDamping,
                         springDamping, 0.0)
CPCOMPAT_JOINT_ACCESSORS(DampedSpring, RestLength, cpFloat, cpDampedSpringGetRestLength,
                         cpDampedSpringSetRestLength, finiteAll, 0.0)
CPCOMPAT_JOINT_ACCESSORS(DampedSpring, Stiffness, cpFloat, cpDampedSpringGetStiffness, cpDampedSpringSetStiffness,
                         finiteAll, 0.0)
CPCOMPAT_JOINT_ACCESSORS(DampedSpring, Anchr1, cpVect, cpDampedSpringGetAnchorA, cpDampedSpringSetAnchorA,
                         finiteAll, cpvzero)
CPCOMPAT_JOINT_ACCESSORS(DampedSpring, Anchr2, cpVect, cpDampedSpringGetAnchorB, cpDampedSpringSetAnchorB,
                         finiteAll, cpvzero)
CPCOMPAT_JOINT_ACCESSORS(GearJoint, Phase, cpFloat, cpGearJointGetPhase, cpGearJointSetPhase, finiteAll, 0.0)
CPCOMPAT_JOINT_ACCESSORS(GearJoint, Ratio, cpFloat, cpGearJointGetRatio, cpGearJointSetRatio, gearRatio, 0.0)
CPCOMPAT_JOINT_ACCESSORS(GrooveJoint, Anchr2, cpVect, cpGrooveJointGetAnchorB, cpGrooveJointSetAnchorB, finiteAll,
                         cpvzero)
CPCOMPAT_JOINT_ACCESSORS(PinJoint, Dist, cpFloat, cpPinJointGetDist, cpPinJointSetDist, finiteAll, 0.0)
CPCOMPAT_JOINT_ACCESSORS(PinJoint, Anchr1, cpVect, cpPinJointGetAnchorA, cpPinJointSetAnchorA, finiteAll, cpvzero)
CPCOMPAT_JOINT_ACCESSORS(PinJoint, Anchr2, cpVect, cpPinJointGetAnchorB, cpPinJointSetAnchorB, finiteAll, cpvzero)
CPCOMPAT_JOINT_ACCESSORS(PivotJoint, Anchr1, cpVect, cpPivotJointGetAnchorA, cpPivotJointSetAnchorA, finiteAll,
                         cpvzero)
CPCOMPAT_JOINT_ACCESSORS(PivotJoint, Anchr2, cpVect, cpPivotJointGetAnchorB, cpPivotJointSetAnchorB, finiteAll,
                         cpvzero)
CPCOMPAT_JOINT_ACCESSORS(RatchetJoint, Angle, cpFloat, cpRatchetJointGetAngle, cpRatchetJointSetAngle, finiteAll,
                         0.0)
CPCOMPAT_JOINT_ACCESSORS(RatchetJoint, Phase, cpFloat, cpRatchetJointGetPhase, cpRatchetJointSetPhase, finiteAll,
                         0.0)
CPCOMPAT_JOINT_ACCESSORS(RatchetJoint, Ratchet, cpFloat, cpRatchetJointGetRatchet, cpRatchetJointSetRatchet,
                         ratchetSize, 0.0)
CPCOMPAT_JOINT_ACCESSORS(RotaryLimitJoint, Max, cpFloat, cpRotaryLimitJointGetMax, cpRotaryLimitJointSetMax,
                         upperLimit, 0.0)
CPCOMPAT_JOINT_ACCESSORS(RotaryLimitJoint, Min, cpFloat, cpRotaryLimitJointGetMin, cpRotaryLimitJointSetMin,
                         lowerLimit, 0.0)
CPCOMPAT_JOINT_ACCESSORS(SimpleMotor, Rate, cpFloat, cpSimpleMotorGetRate, cpSimpleMotorSetRate, finiteAll, 0.0)
CPCOMPAT_JOINT_ACCESSORS(SlideJoint, Anchr1, cpVect, cpSlideJointGetAnchorA, cpSlideJointSetAnchorA, finiteAll,
                         cpvzero)
CPCOMPAT_JOINT_ACCESSORS(SlideJoint, Anchr2, cpVect, cpSlideJointGetAnchorB, cpSlideJointSetAnchorB, finiteAll,
                         cpvzero)
CPCOMPAT_JOINT_ACCESSORS(SlideJoint, Max, cpFloat, cpSlideJointGetMax, cpSlideJointSetMax, upperLimit, 0.0)
CPCOMPAT_JOINT_ACCESSORS(SlideJoint, Min, cpFloat, cpSlideJointGetMin, cpSlideJointSetMin, lowerLimit, 0.0)
#undef CPCOMPAT_JOINT_ACCESSORS

// A groove's ends are set one at a time; neither may close it to a point.
cpVect cpGrooveJointGetGrooveA(cpConstraint* constraint)
{
    if (!cpConstraintIsGrooveJoint(constraint)) return fault("Constraint is not a cpGrooveJoint", cpvzero);
    return ::cpGrooveJointGetGrooveA(constraint);
}

cpVect cpGrooveJointGetGrooveB(cpConstraint* constraint)
{
    if (!cpConstraintIsGrooveJoint(constraint)) return fault("Constraint is not a cpGrooveJoint", cpvzero);
    return ::cpGrooveJointGetGrooveB(constraint);
}

void cpGrooveJointSetGrooveA(cpConstraint* constraint, cpVect value)
{
    if (!cpConstraintIsGrooveJoint(constraint)) return faultVoid("Constraint is not a cpGrooveJoint");
    if (!finiteAll({value})) return;
    if (::cpveql(value, ::cpGrooveJointGetGrooveB(constraint))) return faultVoid(kGrooveText);
    ::cpGrooveJointSetGrooveA(constraint, value);
}

void cpGrooveJointSetGrooveB(cpConstraint* constraint, cpVect value)
{
    if (!cpConstraintIsGrooveJoint(constraint)) return faultVoid("Constraint is not a cpGrooveJoint");
    if (!finiteAll({value})) return;
    if (::cpveql(value, ::cpGrooveJointGetGrooveA(constraint))) return faultVoid(kGrooveText);
    ::cpGrooveJointSetGrooveB(constraint, value);
}

// ---- Spaces ----

cpSpace* cpSpaceNew()
{
    cpSpace* space = ::cpSpaceNew();
    track(space, Kind::Space);
    giveStaticBody(space);
    return space;
}

cpSpace* cpSpaceInit(cpSpace* space)
{
    if (spaceBusy(space)) return fault<cpSpace*>(kLockedText);
    if (isLive(space, Kind::Space)) {
        emptySpace(space);
        ::cpSpaceDestroy(space);
    }
    std::memset(static_cast<void*>(space), 0, sizeof(cpSpace));
    ::cpSpaceInit(space);
    track(space, Kind::Space);
    giveStaticBody(space);
    return space;
}

namespace {

void destroyNow(cpSpace* space)
{
    emptySpace(space);
    ::cpSpaceDestroy(space);
}

// Nothing of the space calls script from now on; the library lets go of it when its call returns.
void endLater(cpSpace* space, Ending ending)
{
    if (s_spaceReleaseHook) s_spaceReleaseHook(space, false);
    auto found = s_endings.find(space);
    if (found == s_endings.end() || ending == Ending::Free) s_endings[space] = ending;
}

} // namespace

void cpSpaceDestroy(cpSpace* space)
{
    if (spaceBusy(space)) {
        // Within a call that only the library ends: if none is open (a lock taken elsewhere), the
        // space cannot be let go of safely.
        if (!s_spaceCalls.count(space)) return faultVoid(kLockedText);
        endLater(space, Ending::Destroy);
    } else {
        destroyNow(space);
    }
    // Still the same memory, and the same handle: only init and free take it now.
    s_live[space] = Kind::DestroyedSpace;
}

void cpSpaceFree(cpSpace* space)
{
    if (spaceBusy(space)) {
        if (!s_spaceCalls.count(space)) return faultVoid(kLockedText);
        endLater(space, Ending::Free);
        release(space);
        return;
    }
    if (isLive(space, Kind::DestroyedSpace)) {
        release(space);
        cpfree(space);
        return;
    }
    emptySpace(space);
    release(space);
    ::cpSpaceFree(space);
}

SpaceCall::SpaceCall(cpSpace* space) : _space(space) { ++s_spaceCalls[space]; }

SpaceCall::~SpaceCall()
{
    auto calls = s_spaceCalls.find(_space);
    if (--calls->second > 0) return;
    s_spaceCalls.erase(calls);
    auto ending = s_endings.find(_space);
    if (ending == s_endings.end()) {
        // May free the space (nothing of it is read after).
        if (s_spaceCallEndHook) s_spaceCallEndHook(_space);
        return;
    }
    const Ending what = ending->second;
    s_endings.erase(ending);
    destroyNow(_space);
    if (what == Ending::Free) cpfree(_space);
}

void cpSpaceReindexStatic(cpSpace* space)
{
    if (space->locked) return faultVoid(kReindexLockedText);
    ::cpSpaceReindexStatic(space);
}

cpBody* cpSpaceAddBody(cpSpace* space, cpBody* body)
{
    if (::cpBodyGetType(body) == CP_BODY_TYPE_STATIC) {
        return fault<cpBody*>("Do not add static bodies to a space. Static bodies do not move and should not be "
                              "simulated.");
    }
    if (body->space == space) {
        return fault<cpBody*>("You have already added this body to this space. You must not add it a second time.");
    }
    if (body->space) {
        return fault<cpBody*>("You have already added this body to another space. You cannot add it to a second.");
    }
    if (space->locked) return fault<cpBody*>(kLockedText);
    // A body taken out of one space keeps the shapes and joints still in it.
    if (hasMembersElsewhere(body, space)) return fault<cpBody*>(kForeignMemberText);
    return ::cpSpaceAddBody(space, body);
}

namespace {

bool canAddShape(cpSpace* space, cpShape* shape)
{
    if (shape->space == space) {
        return fault("You have already added this shape to this space. You must not add it a second time.", false);
    }
    if (shape->space) {
        return fault("You have already added this shape to another space. You cannot add it to a second.", false);
    }
    if (inAnotherSpace(shape->body, space)) return fault(kForeignBodyText, false);
    if (space->locked) return fault(kLockedText, false);
    return true;
}

} // namespace

cpShape* cpSpaceAddShape(cpSpace* space, cpShape* shape)
{
    return canAddShape(space, shape) ? ::cpSpaceAddShape(space, shape) : nullptr;
}

// Chipmunk 7 indexes the shapes of static bodies as static by itself.
cpShape* cpSpaceAddStaticShape(cpSpace* space, cpShape* shape)
{
    if (!canAddShape(space, shape)) return nullptr;
    cpBody* body = shape->body;
    if (::cpBodyGetType(body) == CP_BODY_TYPE_DYNAMIC && body->space) {
        return fault<cpShape*>("You are adding a static shape to a dynamic body. Did you mean to attach it to a static "
                               "or rogue body? See the documentation for more information.");
    }
    return ::cpSpaceAddShape(space, shape);
}

namespace {

// What the solver divides by for a joint is the sum of its bodies' inverse masses (a joint that
// holds points) or inverse moments (one that holds angles): between two bodies that neither moves
// (static, kinematic, or of infinite mass or moment) it is zero, or so small that the impulse
// overflows, and the library's check ends the process.
bool solvable(const cpConstraint* constraint)
{
    const cpBody* a = constraint->a;
    const cpBody* b = constraint->b;
    if (!a || !b) return true;
    constexpr cpFloat kLeast = 1.0 / (vexel::limits::kMaxPhysicsMagnitude * vexel::limits::kMaxPhysicsMagnitude);
    const bool angular = cpConstraintIsDampedRotarySpring(constraint) || cpConstraintIsGearJoint(constraint) ||
                         cpConstraintIsRatchetJoint(constraint) || cpConstraintIsRotaryLimitJoint(constraint) ||
                         cpConstraintIsSimpleMotor(constraint);
    const cpFloat inverse = angular ? a->i_inv + b->i_inv : a->m_inv + b->m_inv;
    return inverse >= kLeast;
}

} // namespace

cpConstraint* cpSpaceAddConstraint(cpSpace* space, cpConstraint* constraint)
{
    if (constraint->space == space) {
        return fault<cpConstraint*>("You have already added this constraint to this space. You must not add it a "
                                    "second time.");
    }
    if (constraint->space) {
        return fault<cpConstraint*>("You have already added this constraint to another space. You cannot add it to a "
                                    "second.");
    }
    if (!constraint->a || !constraint->b) return fault<cpConstraint*>("Constraint is attached to a NULL body.");
    if (inAnotherSpace(constraint->a, space) || inAnotherSpace(constraint->b, space)) {
        return fault<cpConstraint*>(kForeignBodyText);
    }
    if (!solvable(constraint)) return fault<cpConstraint*>(kUnsolvableText);
    if (space->locked) return fault<cpConstraint*>(kLockedText);
    return ::cpSpaceAddConstraint(space, constraint);
}

void cpSpaceRemoveBody(cpSpace* space, cpBody* body)
{
    if (body == space->staticBody) return faultVoid("Cannot remove the designated static body for the space.");
    if (!::cpSpaceContainsBody(space, body)) {
        return faultVoid("Cannot remove a body that was not added to the space. (Removed twice maybe?)");
    }
    if (space->locked) return faultVoid(kLockedText);
    ::cpSpaceRemoveBody(space, body);
    freeOrphan(body);
}

void cpSpaceReindexShapesForBody(cpSpace* space, cpBody* body)
{
    if (space->locked) return faultVoid(kReindexLockedText);
    ::cpSpaceReindexShapesForBody(space, body);
}

void cpSpaceRemoveShape(cpSpace* space, cpShape* shape)
{
    if (!::cpSpaceContainsShape(space, shape)) {
        return faultVoid("Cannot remove a shape that was not added to the space. (Removed twice maybe?)");
    }
    if (space->locked) return faultVoid(kLockedText);
    ::cpSpaceRemoveShape(space, shape);
}

void cpSpaceRemoveStaticShape(cpSpace* space, cpShape* shape)
{
    if (!::cpSpaceContainsShape(space, shape)) {
        return faultVoid("Cannot remove a static or sleeping shape that was not added to the space. (Removed twice "
                         "maybe?)");
    }
    if (space->locked) return faultVoid(kLockedText);
    ::cpSpaceRemoveShape(space, shape);
}

void cpSpaceReindexShape(cpSpace* space, cpShape* shape)
{
    if (space->locked) return faultVoid(kReindexLockedText);
    ::cpSpaceReindexShape(space, shape);
}

void cpSpaceActivateShapesTouchingShape(cpSpace* space, cpShape* shape)
{
    if (!(space->sleepTimeThreshold < INFINITY)) return;
    SpaceCall call(space);
    ::cpSpaceShapeQuery(
        space, shape, [](cpShape* touching, cpContactPointSet*, void*) { ::cpBodyActivate(touching->body); }, nullptr);
}

void cpSpaceRemoveConstraint(cpSpace* space, cpConstraint* constraint)
{
    if (!::cpSpaceContainsConstraint(space, constraint)) {
        return faultVoid("Cannot remove a constraint that was not added to the space. (Removed twice maybe?)");
    }
    if (space->locked) return faultVoid(kLockedText);
    ::cpSpaceRemoveConstraint(space, constraint);
}

Bool cpSpaceContainsBody(cpSpace* space, cpBody* body) { return ::cpSpaceContainsBody(space, body) ? 1 : 0; }
Bool cpSpaceContainsShape(cpSpace* space, cpShape* shape) { return ::cpSpaceContainsShape(space, shape) ? 1 : 0; }
Bool cpSpaceContainsConstraint(cpSpace* space, cpConstraint* constraint)
{
    return ::cpSpaceContainsConstraint(space, constraint) ? 1 : 0;
}

cpFloat cpSpaceGetCollisionBias(cpSpace* space) { return ::cpSpaceGetCollisionBias(space); }
cpFloat cpSpaceGetCollisionSlop(cpSpace* space) { return ::cpSpaceGetCollisionSlop(space); }
cpFloat cpSpaceGetCurrentTimeStep(cpSpace* space) { return ::cpSpaceGetCurrentTimeStep(space); }
cpFloat cpSpaceGetDamping(cpSpace* space) { return ::cpSpaceGetDamping(space); }
cpFloat cpSpaceGetIdleSpeedThreshold(cpSpace* space) { return ::cpSpaceGetIdleSpeedThreshold(space); }
cpFloat cpSpaceGetSleepTimeThreshold(cpSpace* space) { return ::cpSpaceGetSleepTimeThreshold(space); }

void cpSpaceSetCollisionBias(cpSpace* space, cpFloat value)
{
    if (!finite(value)) return faultVoid(kFiniteText);
    ::cpSpaceSetCollisionBias(space, value);
}

void cpSpaceSetCollisionSlop(cpSpace* space, cpFloat value)
{
    if (!finite(value)) return faultVoid(kFiniteText);
    ::cpSpaceSetCollisionSlop(space, value);
}

// Past 1 every body's velocity grows by that factor each second, until it overflows.
void cpSpaceSetDamping(cpSpace* space, cpFloat value)
{
    if (!(value >= 0.0)) return faultVoid("Damping must be positive.");
    if (value > 1.0) return faultVoid(kSpaceDampingText);
    ::cpSpaceSetDamping(space, value);
}

void cpSpaceSetIdleSpeedThreshold(cpSpace* space, cpFloat value)
{
    if (std::isnan(value)) return faultVoid(kFiniteText);
    ::cpSpaceSetIdleSpeedThreshold(space, value);
}

void cpSpaceSetSleepTimeThreshold(cpSpace* space, cpFloat value)
{
    if (std::isnan(value)) return faultVoid(kFiniteText);
    ::cpSpaceSetSleepTimeThreshold(space, value);
}

Timestamp cpSpaceGetCollisionPersistence(cpSpace* space) { return ::cpSpaceGetCollisionPersistence(space); }
void cpSpaceSetCollisionPersistence(cpSpace* space, Timestamp value) { ::cpSpaceSetCollisionPersistence(space, value); }

Bool cpSpaceGetEnableContactGraph(cpSpace* space)
{
    auto found = s_contactGraph.find(space);
    return found == s_contactGraph.end() ? 0 : found->second;
}

// Chipmunk 7 always keeps its contact graph: the switch is only stored.
void cpSpaceSetEnableContactGraph(cpSpace* space, Bool value) { s_contactGraph[space] = value; }

Bool cpSpaceIsLocked(cpSpace* space) { return static_cast<Bool>(space->locked); }
int cpSpaceGetIterations(cpSpace* space) { return ::cpSpaceGetIterations(space); }

void cpSpaceSetIterations(cpSpace* space, int value)
{
    if (value <= 0) return faultVoid("Iterations must be positive and non-zero.");
    // Each iteration runs over every contact and joint of every step.
    if (!vexel::limits::withinLimit("spaceSetIterations", "iterations", value, vexel::limits::kMaxPhysicsIterations)) {
        return faultVoid(kIterationsText);
    }
    ::cpSpaceSetIterations(space, value);
}

cpVect cpSpaceGetGravity(cpSpace* space) { return ::cpSpaceGetGravity(space); }

void cpSpaceSetGravity(cpSpace* space, cpVect value)
{
    if (!finite(value)) return faultVoid(kFiniteText);
    ::cpSpaceSetGravity(space, value);
}

cpBody* cpSpaceGetStaticBody(cpSpace* space) { return ::cpSpaceGetStaticBody(space); }

// The first shape under the point: Chipmunk 7's nearest shape at no distance, sensors left out.
cpShape* cpSpacePointQueryFirst(cpSpace* space, cpVect point, Layers layers, Group group)
{
    if (!finite(point)) return nullptr;
    cpPointQueryInfo info;
    SpaceCall call(space);
    cpShape* shape = ::cpSpacePointQueryNearest(space, point, 0.0, queryFilter(layers, group), &info);
    return shape && info.distance <= 0.0 ? shape : nullptr;
}

namespace {

bool bodyWithinBound(const cpBody* body)
{
    return finite(body->p) && finite(body->v) && finite(body->f) && finite(body->a) && finite(body->w) &&
           finite(body->t);
}

// Whether the library's walk through the contact graph would reach, from this space, a body it
// does not own (its marks on such a body are never cleared). Only a space that puts bodies to sleep
// walks it, over joints and over the contacts of its moving shapes.
bool reachesOutside(cpSpace* space)
{
    if (!(space->sleepTimeThreshold < INFINITY)) return false;
    const cpArray* constraints = space->constraints;
    for (int i = 0; i < constraints->num; ++i) {
        const auto* constraint = static_cast<const cpConstraint*>(constraints->arr[i]);
        if (outsideOf(constraint->a, space) || outsideOf(constraint->b, space)) return true;
    }
    bool outside = false;
    struct Walk {
        cpSpace* space;
        bool* outside;
    } walk{space, &outside};
    cpSpatialIndexEach(
        space->dynamicShapes,
        [](void* shape, void* data) {
            auto* w = static_cast<Walk*>(data);
            if (outsideOf(static_cast<cpShape*>(shape)->body, w->space)) *w->outside = true;
        },
        &walk);
    return outside;
}

} // namespace

// Before each step: what the step would divide by, who the contact graph would reach, and whether
// the solver's own growth (a spring too stiff for the step, a motor without a limit) has carried a
// body past the bound, which one more step could take to an overflow.
void cpSpaceStep(cpSpace* space, cpFloat dt)
{
    if (space->locked) return faultVoid(kLockedText);
    // The library skips a step of 0; the one after a tiny step scales its impulses by the ratio.
    if (dt == 0.0) return;
    if (!(dt >= kLeast && dt <= kBound)) return faultVoid(kTimeStepText);
    // A body's mass or moment may have changed since its joints were added.
    const cpArray* constraints = space->constraints;
    for (int i = 0; i < constraints->num; ++i) {
        if (!solvable(static_cast<const cpConstraint*>(constraints->arr[i]))) return faultVoid(kUnsolvableText);
    }
    if (reachesOutside(space)) return faultVoid(kOutsideBodyText);
    const cpArray* bodies = space->dynamicBodies;
    for (int i = 0; i < bodies->num; ++i) {
        if (!bodyWithinBound(static_cast<const cpBody*>(bodies->arr[i]))) return faultVoid(kOutOfBoundText);
    }
    SpaceCall call(space);
    ::cpSpaceStep(space, dt);
}

void cpSpaceUseSpatialHash(cpSpace* space, cpFloat dim, int count)
{
    if (space->locked) return faultVoid(kLockedText);
    if (!(dim > 0.0) || !finite(dim) || count < 1 || count > vexel::limits::kMaxSpatialHashCells)
        return faultVoid(kSpatialHashText);
    ::cpSpaceUseSpatialHash(space, dim, count);
}

std::vector<cpBody*> spaceBodies(cpSpace* space)
{
    std::vector<cpBody*> bodies;
    ::cpSpaceEachBody(
        space, [](cpBody* body, void* data) { static_cast<std::vector<cpBody*>*>(data)->push_back(body); }, &bodies);
    return bodies;
}

std::vector<cpShape*> spaceShapes(cpSpace* space)
{
    std::vector<cpShape*> shapes;
    ::cpSpaceEachShape(
        space, [](cpShape* shape, void* data) { static_cast<std::vector<cpShape*>*>(data)->push_back(shape); },
        &shapes);
    return shapes;
}

std::vector<cpConstraint*> spaceConstraints(cpSpace* space)
{
    std::vector<cpConstraint*> constraints;
    ::cpSpaceEachConstraint(
        space,
        [](cpConstraint* constraint, void* data) {
            static_cast<std::vector<cpConstraint*>*>(data)->push_back(constraint);
        },
        &constraints);
    return constraints;
}

// ---- Query records ----

SegmentQueryInfo* shapeSegmentQuery(cpShape* shape, cpVect a, cpVect b)
{
    cpSegmentQueryInfo info;
    if (!::cpShapeSegmentQuery(shape, a, b, 0.0, &info)) return nullptr;
    auto* record = new SegmentQueryInfo{shape, info.alpha, info.normal};
    track(record, Kind::SegmentInfo);
    return record;
}

NearestPointQueryInfo* shapeNearestPointQuery(cpShape* shape, cpVect p)
{
    cpPointQueryInfo info;
    ::cpShapePointQuery(shape, p, &info);
    auto* record = new NearestPointQueryInfo{shape, info.point, info.distance, info.gradient};
    track(record, Kind::PointInfo);
    return record;
}

SegmentQueryInfo* spaceSegmentQueryFirst(cpSpace* space, cpVect a, cpVect b, Layers layers, Group group)
{
    cpSegmentQueryInfo info;
    SpaceCall call(space);
    if (!::cpSpaceSegmentQueryFirst(space, a, b, 0.0, queryFilter(layers, group), &info)) return nullptr;
    auto* record = new SegmentQueryInfo{const_cast<cpShape*>(info.shape), info.alpha, info.normal};
    track(record, Kind::SegmentInfo);
    return record;
}

NearestPointQueryInfo* spaceNearestPointQueryNearest(cpSpace* space, cpVect p, cpFloat maxDistance, Layers layers,
                                                     Group group)
{
    cpPointQueryInfo info;
    SpaceCall call(space);
    if (!::cpSpacePointQueryNearest(space, p, maxDistance, queryFilter(layers, group), &info)) return nullptr;
    auto* record = new NearestPointQueryInfo{const_cast<cpShape*>(info.shape), info.point, info.distance, info.gradient};
    track(record, Kind::PointInfo);
    return record;
}

void releaseRecord(void* record)
{
    if (isLive(record, Kind::SegmentInfo)) {
        release(record);
        delete static_cast<SegmentQueryInfo*>(record);
    } else if (isLive(record, Kind::PointInfo)) {
        release(record);
        delete static_cast<NearestPointQueryInfo*>(record);
    }
}

cpVect segmentHitPoint(SegmentQueryInfo* info, cpVect a, cpVect b) { return ::cpvlerp(a, b, info->t); }

cpFloat segmentHitDist(SegmentQueryInfo* info, cpVect a, cpVect b)
{
    return static_cast<float>(::cpvdist(a, b) * info->t);
}

bool shapeActive(cpShape* shape) { return shape->space != nullptr; }

cpVect segmentTangent(cpShape* shape, bool atA)
{
    if (shapeType(shape) != CP_SEGMENT_SHAPE) return cpvzero;
    const cpSegmentShape* seg = reinterpret_cast<const cpSegmentShape*>(shape);
    return atA ? seg->a_tangent : seg->b_tangent;
}

// ---- Scalars and vectors ----

void cpInitChipmunk() {}
cpFloat cpfabs(cpFloat f) { return ::cpfabs(f); }
cpFloat cpfclamp01(cpFloat f) { return ::cpfclamp01(f); }
cpFloat cpfmax(cpFloat a, cpFloat b) { return ::cpfmax(a, b); }
cpFloat cpfmin(cpFloat a, cpFloat b) { return ::cpfmin(a, b); }
cpFloat cpfclamp(cpFloat f, cpFloat min, cpFloat max) { return ::cpfclamp(f, min, max); }
cpFloat cpflerp(cpFloat a, cpFloat b, cpFloat t) { return ::cpflerp(a, b, t); }
cpFloat cpflerpconst(cpFloat a, cpFloat b, cpFloat d) { return ::cpflerpconst(a, b, d); }
cpVect cpvadd(cpVect a, cpVect b) { return ::cpvadd(a, b); }
cpVect cpvsub(cpVect a, cpVect b) { return ::cpvsub(a, b); }
cpVect cpvproject(cpVect a, cpVect b) { return ::cpvproject(a, b); }
cpVect cpvrotate(cpVect a, cpVect b) { return ::cpvrotate(a, b); }
cpVect cpvunrotate(cpVect a, cpVect b) { return ::cpvunrotate(a, b); }
cpFloat cpvcross(cpVect a, cpVect b) { return ::cpvcross(a, b); }
cpFloat cpvdot(cpVect a, cpVect b) { return ::cpvdot(a, b); }
cpFloat cpvdist(cpVect a, cpVect b) { return ::cpvdist(a, b); }
cpFloat cpvdistsq(cpVect a, cpVect b) { return ::cpvdistsq(a, b); }
Bool cpveql(cpVect a, cpVect b) { return ::cpveql(a, b) ? 1 : 0; }
cpVect cpvneg(cpVect v) { return ::cpvneg(v); }
cpVect cpvnormalize(cpVect v) { return ::cpvnormalize(v); }
// The older safe form; the plain one already gives (0, 0) for (0, 0).
cpVect cpvnormalize_safe(cpVect v) { return v.x == 0.0 && v.y == 0.0 ? cpvzero : ::cpvnormalize(v); }
cpVect cpvperp(cpVect v) { return ::cpvperp(v); }
cpVect cpvrperp(cpVect v) { return ::cpvrperp(v); }
cpFloat cpvlength(cpVect v) { return ::cpvlength(v); }
cpFloat cpvlengthsq(cpVect v) { return ::cpvlengthsq(v); }
cpFloat cpvtoangle(cpVect v) { return ::cpvtoangle(v); }
cpVect cpvforangle(cpFloat a) { return ::cpvforangle(a); }
cpVect cpvmult(cpVect v, cpFloat s) { return ::cpvmult(v, s); }
cpVect cpvclamp(cpVect v, cpFloat len) { return ::cpvclamp(v, len); }
cpVect cpvlerp(cpVect a, cpVect b, cpFloat t) { return ::cpvlerp(a, b, t); }
cpVect cpvlerpconst(cpVect a, cpVect b, cpFloat d) { return ::cpvlerpconst(a, b, d); }
cpVect cpvslerp(cpVect a, cpVect b, cpFloat t) { return ::cpvslerp(a, b, t); }
cpVect cpvslerpconst(cpVect a, cpVect b, cpFloat a2) { return ::cpvslerpconst(a, b, a2); }
Bool cpvnear(cpVect a, cpVect b, cpFloat dist) { return ::cpvnear(a, b, dist) ? 1 : 0; }

} // namespace cpcompat
