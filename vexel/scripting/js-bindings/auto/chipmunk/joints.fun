# The joint kinds: a constructor each (bodies may be the null handle until the joint joins a space),
# and accessors that take only a joint of their kind.
fn  cpDampedRotarySpringNew          body?, body?, float, float, float                     -> constraint
fn  cpDampedRotarySpringGetDamping   constraint          -> float
fn  cpDampedRotarySpringGetRestAngle constraint          -> float
fn  cpDampedRotarySpringGetStiffness constraint          -> float
fn  cpDampedRotarySpringSetDamping   constraint, float
fn  cpDampedRotarySpringSetRestAngle constraint, float
fn  cpDampedRotarySpringSetStiffness constraint, float

fn  cpDampedSpringNew                body?, body?, vect, vect, float, float, float         -> constraint
fn  cpDampedSpringGetAnchr1          constraint          -> vect
fn  cpDampedSpringGetAnchr2          constraint          -> vect
fn  cpDampedSpringGetDamping         constraint          -> float
fn  cpDampedSpringGetRestLength      constraint          -> float
fn  cpDampedSpringGetStiffness       constraint          -> float
fn  cpDampedSpringSetAnchr1          constraint, vect
fn  cpDampedSpringSetAnchr2          constraint, vect
fn  cpDampedSpringSetDamping         constraint, float
fn  cpDampedSpringSetRestLength      constraint, float
fn  cpDampedSpringSetStiffness       constraint, float

fn  cpGearJointNew                   body?, body?, float, float                            -> constraint
fn  cpGearJointGetPhase              constraint          -> float
fn  cpGearJointGetRatio              constraint          -> float
fn  cpGearJointSetPhase              constraint, float
fn  cpGearJointSetRatio              constraint, float

fn  cpGrooveJointNew                 body?, body?, vect, vect, vect                        -> constraint
fn  cpGrooveJointGetAnchr2           constraint          -> vect
fn  cpGrooveJointGetGrooveA          constraint          -> vect
fn  cpGrooveJointGetGrooveB          constraint          -> vect
fn  cpGrooveJointSetAnchr2           constraint, vect
fn  cpGrooveJointSetGrooveA          constraint, vect
fn  cpGrooveJointSetGrooveB          constraint, vect

fn  cpPinJointNew                    body?, body?, vect, vect                              -> constraint
fn  cpPinJointGetAnchr1              constraint          -> vect
fn  cpPinJointGetAnchr2              constraint          -> vect
fn  cpPinJointGetDist                constraint          -> float
fn  cpPinJointSetAnchr1              constraint, vect
fn  cpPinJointSetAnchr2              constraint, vect
fn  cpPinJointSetDist                constraint, float

# Three arguments: one pivot in world coordinates; four: the two anchors, as "pivotJointNew2".
fn  cpPivotJointNew                  body?, body?, vect                                    -> constraint
or  cpPivotJointNew2                 body?, body?, vect, vect
fn  cpPivotJointNew2                 body?, body?, vect, vect                              -> constraint
fn  cpPivotJointGetAnchr1            constraint          -> vect
fn  cpPivotJointGetAnchr2            constraint          -> vect
fn  cpPivotJointSetAnchr1            constraint, vect
fn  cpPivotJointSetAnchr2            constraint, vect

fn  cpRatchetJointNew                body?, body?, float, float                            -> constraint
fn  cpRatchetJointGetAngle           constraint          -> float
fn  cpRatchetJointGetPhase           constraint          -> float
fn  cpRatchetJointGetRatchet         constraint          -> float
fn  cpRatchetJointSetAngle           constraint, float
fn  cpRatchetJointSetPhase           constraint, float
fn  cpRatchetJointSetRatchet         constraint, float

fn  cpRotaryLimitJointNew            body?, body?, float, float                            -> constraint
fn  cpRotaryLimitJointGetMax         constraint          -> float
fn  cpRotaryLimitJointGetMin         constraint          -> float
fn  cpRotaryLimitJointSetMax         constraint, float
fn  cpRotaryLimitJointSetMin         constraint, float

fn  cpSimpleMotorNew                 body?, body?, float                                   -> constraint
fn  cpSimpleMotorGetRate             constraint          -> float
fn  cpSimpleMotorSetRate             constraint, float

fn  cpSlideJointNew                  body?, body?, vect, vect, float, float                -> constraint
fn  cpSlideJointGetAnchr1            constraint          -> vect
fn  cpSlideJointGetAnchr2            constraint          -> vect
fn  cpSlideJointGetMax               constraint          -> float
fn  cpSlideJointGetMin               constraint          -> float
fn  cpSlideJointSetAnchr1            constraint, vect
fn  cpSlideJointSetAnchr2            constraint, vect
fn  cpSlideJointSetMax               constraint, float
fn  cpSlideJointSetMin               constraint, float
