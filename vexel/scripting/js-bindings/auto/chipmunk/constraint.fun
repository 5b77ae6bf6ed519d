# What every constraint has.
fn  cpConstraintActivateBodies   constraint
fn  cpConstraintDestroy          constraint
fn  cpConstraintFree             constraint
fn  cpConstraintGetA             constraint          -> body
fn  cpConstraintGetB             constraint          -> body
fn  cpConstraintGetSpace         constraint          -> space
fn  cpConstraintGetErrorBias     constraint          -> float
fn  cpConstraintGetImpulse       constraint          -> float
fn  cpConstraintGetMaxBias       constraint          -> float
fn  cpConstraintGetMaxForce      constraint          -> float
fn  cpConstraintSetErrorBias     constraint, float
fn  cpConstraintSetMaxBias       constraint, float
fn  cpConstraintSetMaxForce      constraint, float
