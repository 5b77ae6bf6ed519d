# The constraint classes: Constraint (no constructor) with what every joint has, and the ten kinds.
# A constructor's object owns the joint it makes.
class Constraint constraint
  method activateBodies
  method destroy
  method getA                 = cpConstraintGetA            -> rbody
  method getB                 = cpConstraintGetB            -> rbody
  method getErrorBias                                        -> float
  method getImpulse                                          -> float
  method getMaxBias                                          -> float
  method getMaxForce                                         -> float
  method getSpace             = cpConstraintGetSpace        -> rspace
  method setErrorBias         float
  method setMaxBias           float
  method setMaxForce          float

class GrooveJoint constraint
  new    cpGrooveJointNew     obody, obody, vect, vect, vect
  method getAnchr2            -> vect
  method getGrooveA           -> vect
  method getGrooveB           -> vect
  method setAnchr2            vect
  method setGrooveA           vect
  method setGrooveB           vect

class SimpleMotor constraint
  new    cpSimpleMotorNew     obody, obody, float
  method getRate              -> float
  method setRate              float

class PivotJoint constraint
  new    cpPivotJointNew      obody, obody, vect
  or     cpPivotJointNew2     obody, obody, vect, vect
  method getAnchr1            -> vect
  method getAnchr2            -> vect
  method setAnchr1            vect
  method setAnchr2            vect

class PinJoint constraint
  new    cpPinJointNew        obody, obody, vect, vect
  method getAnchr1            -> vect
  method getAnchr2            -> vect
  method getDist              -> float
  method setAnchr1            vect
  method setAnchr2            vect
  method setDist              float

class SlideJoint constraint
  new    cpSlideJointNew      obody, obody, vect, vect, float, float
  method getAnchr1            -> vect
  method getAnchr2            -> vect
  method getMax               -> float
  method getMin               -> float
  method setAnchr1            vect
  method setAnchr2            vect
  method setMax               float
  method setMin               float

class GearJoint constraint
  new    cpGearJointNew       obody, obody, float, float
  method getPhase             -> float
  method getRatio             -> float
  method setPhase             float
  method setRatio             float

class DampedRotarySpring constraint
  new    cpDampedRotarySpringNew  obody, obody, float, float, float
  method getDamping           -> float
  method getRestAngle         -> float
  method getStiffness         -> float
  method setDamping           float
  method setRestAngle         float
  method setStiffness         float

class DampedSpring constraint
  new    cpDampedSpringNew    obody, obody, vect, vect, float, float, float
  method getAnchr1            -> vect
  method getAnchr2            -> vect
  method getDamping           -> float
  method getRestLength        -> float
  method getStiffness         -> float
  method setAnchr1            vect
  method setAnchr2            vect
  method setDamping           float
  method setRestLength        float
  method setStiffness         float

class RatchetJoint constraint
  new    cpRatchetJointNew    obody, obody, float, float
  method getAngle             -> float
  method getPhase             -> float
  method getRatchet           -> float
  method setAngle             float
  method setPhase             float
  method setRatchet           float

class RotaryLimitJoint constraint
  new    cpRotaryLimitJointNew  obody, obody, float, float
  method getMax               -> float
  method getMin               -> float
  method setMax               float
  method setMin               float
