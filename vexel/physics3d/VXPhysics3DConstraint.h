#pragma once

#include <initializer_list>

#include "vexel/core/VXRef.h"
#include "vexel/math/VXMat4.h"
#include "vexel/math/VXQuaternion.h"
#include "vexel/math/VXVec3.h"

class btTypedConstraint;

namespace vexel {

class Physics3DRigidBody;
class Physics3DWorld;

// A Bullet constraint between one or two rigid bodies, which it retains (they list it without a
// reference). It acts once the world adds it, while every body it joins is in that world.
// Operations on a wrapper without its Bullet constraint (made by a script constructor) do nothing
// and answer zero values.
class Physics3DConstraint : public Ref {
public:
    enum class ConstraintType { NONE = 0, POINT_TO_POINT, HINGE, SLIDER, CONE_TWIST, SIX_DOF };

    Physics3DConstraint() = default;
    ~Physics3DConstraint() override;

    btTypedConstraint* getbtContraint() const { return _constraint; }
    Physics3DRigidBody* getBodyA() const { return _bodyA; }
    Physics3DRigidBody* getBodyB() const { return _bodyB; }
    ConstraintType getConstraintType() const { return _type; }
    void setUserData(void* userData) { _userData = userData; }
    void* getUserData() const { return _userData; }

    void setBreakingImpulse(float impulse);
    float getBreakingImpulse() const;
    void setEnabled(bool enabled);
    bool isEnabled() const;
    void setOverrideNumSolverIterations(int count);
    int getOverrideNumSolverIterations() const;

protected:
    friend class Physics3DWorld;

    // Takes the Bullet constraint made on the bodies' Bullet bodies, and retains the bodies.
    void adopt(btTypedConstraint* constraint, Physics3DRigidBody* bodyA, Physics3DRigidBody* bodyB);
    // An autoreleased wrapper whose Bullet constraint `make` builds; null when a body it joins is
    // missing or was never initialised.
    template <typename Wrapper, typename Make>
    static Wrapper* createWith(std::initializer_list<Physics3DRigidBody*> joined, Physics3DRigidBody* bodyA,
                               Physics3DRigidBody* bodyB, Make&& make);
    template <typename Bullet>
    Bullet* bullet() const { return static_cast<Bullet*>(_constraint); }

    btTypedConstraint* _constraint = nullptr;
    Physics3DRigidBody* _bodyA = nullptr; // retained
    Physics3DRigidBody* _bodyB = nullptr; // retained
    ConstraintType _type = ConstraintType::NONE;
    void* _userData = nullptr;
    // Kept by the world that added it: which world that is (one at a time: Bullet keeps its
    // constraints in their bodies' lists, which a second world's removal would empty under the
    // first), whether Bullet has it now, and how it was added.
    Physics3DWorld* _listingWorld = nullptr;
    bool _inBtWorld = false;
    bool _disableLinkedCollisions = true;
};

class Physics3DPointToPointConstraint : public Physics3DConstraint {
public:
    static Physics3DPointToPointConstraint* create(Physics3DRigidBody* rbA, const Vec3& pivotPointInA);
    static Physics3DPointToPointConstraint* create(Physics3DRigidBody* rbA, Physics3DRigidBody* rbB,
                                                   const Vec3& pivotPointInA, const Vec3& pivotPointInB);
    Physics3DPointToPointConstraint() { _type = ConstraintType::POINT_TO_POINT; }

    bool init(Physics3DRigidBody* rbA, const Vec3& pivotPointInA);
    bool init(Physics3DRigidBody* rbA, Physics3DRigidBody* rbB, const Vec3& pivotPointInA, const Vec3& pivotPointInB);
    void setPivotPointInA(const Vec3& pivot);
    void setPivotPointInB(const Vec3& pivot);
    Vec3 getPivotPointInA() const;
    Vec3 getPivotPointInB() const;
};

class Physics3DHingeConstraint : public Physics3DConstraint {
public:
    static Physics3DHingeConstraint* create(Physics3DRigidBody* rbA, const Mat4& rbAFrame, bool useReferenceFrameA = false);
    static Physics3DHingeConstraint* create(Physics3DRigidBody* rbA, const Vec3& pivotInA, const Vec3& axisInA,
                                            bool useReferenceFrameA = false);
    static Physics3DHingeConstraint* create(Physics3DRigidBody* rbA, Physics3DRigidBody* rbB, const Vec3& pivotInA,
                                            const Vec3& pivotInB, const Vec3& axisInA, const Vec3& axisInB,
                                            bool useReferenceFrameA = false);
    static Physics3DHingeConstraint* create(Physics3DRigidBody* rbA, Physics3DRigidBody* rbB, const Mat4& rbAFrame,
                                            const Mat4& rbBFrame, bool useReferenceFrameA = false);
    Physics3DHingeConstraint() { _type = ConstraintType::HINGE; }

