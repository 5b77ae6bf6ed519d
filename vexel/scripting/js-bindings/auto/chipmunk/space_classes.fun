# Arbiter (no constructor), Space and Body. The hand-written rows are the membership, query,
# iterator, collision-handler and user-data natives of manual/chipmunk, in table order.
class Arbiter arbiter
  method getCount                                   -> int
  method getDepth                 int               -> float
  method getElasticity                              -> float
  method getFriction                                -> float
  method getNormal                int               -> vect
  method getPoint                 int               -> vect
  method getSurfaceVelocity                         -> vect
  method ignore
  method isFirstContact                             -> bool
  method setElasticity            float
  method setFriction              float
  method setSurfaceVelocity       vect
  method totalImpulse                               -> vect
  method totalImpulseWithFriction                   -> vect
  method totalKE                                    -> float
  hand   getShapes                JSB_cpArbiter_getShapes  2
  hand   getBodies                JSB_cpArbiter_getBodies  2

class Space space
  new    cpSpaceNew
  method activateShapesTouchingShape  oshape
  method containsBody                 obody          -> bool
  method containsConstraint           oconstraint    -> bool
  method containsShape                oshape         -> bool
  method destroy
  method getCollisionBias                            -> float
  method getCollisionPersistence                     -> timestamp
  method getCollisionSlop                            -> float
  method getCurrentTimeStep                          -> float
  method getDamping                                  -> float
  method getEnableContactGraph                       -> bool
  method getGravity                                  -> vect
  method getIdleSpeedThreshold                       -> float
  method getIterations                               -> int
  method getSleepTimeThreshold                       -> float
  method getStaticBody                               -> rbody
  method init                         = cpSpaceInit  -> self
  method isLocked                                    -> bool
  method pointQueryFirst              vect, layers, group  -> rshape
  method reindexShape                 oshape
  method reindexShapesForBody         obody
  method reindexStatic
  method setCollisionBias             float
  method setCollisionPersistence      timestamp
  method setCollisionSlop             float
  method setDamping                   float
  method setEnableContactGraph        bool
  method setGravity                   vect
  method setIdleSpeedThreshold        float
  method setIterations                int
  method setSleepTimeThreshold        float
  method step                         float
  method useSpatialHash               float, int
  hand   addShape                     JSB_cpSpace_addShape                1
  hand   addCollisionHandler          JSB_cpSpace_addCollisionHandler     6
  hand   setDefaultCollisionHandler   JSB_cpSpace_setDefaultCollisionHandler  4
  hand   addStaticShape               JSB_cpSpace_addStaticShape          1
  hand   removeConstraint             JSB_cpSpace_removeConstraint        1
  hand   removeBody                   JSB_cpSpace_removeBody              1
  hand   removeCollisionHandler       JSB_cpSpace_removeCollisionHandler  2
  hand   removeStaticShape            JSB_cpSpace_removeStaticShape       1
  hand   addConstraint                JSB_cpSpace_addConstraint           1
  hand   addBody                      JSB_cpSpace_addBody                 1
  hand   removeShape                  JSB_cpSpace_removeShape             1
  hand   pointQuery                   JSB_cpSpace_pointQuery              4
  hand   nearestPointQuery            JSB_cpSpace_nearestPointQuery       5
  hand   segmentQuery                 JSB_cpSpace_segmentQuery            5
  hand   bbQuery                      JSB_cpSpace_bbQuery                 4
  hand   addPostStepCallback          JSB_cpSpace_addPostStepCallback     1

class Body body
  method activate
  method activateStatic           oshape
  method applyForce               vect, vect
  method applyImpulse             vect, vect
  method destroy
  method getAngVel                                  -> float
  method getAngVelLimit                             -> float
  method getAngle                                   -> float
  method getForce                                   -> vect
  method getMass                                    -> float
  method getMoment                                  -> float
  method getPos                                     -> vect
  method getRot                                     -> vect
  method getSpace                                   -> rspace
  method getTorque                                  -> float
  method getVel                                     -> vect
  method getVelAtLocalPoint       vect              -> vect
  method getVelAtWorldPoint       vect              -> vect
  method getVelLimit                                -> float
  method init                     float, float      -> self
  method initStatic                                 -> self
  method isRogue                                    -> bool
  method isSleeping                                 -> bool
  method isStatic                                   -> bool
  method kineticEnergy                              -> float
  method local2World              vect              -> vect
  method resetForces
  method setAngVel                float
  method setAngVelLimit           float
  method setAngle                 float
  method setForce                 vect
  method setMass                  float
  method setMoment                float
  method setPos                   vect
  method setTorque                float
  method setVel                   vect
  method setVelLimit              float
  method sleep
  method sleepWithGroup           obody
  method updatePosition           float
  method updateVelocity           vect, float, float
  method world2Local              vect              -> vect
  hand   setUserData              JSB_cpBody_setUserData       1
  hand   getUserData              JSB_cpBody_getUserData       0
  hand   eachShape                JSB_cpBody_eachShape         1
  hand   eachConstraint           JSB_cpBody_eachConstraint    1
  hand   eachArbiter              JSB_cpBody_eachArbiter       1
