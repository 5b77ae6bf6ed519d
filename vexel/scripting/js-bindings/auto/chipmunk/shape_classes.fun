# The shape classes: Shape (no constructor) with what every shape has, and the three kinds. The
# PolyShape constructor and the accessor properties are hand-written (manual/chipmunk).
class Shape shape
  method cacheBB                                   -> bb
  method destroy
  method getBB                                     -> bb
  method getBody                                   -> rbody
  method getSpace                                  -> rspace
  method getCollisionType                          -> ctype
  method getGroup                                  -> group
  method getLayers                                 -> layers
  method getElasticity                             -> float
  method getFriction                               -> float
  method getSensor                                 -> bool
  method getSurfaceVelocity                        -> vect
  method pointQuery         vect                   -> bool
  method setBody            obody
  method setCollisionType   ctype
  method setGroup           group
  method setElasticity      float
  method setFriction        float
  method setLayers          layers
  method setSensor          bool
  method setSurfaceVelocity vect
  method update             vect, vect             -> bb
  hand   active             JSB_cpShape_active     0
  method nearestPointQuery  = shapeNearestPointQuery  vect    -> pointinfo
  method segmentQuery       = shapeSegmentQuery  vect, vect   -> segmentinfo

class CircleShape shape
  new    cpCircleShapeNew     obody, float, vect
  method getOffset            -> vect
  method getRadius            -> float

class SegmentShape shape
  new    cpSegmentShapeNew    obody, vect, vect, float
  method getA                 -> vect
  method getB                 -> vect
  method getNormal            -> vect
  method getRadius            -> float
  method setNeighbors         vect, vect

class PolyShape shape
  method getNumVerts          -> int
  method getVert              int         -> vect

class SegmentQueryInfo segmentinfo
  method hitPoint             = segmentHitPoint  vect, vect  -> vect
  method hitDist              = segmentHitDist   vect, vect  -> float