    Mat4 getFrameOffsetA() const;
    Mat4 getFrameOffsetB() const;
    Mat4 getAFrame() const { return getFrameOffsetA(); }
    Mat4 getBFrame() const { return getFrameOffsetB(); }
    void setFrames(const Mat4& frameA, const Mat4& frameB);
    void setAngularOnly(bool angularOnly);
    bool getAngularOnly() const;
    void enableAngularMotor(bool enableMotor, float targetVelocity, float maxMotorImpulse);
    void enableMotor(bool enableMotor);
    bool getEnableAngularMotor() const;
    void setMaxMotorImpulse(float maxMotorImpulse);
    float getMaxMotorImpulse() const;
    // The library spells it getMotorTargetVelocity.
    float getMotorTargetVelosity() const;
    void setMotorTarget(const Quaternion& qAinB, float dt);
    void setMotorTarget(float targetAngle, float dt);
    void setLimit(float low, float high, float softness = 0.9f, float biasFactor = 0.3f, float relaxationFactor = 1.0f);
    float getLowerLimit() const;
    float getUpperLimit() const;
    void setAxis(const Vec3& axisInA);
    float getHingeAngle() const;
    float getHingeAngle(const Mat4& transA, const Mat4& transB) const;
    void setUseFrameOffset(bool frameOffsetOnOff);
    bool getUseFrameOffset() const;
};

class Physics3DSliderConstraint : public Physics3DConstraint {
public:
    static Physics3DSliderConstraint* create(Physics3DRigidBody* rbA, Physics3DRigidBody* rbB, const Mat4& frameInA,
                                             const Mat4& frameInB, bool useLinearReferenceFrameA);
    Physics3DSliderConstraint() { _type = ConstraintType::SLIDER; }

    // Every accessor reaches the library's property of its own name.
#define VX_SLIDER_PROPERTY(Name) \
    void set##Name(float value);  \
    float get##Name() const;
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
    void setPoweredLinMotor(bool onOff);
    bool getPoweredLinMotor() const;
    void setPoweredAngMotor(bool onOff);
    bool getPoweredAngMotor() const;
    float getLinearPos() const;
    float getAngularPos() const;
    bool getUseLinearReferenceFrameA() const;
    void setUseFrameOffset(bool frameOffsetOnOff);
    bool getUseFrameOffset() const;
    Mat4 getFrameOffsetA() const;
    Mat4 getFrameOffsetB() const;
    void setFrames(const Mat4& frameA, const Mat4& frameB);
};

class Physics3DConeTwistConstraint : public Physics3DConstraint {
public:
    static Physics3DConeTwistConstraint* create(Physics3DRigidBody* rbA, const Mat4& frameA);
    static Physics3DConeTwistConstraint* create(Physics3DRigidBody* rbA, Physics3DRigidBody* rbB, const Mat4& frameA,
                                                const Mat4& frameB);
    Physics3DConeTwistConstraint() { _type = ConstraintType::CONE_TWIST; }

    void setLimit(float swingSpan1, float swingSpan2, float twistSpan, float softness = 1.0f, float biasFactor = 0.3f,
                  float relaxationFactor = 1.0f);
    float getSwingSpan1() const;
    float getSwingSpan2() const;
    float getTwistSpan() const;
    float getTwistAngle() const;
    Mat4 getAFrame() const;
    Mat4 getBFrame() const;
    Mat4 getFrameOffsetA() const { return getAFrame(); }
    Mat4 getFrameOffsetB() const { return getBFrame(); }
    virtual void setFrames(const Mat4& frameA, const Mat4& frameB);
    void setDamping(float damping);
    void enableMotor(bool enable);
    void setMaxMotorImpulse(float maxMotorImpulse);
    void setMaxMotorImpulseNormalized(float maxMotorImpulse);
    void setFixThresh(float fixThresh);
    float getFixThresh() const;
    Vec3 GetPointForAngle(float angleInRadians, float length) const;
};

class Physics3D6DofConstraint : public Physics3DConstraint {
public:
    static Physics3D6DofConstraint* create(Physics3DRigidBody* rbB, const Mat4& frameInB, bool useLinearReferenceFrameB);
    static Physics3D6DofConstraint* create(Physics3DRigidBody* rbA, Physics3DRigidBody* rbB, const Mat4& frameInA,
                                           const Mat4& frameInB, bool useLinearReferenceFrameA);
    Physics3D6DofConstraint() { _type = ConstraintType::SIX_DOF; }

    void setLinearLowerLimit(const Vec3& linearLower);
    Vec3 getLinearLowerLimit() const;
    void setLinearUpperLimit(const Vec3& linearUpper);
    Vec3 getLinearUpperLimit() const;
    void setAngularLowerLimit(const Vec3& angularLower);
    Vec3 getAngularLowerLimit() const;
    void setAngularUpperLimit(const Vec3& angularUpper);
    Vec3 getAngularUpperLimit() const;
    // 0 to 2 the linear axes, 3 to 5 the angular ones; false for any other.
    bool isLimited(int limitIndex) const;
    void setUseFrameOffset(bool frameOffsetOnOff);
    bool getUseFrameOffset() const;
};

} // namespace vexel
