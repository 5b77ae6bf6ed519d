# Areas, moments, scalars and vectors: no handle involved.
fn  cpInitChipmunk
fn  cpAreaForCircle       float, float                -> float
fn  cpAreaForSegment      vect, vect, float           -> float
fn  cpMomentForBox        float, float, float         -> float
fn  cpMomentForBox2       float, bb                   -> float
fn  cpMomentForCircle     float, float, float, vect   -> float
fn  cpMomentForSegment    float, vect, vect           -> float

fn  cpfabs                float                       -> float
fn  cpfclamp01            float                       -> float
fn  cpfmax                float, float                -> float
fn  cpfmin                float, float                -> float
fn  cpfclamp              float, float, float         -> float
fn  cpflerp               float, float, float         -> float
fn  cpflerpconst          float, float, float         -> float

fn  cpvadd                vect, vect                  -> vect
fn  cpvsub                vect, vect                  -> vect
fn  cpvproject            vect, vect                  -> vect
fn  cpvrotate             vect, vect                  -> vect
fn  cpvunrotate           vect, vect                  -> vect
fn  cpvcross              vect, vect                  -> float
fn  cpvdot                vect, vect                  -> float
fn  cpvdist               vect, vect                  -> float
fn  cpvdistsq             vect, vect                  -> float
fn  cpveql                vect, vect                  -> bool
fn  cpvneg                vect                        -> vect
fn  cpvnormalize          vect                        -> vect
fn  cpvnormalize_safe     vect                        -> vect
fn  cpvperp               vect                        -> vect
fn  cpvrperp              vect                        -> vect
fn  cpvlength             vect                        -> float
fn  cpvlengthsq           vect                        -> float
fn  cpvtoangle            vect                        -> float
fn  cpvforangle           float                       -> vect
fn  cpvmult               vect, float                 -> vect
fn  cpvclamp              vect, float                 -> vect
fn  cpvlerp               vect, vect, float           -> vect
fn  cpvlerpconst          vect, vect, float           -> vect
fn  cpvslerp              vect, vect, float           -> vect
fn  cpvslerpconst         vect, vect, float           -> vect
fn  cpvnear               vect, vect, float           -> bool
