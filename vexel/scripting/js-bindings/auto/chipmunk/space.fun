# Spaces. "spaceNew" makes a space the script owns until "spaceFree".
fn  cpSpaceNew                                                          -> space
fn  cpSpaceInit                          anyspace                       -> space
fn  cpSpaceDestroy                       space
fn  cpSpaceFree                          anyspace
fn  cpSpaceReindexStatic                 space
fn  cpSpaceAddBody                       space, body                    -> body
fn  cpSpaceAddShape                      space, shape                   -> shape
fn  cpSpaceAddStaticShape                space, shape                   -> shape
fn  cpSpaceAddConstraint                 space, constraint              -> constraint
fn  cpSpaceRemoveBody                    space, body
fn  cpSpaceReindexShapesForBody          space, body
fn  cpSpaceRemoveShape                   space, shape
fn  cpSpaceRemoveStaticShape             space, shape
fn  cpSpaceReindexShape                  space, shape
fn  cpSpaceActivateShapesTouchingShape   space, shape
fn  cpSpaceRemoveConstraint              space, constraint
fn  cpSpaceContainsBody                  space, body                    -> bool
fn  cpSpaceContainsShape                 space, shape                   -> bool
fn  cpSpaceContainsConstraint            space, constraint              -> bool
fn  cpSpaceGetCollisionBias              space                          -> float
fn  cpSpaceGetCollisionSlop              space                          -> float
fn  cpSpaceGetCurrentTimeStep            space                          -> float
fn  cpSpaceGetDamping                    space                          -> float
fn  cpSpaceGetIdleSpeedThreshold         space                          -> float
fn  cpSpaceGetSleepTimeThreshold         space                          -> float
fn  cpSpaceSetCollisionBias              space, float
fn  cpSpaceSetCollisionSlop              space, float
fn  cpSpaceSetDamping                    space, float
fn  cpSpaceSetIdleSpeedThreshold         space, float
fn  cpSpaceSetSleepTimeThreshold         space, float
fn  cpSpaceGetCollisionPersistence       space                          -> timestamp
fn  cpSpaceSetCollisionPersistence       space, timestamp
fn  cpSpaceGetEnableContactGraph         space                          -> bool
fn  cpSpaceIsLocked                      space                          -> bool
fn  cpSpaceSetEnableContactGraph         space, bool
fn  cpSpaceGetIterations                 space                          -> int
fn  cpSpaceSetIterations                 space, int
fn  cpSpaceGetGravity                    space                          -> vect
fn  cpSpaceSetGravity                    space, vect
fn  cpSpaceGetStaticBody                 space                          -> body
# The shape under the point, or null (not the handle [0, 0]) when there is none.
fn  cpSpacePointQueryFirst               space, vect, layers, group     -> shape?
fn  cpSpaceStep                          space, float
fn  cpSpaceUseSpatialHash                space, float, int
