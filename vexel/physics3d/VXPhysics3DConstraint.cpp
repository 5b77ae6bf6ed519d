#include "vexel/physics3d/VXPhysics3DConstraint.h"

#include <new>

#include "btBulletDynamicsCommon.h"
#include "vexel/physics3d/VXPhysics3D.h"
#include "vexel/physics3d/VXPhysics3DObject.h"

namespace vexel {

template <typename Wrapper, typename Make>
Wrapper* Physics3DConstraint::createWith(std::initializer_list<Physics3DRigidBody*> joined, Physics3DRigidBody* bodyA,
                                         Physics3DRigidBody* bodyB, Make&& make)
{
    for (Physics3DRigidBody* body : joined) {
        if (!body || !body->getRigidBody()) return nullptr;
    }
    auto* wrapper = new (std::nothrow) Wrapper();
    if (!wrapper) return nullptr;
    btTypedConstraint* made = make();
    if (!made) {
        delete wrapper;
        return nullptr;
    }
    wrapper->adopt(made, bodyA, bodyB);
    wrapper->autorelease();
    return wrapper;
}

Physics3DConstraint::~Physics3DConstraint()
{
    // Its bodies list it without a reference.
    if (_bodyA) _bodyA->removeConstraint(this);
    if (_bodyB) _bodyB->removeConstraint(this);
    VX_SAFE_RELEASE_NULL(_bodyA);
    VX_SAFE_RELEASE_NULL(_bodyB);
    delete _constraint;
}

void Physics3DConstraint::adopt(btTypedConstraint* constraint, Physics3DRigidBody* bodyA, Physics3DRigidBody* bodyB)
{
    delete _constraint;
    _constraint = constraint;
    VX_SAFE_RETAIN(bodyA);
    VX_SAFE_RETAIN(bodyB);
    VX_SAFE_RELEASE(_bodyA);
    VX_SAFE_RELEASE(_bodyB);
    _bodyA = bodyA;
    _bodyB = bodyB;
}

// Forwarding to the Bullet constraint, when there is one.
#define VX_SET(Class, Bullet, name, Type, call) \
    void Class::name(Type value)                \
    {                                           \
        if (auto* c = bullet<Bullet>()) c->call; \
    }
#define VX_GET(Class, Bullet, name, Type, call)    \
    Type Class::name() const                        \
    {                                               \
        auto* c = bullet<Bullet>();           \
        return c ? static_cast<Type>(c->call) : Type(); \
    }
#define VX_GET_MAT4(Class, Bullet, name, call)                              \
    Mat4 Class::name() const                                                \
    {                                                                       \
        auto* c = bullet<Bullet>();                                   \
        return c ? convertBtTransformToMat4(c->call) : Mat4::IDENTITY;      \
    }

VX_SET(Physics3DConstraint, btTypedConstraint, setBreakingImpulse, float, setBreakingImpulseThreshold(value))
VX_GET(Physics3DConstraint, btTypedConstraint, getBreakingImpulse, float, getBreakingImpulseThreshold())
VX_SET(Physics3DConstraint, btTypedConstraint, setEnabled, bool, setEnabled(value))
VX_GET(Physics3DConstraint, btTypedConstraint, isEnabled, bool, isEnabled())
VX_SET(Physics3DConstraint, btTypedConstraint, setOverrideNumSolverIterations, int, setOverrideNumSolverIterations(value))
VX_GET(Physics3DConstraint, btTypedConstraint, getOverrideNumSolverIterations, int, getOverrideNumSolverIterations())

// Point to point.

Physics3DPointToPointConstraint* Physics3DPointToPointConstraint::create(Physics3DRigidBody* rbA, const Vec3& pivotPointInA)
{
    return createWith<Physics3DPointToPointConstraint>({rbA}, rbA, nullptr, [&]() {
        return new btPoint2PointConstraint(*rbA->getRigidBody(), convertVec3ToBtVector3(pivotPointInA));
    });
}

Physics3DPointToPointConstraint* Physics3DPointToPointConstraint::create(Physics3DRigidBody* rbA, Physics3DRigidBody* rbB,
                                                                         const Vec3& pivotPointInA, const Vec3& pivotPointInB)
{
    return createWith<Physics3DPointToPointConstraint>({rbA, rbB}, rbA, rbB, [&]() {
        return new btPoint2PointConstraint(*rbA->getRigidBody(), *rbB->getRigidBody(),
                                                          convertVec3ToBtVector3(pivotPointInA),
                                                          convertVec3ToBtVector3(pivotPointInB));
    });
}

bool Physics3DPointToPointConstraint::init(Physics3DRigidBody* rbA, const Vec3& pivotPointInA)
{
    if (!rbA || !rbA->getRigidBody()) return false;
    auto* made = new btPoint2PointConstraint(*rbA->getRigidBody(), convertVec3ToBtVector3(pivotPointInA));
    if (!made) return false;
    adopt(made, rbA, nullptr);
    return true;
}

bool Physics3DPointToPointConstraint::init(Physics3DRigidBody* rbA, Physics3DRigidBody* rbB, const Vec3& pivotPointInA,
                                           const Vec3& pivotPointInB)
{
    if (!rbA || !rbA->getRigidBody() || !rbB || !rbB->getRigidBody()) return false;
    auto* made = new btPoint2PointConstraint(*rbA->getRigidBody(), *rbB->getRigidBody(),
                                                            convertVec3ToBtVector3(pivotPointInA),
                                                            convertVec3ToBtVector3(pivotPointInB));
    if (!made) return false;
    adopt(made, rbA, rbB);
    return true;
}

VX_SET(Physics3DPointToPointConstraint, btPoint2PointConstraint, setPivotPointInA, const Vec3&,
       setPivotA(convertVec3ToBtVector3(value)))
VX_SET(Physics3DPointToPointConstraint, btPoint2PointConstraint, setPivotPointInB, const Vec3&,
       setPivotB(convertVec3ToBtVector3(value)))

Vec3 Physics3DPointToPointConstraint::getPivotPointInA() const
{
    auto* c = bullet<btPoint2PointConstraint>();
    return c ? convertBtVector3ToVec3(c->getPivotInA()) : Vec3::ZERO;
}

Vec3 Physics3DPointToPointConstraint::getPivotPointInB() const
{
    auto* c = bullet<btPoint2PointConstraint>();
    return c ? convertBtVector3ToVec3(c->getPivotInB()) : Vec3::ZERO;
}

// Hinge.

Physics3DHingeConstraint* Physics3DHingeConstraint::create(Physics3DRigidBody* rbA, const Mat4& rbAFrame,
                                                           bool useReferenceFrameA)
{
    return createWith<Physics3DHingeConstraint>({rbA}, rbA, nullptr, [&]() {
        return new btHingeConstraint(*rbA->getRigidBody(), convertMat4ToBtTransform(rbAFrame), useReferenceFrameA);
    });
}

Physics3DHingeConstraint* Physics3DHingeConstraint::create(Physics3DRigidBody* rbA, const Vec3& pivotInA,
                                                           const Vec3& axisInA, bool useReferenceFrameA)
{
    return createWith<Physics3DHingeConstraint>({rbA}, rbA, nullptr, [&]() {
        return new btHingeConstraint(*rbA->getRigidBody(), convertVec3ToBtVector3(pivotInA),
                                                    convertVec3ToBtVector3(axisInA), useReferenceFrameA);
    });
}

Physics3DHingeConstraint* Physics3DHingeConstraint::create(Physics3DRigidBody* rbA, Physics3DRigidBody* rbB,
                                                           const Vec3& pivotInA, const Vec3& pivotInB,
                                                           const Vec3& axisInA, const Vec3& axisInB,
                                                           bool useReferenceFrameA)
{
    return createWith<Physics3DHingeConstraint>({rbA, rbB}, rbA, rbB, [&]() {
        return new btHingeConstraint(
            *rbA->getRigidBody(), *rbB->getRigidBody(), convertVec3ToBtVector3(pivotInA), convertVec3ToBtVector3(pivotInB),
            convertVec3ToBtVector3(axisInA), convertVec3ToBtVector3(axisInB), useReferenceFrameA);
    });
}

Physics3DHingeConstraint* Physics3DHingeConstraint::create(Physics3DRigidBody* rbA, Physics3DRigidBody* rbB,
                                                           const Mat4& rbAFrame, const Mat4& rbBFrame,
                                                           bool useReferenceFrameA)
{
    return createWith<Physics3DHingeConstraint>({rbA, rbB}, rbA, rbB, [&]() {
        return new btHingeConstraint(*rbA->getRigidBody(), *rbB->getRigidBody(),
                                                    convertMat4ToBtTransform(rbAFrame),
                                                    convertMat4ToBtTransform(rbBFrame), useReferenceFrameA);
    });
}

VX_GET_MAT4(Physics3DHingeConstraint, btHingeConstraint, getFrameOffsetA, getFrameOffsetA())
VX_GET_MAT4(Physics3DHingeConstraint, btHingeConstraint, getFrameOffsetB, getFrameOffsetB())

void Physics3DHingeConstraint::setFrames(const Mat4& frameA, const Mat4& frameB)
{
    if (auto* c = bullet<btHingeConstraint>()) c->setFrames(convertMat4ToBtTransform(frameA), convertMat4ToBtTransform(frameB));
}

VX_SET(Physics3DHingeConstraint, btHingeConstraint, setAngularOnly, bool, setAngularOnly(value))
VX_GET(Physics3DHingeConstraint, btHingeConstraint, getAngularOnly, bool, getAngularOnly())

void Physics3DHingeConstraint::enableAngularMotor(bool enableMotor, float targetVelocity, float maxMotorImpulse)
{
    if (auto* c = bullet<btHingeConstraint>()) c->enableAngularMotor(enableMotor, targetVelocity, maxMotorImpulse);
}

VX_SET(Physics3DHingeConstraint, btHingeConstraint, enableMotor, bool, enableMotor(value))
VX_GET(Physics3DHingeConstraint, btHingeConstraint, getEnableAngularMotor, bool, getEnableAngularMotor())
VX_SET(Physics3DHingeConstraint, btHingeConstraint, setMaxMotorImpulse, float, setMaxMotorImpulse(value))
VX_GET(Physics3DHingeConstraint, btHingeConstraint, getMaxMotorImpulse, float, getMaxMotorImpulse())

float Physics3DHingeConstraint::getMotorTargetVelosity() const
{
    auto* c = bullet<btHingeConstraint>();
    return c ? c->getMotorTargetVelocity() : 0.0f;
}

void Physics3DHingeConstraint::setMotorTarget(const Quaternion& qAinB, float dt)
{
    if (auto* c = bullet<btHingeConstraint>()) c->setMotorTarget(convertQuatToBtQuat(qAinB), dt);
}

void Physics3DHingeConstraint::setMotorTarget(float targetAngle, float dt)
{
    if (auto* c = bullet<btHingeConstraint>()) c->setMotorTarget(targetAngle, dt);
}

void Physics3DHingeConstraint::setLimit(float low, float high, float softness, float biasFactor, float relaxationFactor)
{
    if (auto* c = bullet<btHingeConstraint>()) c->setLimit(low, high, softness, biasFactor, relaxationFactor);
}

VX_GET(Physics3DHingeConstraint, btHingeConstraint, getLowerLimit, float, getLowerLimit())
VX_GET(Physics3DHingeConstraint, btHingeConstraint, getUpperLimit, float, getUpperLimit())

void Physics3DHingeConstraint::setAxis(const Vec3& axisInA)
{
    btVector3 axis = convertVec3ToBtVector3(axisInA);
    if (auto* c = bullet<btHingeConstraint>()) c->setAxis(axis);
}

float Physics3DHingeConstraint::getHingeAngle() const
{
    auto* c = bullet<btHingeConstraint>();
    return c ? c->getHingeAngle() : 0.0f;
}

float Physics3DHingeConstraint::getHingeAngle(const Mat4& transA, const Mat4& transB) const
{
    auto* c = bullet<btHingeConstraint>();
    return c ? c->getHingeAngle(convertMat4ToBtTransform(transA), convertMat4ToBtTransform(transB)) : 0.0f;
}

VX_SET(Physics3DHingeConstraint, btHingeConstraint, setUseFrameOffset, bool, setUseFrameOffset(value))
VX_GET(Physics3DHingeConstraint, btHingeConstraint, getUseFrameOffset, bool, getUseFrameOffset())

// Slider.

Physics3DSliderConstraint* Physics3DSliderConstraint::create(Physics3DRigidBody* rbA, Physics3DRigidBody* rbB,
                                                             const Mat4& frameInA, const Mat4& frameInB,
                                                             bool useLinearReferenceFrameA)
{
    return createWith<Physics3DSliderConstraint>({rbA, rbB}, rbA, rbB, [&]() {
        return new btSliderConstraint(*rbA->getRigidBody(), *rbB->getRigidBody(),
                                                     convertMat4ToBtTransform(frameInA),
                                                     convertMat4ToBtTransform(frameInB), useLinearReferenceFrameA);
    });
}

#define VX_SLIDER_PROPERTY(Name)                                                              \
    VX_SET(Physics3DSliderConstraint, btSliderConstraint, set##Name, float, set##Name(value)) \
    VX_GET(Physics3DSliderConstraint, btSliderConstraint, get##Name, float, get##Name())
VX_SLIDER_PROPERTY(LowerLinLimit)
VX_SLIDER_PROPERTY(UpperLinLimit)
VX_SLIDER_PROPERTY(LowerAngLimit)
VX_SLIDER_PROPERTY(UpperAngLimit)
VX_SLIDER_PROPERTY(SoftnessDirLin)
VX_SLIDER_PROPERTY(RestitutionDirLin)
VX_SLIDER_PROPERTY(DampingDirLin)
VX_SLIDER_PROPERTY(SoftnessDirAng)
VX_SLIDER_PROPERTY(RestitutionDirAng)
VX_SLIDER_PROPERTY(DampingDirAng)
VX_SLIDER_PROPERTY(SoftnessLimLin)
VX_SLIDER_PROPERTY(RestitutionLimLin)
VX_SLIDER_PROPERTY(DampingLimLin)
VX_SLIDER_PROPERTY(SoftnessLimAng)
VX_SLIDER_PROPERTY(RestitutionLimAng)
VX_SLIDER_PROPERTY(DampingLimAng)
VX_SLIDER_PROPERTY(SoftnessOrthoLin)
VX_SLIDER_PROPERTY(RestitutionOrthoLin)
VX_SLIDER_PROPERTY(DampingOrthoLin)
VX_SLIDER_PROPERTY(SoftnessOrthoAng)
VX_SLIDER_PROPERTY(RestitutionOrthoAng)
VX_SLIDER_PROPERTY(DampingOrthoAng)
VX_SLIDER_PROPERTY(TargetLinMotorVelocity)
VX_SLIDER_PROPERTY(MaxLinMotorForce)
VX_SLIDER_PROPERTY(TargetAngMotorVelocity)
VX_SLIDER_PROPERTY(MaxAngMotorForce)
#undef VX_SLIDER_PROPERTY

VX_SET(Physics3DSliderConstraint, btSliderConstraint, setPoweredLinMotor, bool, setPoweredLinMotor(value))
VX_GET(Physics3DSliderConstraint, btSliderConstraint, getPoweredLinMotor, bool, getPoweredLinMotor())
VX_SET(Physics3DSliderConstraint, btSliderConstraint, setPoweredAngMotor, bool, setPoweredAngMotor(value))
VX_GET(Physics3DSliderConstraint, btSliderConstraint, getPoweredAngMotor, bool, getPoweredAngMotor())
VX_GET(Physics3DSliderConstraint, btSliderConstraint, getLinearPos, float, getLinearPos())
VX_GET(Physics3DSliderConstraint, btSliderConstraint, getAngularPos, float, getAngularPos())
VX_GET(Physics3DSliderConstraint, btSliderConstraint, getUseLinearReferenceFrameA, bool, getUseLinearReferenceFrameA())
VX_SET(Physics3DSliderConstraint, btSliderConstraint, setUseFrameOffset, bool, setUseFrameOffset(value))
VX_GET(Physics3DSliderConstraint, btSliderConstraint, getUseFrameOffset, bool, getUseFrameOffset())
VX_GET_MAT4(Physics3DSliderConstraint, btSliderConstraint, getFrameOffsetA, getFrameOffsetA())
VX_GET_MAT4(Physics3DSliderConstraint, btSliderConstraint, getFrameOffsetB, getFrameOffsetB())

void Physics3DSliderConstraint::setFrames(const Mat4& frameA, const Mat4& frameB)
{
    if (auto* c = bullet<btSliderConstraint>()) c->setFrames(convertMat4ToBtTransform(frameA), convertMat4ToBtTransform(frameB));
}

// Cone twist.

Physics3DConeTwistConstraint* Physics3DConeTwistConstraint::create(Physics3DRigidBody* rbA, const Mat4& frameA)
{
    return createWith<Physics3DConeTwistConstraint>({rbA}, rbA, nullptr, [&]() {
        return new btConeTwistConstraint(*rbA->getRigidBody(), convertMat4ToBtTransform(frameA));
    });
}

Physics3DConeTwistConstraint* Physics3DConeTwistConstraint::create(Physics3DRigidBody* rbA, Physics3DRigidBody* rbB,
                                                                   const Mat4& frameA, const Mat4& frameB)
{
    return createWith<Physics3DConeTwistConstraint>({rbA, rbB}, rbA, rbB, [&]() {
        return new btConeTwistConstraint(*rbA->getRigidBody(), *rbB->getRigidBody(),
                                                        convertMat4ToBtTransform(frameA), convertMat4ToBtTransform(frameB));
    });
}

void Physics3DConeTwistConstraint::setLimit(float swingSpan1, float swingSpan2, float twistSpan, float softness,
                                            float biasFactor, float relaxationFactor)
{
    if (auto* c = bullet<btConeTwistConstraint>()) c->setLimit(swingSpan1, swingSpan2, twistSpan, softness, biasFactor, relaxationFactor);
}

VX_GET(Physics3DConeTwistConstraint, btConeTwistConstraint, getSwingSpan1, float, getSwingSpan1())
VX_GET(Physics3DConeTwistConstraint, btConeTwistConstraint, getSwingSpan2, float, getSwingSpan2())
VX_GET(Physics3DConeTwistConstraint, btConeTwistConstraint, getTwistSpan, float, getTwistSpan())
VX_GET(Physics3DConeTwistConstraint, btConeTwistConstraint, getTwistAngle, float, getTwistAngle())
VX_GET_MAT4(Physics3DConeTwistConstraint, btConeTwistConstraint, getAFrame, getAFrame())
VX_GET_MAT4(Physics3DConeTwistConstraint, btConeTwistConstraint, getBFrame, getBFrame())

void Physics3DConeTwistConstraint::setFrames(const Mat4& frameA, const Mat4& frameB)
{
    if (auto* c = bullet<btConeTwistConstraint>()) c->setFrames(convertMat4ToBtTransform(frameA), convertMat4ToBtTransform(frameB));
}

VX_SET(Physics3DConeTwistConstraint, btConeTwistConstraint, setDamping, float, setDamping(value))
VX_SET(Physics3DConeTwistConstraint, btConeTwistConstraint, enableMotor, bool, enableMotor(value))
VX_SET(Physics3DConeTwistConstraint, btConeTwistConstraint, setMaxMotorImpulse, float, setMaxMotorImpulse(value))
VX_SET(Physics3DConeTwistConstraint, btConeTwistConstraint, setMaxMotorImpulseNormalized, float,
       setMaxMotorImpulseNormalized(value))
VX_SET(Physics3DConeTwistConstraint, btConeTwistConstraint, setFixThresh, float, setFixThresh(value))
VX_GET(Physics3DConeTwistConstraint, btConeTwistConstraint, getFixThresh, float, getFixThresh())

Vec3 Physics3DConeTwistConstraint::GetPointForAngle(float angleInRadians, float length) const
{
    auto* c = bullet<btConeTwistConstraint>();
    return c ? convertBtVector3ToVec3(c->GetPointForAngle(angleInRadians, length)) : Vec3::ZERO;
}

// Six degrees of freedom.

Physics3D6DofConstraint* Physics3D6DofConstraint::create(Physics3DRigidBody* rbB, const Mat4& frameInB,
                                                         bool useLinearReferenceFrameB)
{
    return createWith<Physics3D6DofConstraint>({rbB}, nullptr, rbB, [&]() {
        return new btGeneric6DofConstraint(*rbB->getRigidBody(), convertMat4ToBtTransform(frameInB), useLinearReferenceFrameB);
    });
}

Physics3D6DofConstraint* Physics3D6DofConstraint::create(Physics3DRigidBody* rbA, Physics3DRigidBody* rbB,
                                                         const Mat4& frameInA, const Mat4& frameInB,
                                                         bool useLinearReferenceFrameA)
{
    return createWith<Physics3D6DofConstraint>({rbA, rbB}, rbA, rbB, [&]() {
        return new btGeneric6DofConstraint(*rbA->getRigidBody(), *rbB->getRigidBody(),
                                                          convertMat4ToBtTransform(frameInA),
                                                          convertMat4ToBtTransform(frameInB), useLinearReferenceFrameA);
    });
}

#define VX_SIX_DOF_LIMIT(Name)                                                                         \
    VX_SET(Physics3D6DofConstraint, btGeneric6DofConstraint, set##Name, const Vec3&,                 \
           set##Name(convertVec3ToBtVector3(value)))                                                 \
    Vec3 Physics3D6DofConstraint::get##Name() const                                                   \
    {                                                                                                 \
        btVector3 limit(0, 0, 0);                                                                     \
        if (auto* c = bullet<btGeneric6DofConstraint>()) c->get##Name(limit);                  \
        return convertBtVector3ToVec3(limit);                                                         \
    }
VX_SIX_DOF_LIMIT(LinearLowerLimit)
VX_SIX_DOF_LIMIT(LinearUpperLimit)
VX_SIX_DOF_LIMIT(AngularLowerLimit)
VX_SIX_DOF_LIMIT(AngularUpperLimit)
#undef VX_SIX_DOF_LIMIT

bool Physics3D6DofConstraint::isLimited(int limitIndex) const
{
    auto* c = bullet<btGeneric6DofConstraint>();
    return c && limitIndex >= 0 && limitIndex < 6 && c->isLimited(limitIndex);
}

VX_SET(Physics3D6DofConstraint, btGeneric6DofConstraint, setUseFrameOffset, bool, setUseFrameOffset(value))
VX_GET(Physics3D6DofConstraint, btGeneric6DofConstraint, getUseFrameOffset, bool, getUseFrameOffset())

#undef VX_SET
#undef VX_GET
#undef VX_GET_MAT4

} // namespace vexel
