# Bodies. "bodyNew" and "bodyNewStatic" make bodies the script owns until "bodyFree".
fn  cpBodyActivate            body
fn  cpBodyDestroy             body
fn  cpBodyFree                body
fn  cpBodyResetForces         body
fn  cpBodySleep               body
fn  cpBodyActivateStatic      body, shape?
fn  cpBodySleepWithGroup      body, body?
fn  cpBodyApplyForce          body, vect, vect
fn  cpBodyApplyImpulse        body, vect, vect
fn  cpBodyGetAngVel           body                  -> float
fn  cpBodyGetAngVelLimit      body                  -> float
fn  cpBodyGetAngle            body                  -> float
fn  cpBodyGetMass             body                  -> float
fn  cpBodyGetMoment           body                  -> float
fn  cpBodyGetTorque           body                  -> float
fn  cpBodyGetVelLimit         body                  -> float
fn  cpBodyKineticEnergy       body                  -> float
fn  cpBodyGetForce            body                  -> vect
fn  cpBodyGetPos              body                  -> vect
fn  cpBodyGetRot              body                  -> vect
fn  cpBodyGetVel              body                  -> vect
fn  cpBodyGetSpace            body                  -> space
fn  cpBodyGetVelAtLocalPoint  body, vect            -> vect
fn  cpBodyGetVelAtWorldPoint  body, vect            -> vect
fn  cpBodyLocal2World         body, vect            -> vect
fn  cpBodyWorld2Local         body, vect            -> vect
fn  cpBodyInit                body, float, float    -> body
fn  cpBodyInitStatic          body                  -> body
fn  cpBodyIsRogue             body                  -> bool
fn  cpBodyIsSleeping          body                  -> bool
fn  cpBodyIsStatic            body                  -> bool
fn  cpBodyNew                 float, float          -> body
fn  cpBodyNewStatic                                 -> body
fn  cpBodySetAngVel           body, float
fn  cpBodySetAngVelLimit      body, float
fn  cpBodySetAngle            body, float
fn  cpBodySetMass             body, float
fn  cpBodySetMoment           body, float
fn  cpBodySetTorque           body, float
fn  cpBodySetVelLimit         body, float
fn  cpBodyUpdatePosition      body, float
fn  cpBodySetForce            body, vect
fn  cpBodySetPos              body, vect
fn  cpBodySetVel              body, vect
fn  cpBodyUpdateVelocity      body, vect, float, float
