# Bounding boxes {l, b, r, t}; the sides are never reordered.
fn  cpBBArea                bb                  -> float
fn  cpBBClampVect           bb, vect            -> vect
fn  cpBBWrapVect            bb, vect            -> vect
fn  cpBBContainsBB          bb, bb              -> bool
fn  cpBBIntersects          bb, bb              -> bool
fn  cpBBContainsVect        bb, vect            -> bool
fn  cpBBExpand              bb, vect            -> bb
fn  cpBBIntersectsSegment   bb, vect, vect      -> bool
fn  cpBBMerge               bb, bb              -> bb
fn  cpBBMergedArea          bb, bb              -> float
fn  cpBBNew                 float, float, float, float   -> bb
fn  cpBBNewForCircle        vect, float         -> bb
fn  cpBBSegmentQuery        bb, vect, vect      -> float
