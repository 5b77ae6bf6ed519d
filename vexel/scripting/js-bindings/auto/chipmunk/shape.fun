# Shapes of every kind; the constructors make shapes the script owns until "shapeFree".
fn  cpBoxShapeNew              body, float, float        -> shape
fn  cpBoxShapeNew2             body, bb                  -> shape
fn  cpCircleShapeNew           body, float, vect         -> shape
fn  cpCircleShapeGetOffset     shape                     -> vect
fn  cpCircleShapeGetRadius     shape                     -> float
fn  cpPolyShapeGetNumVerts     shape                     -> int
fn  cpPolyShapeGetVert         shape, int                -> vect
fn  cpResetShapeIdCounter
fn  cpSegmentShapeNew          body, vect, vect, float   -> shape
fn  cpSegmentShapeGetA         shape                     -> vect
fn  cpSegmentShapeGetB         shape                     -> vect
fn  cpSegmentShapeGetNormal    shape                     -> vect
fn  cpSegmentShapeGetRadius    shape                     -> float
fn  cpSegmentShapeSetNeighbors shape, vect, vect
fn  cpShapeCacheBB             shape                     -> bb
fn  cpShapeGetBB               shape                     -> bb
fn  cpShapeUpdate              shape, vect, vect         -> bb
fn  cpShapeDestroy             shape
fn  cpShapeFree                anyshape
fn  cpShapeGetBody             shape                     -> body
fn  cpShapeGetSpace            shape                     -> space
fn  cpShapeGetCollisionType    shape                     -> ctype
fn  cpShapeGetGroup            shape                     -> group
fn  cpShapeGetLayers           shape                     -> layers
fn  cpShapeGetElasticity       shape                     -> float
fn  cpShapeGetFriction         shape                     -> float
fn  cpShapeGetSensor           shape                     -> bool
fn  cpShapeGetSurfaceVelocity  shape                     -> vect
fn  cpShapePointQuery          shape, vect               -> bool
fn  cpShapeSetBody             shape, body
fn  cpShapeSetCollisionType    shape, ctype
fn  cpShapeSetGroup            shape, group
fn  cpShapeSetLayers           shape, layers
fn  cpShapeSetElasticity       shape, float
fn  cpShapeSetFriction         shape, float
fn  cpShapeSetSensor           shape, bool
fn  cpShapeSetSurfaceVelocity  shape, vect
