# Arbiters: the contacts of a colliding pair, valid while the callback that hands them out runs.
fn  cpArbiterGetCount                  arbiter                 -> int
fn  cpArbiterGetDepth                  arbiter, int            -> float
fn  cpArbiterGetNormal                 arbiter, int            -> vect
fn  cpArbiterGetPoint                  arbiter, int            -> vect
fn  cpArbiterGetElasticity             arbiter                 -> float
fn  cpArbiterGetFriction               arbiter                 -> float
fn  cpArbiterTotalKE                   arbiter                 -> float
fn  cpArbiterGetSurfaceVelocity        arbiter                 -> vect
fn  cpArbiterTotalImpulse              arbiter                 -> vect
fn  cpArbiterTotalImpulseWithFriction  arbiter                 -> vect
fn  cpArbiterIgnore                    arbiter
fn  cpArbiterIsFirstContact            arbiter                 -> bool
fn  cpArbiterSetElasticity             arbiter, float
fn  cpArbiterSetFriction               arbiter, float
fn  cpArbiterSetSurfaceVelocity        arbiter, vect
