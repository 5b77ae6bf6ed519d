# The generated functions of the script namespace "cp": one wrapper per function of the older
# Chipmunk interface, which the adapter of manual/chipmunk keeps over Chipmunk 7. tools/bindgen/
# fungen.py writes them; the hand-written functions and the classes of "cp" are in manual/chipmunk.
register  register_vexel_chipmunk_functions
output    js_bindings_chipmunk_functions
source    vexel/scripting/js-bindings/manual/chipmunk/js_bindings_chipmunk_functions.cpp
include   vexel/scripting/js-bindings/manual/chipmunk/js_bindings_chipmunk_manual.h
include   vexel/scripting/js-bindings/manual/chipmunk/js_bindings_chipmunk_objects.h
call      cpcompat::
strip     cp
fail      jsb_cp_fail
after     cpcompat::takeFault()

# Argument kinds: the library parameter's type and its conversion. A handle converts only when it
# names a live object of its kind; "?" also takes the null handle [0, 0]. Handles are "late": a
# later argument's valueOf may free what one names, so it converts again after such an argument.
arg       float       cpFloat             jsb_cp_to_float
arg       int         int32_t             jsval_to_int32
arg       bool        int32_t             jsval_to_int32
arg       layers      uint32_t            jsval_to_uint32
arg       timestamp   uint32_t            jsval_to_uint32
arg       group       uintptr_t           jsb_cp_to_group
arg       ctype       uintptr_t           jsb_cp_to_group
arg       vect        cpVect              jsval_to_cpVect
arg       bb          cpBB                jsval_to_cpBB
arg       arbiter     cpArbiter*          jsb_cp_to_arbiter  late
arg       body        cpBody*             jsb_cp_to_body  late
arg       body?       cpBody*             jsb_cp_to_body_or_null  late
arg       shape       cpShape*            jsb_cp_to_shape  late
arg       shape?      cpShape*            jsb_cp_to_shape_or_null  late
arg       anyshape    cpShape*            jsb_cp_to_shape_or_destroyed  late
arg       space       cpSpace*            jsb_cp_to_space  late
arg       anyspace    cpSpace*            jsb_cp_to_space_or_destroyed  late
arg       constraint  cpConstraint*       jsb_cp_to_constraint  late

# Object arguments of the class methods: an object of a "cp" class of the kind, standing for a live
# physics object.
arg       obody       cpBody*             jsb_cp_to_body_object  late
arg       oshape      cpShape*            jsb_cp_to_shape_object  late
arg       oconstraint cpConstraint*       jsb_cp_to_constraint_object  late

# `this` of the class methods: an object of a "cp" class of the kind, with a live physics object.
this      space       cpSpace*            jsb_cp_this_space  late
this      body        cpBody*             jsb_cp_this_body  late
this      shape       cpShape*            jsb_cp_this_shape  late
this      constraint  cpConstraint*       jsb_cp_this_constraint  late
this      arbiter     cpArbiter*          jsb_cp_this_arbiter  late
this      segmentinfo cpcompat::SegmentQueryInfo*   jsb_cp_this_segment_info
construct jsb_cp_construct

# Result kinds: truth values come back as the numbers 1 and 0; masks, groups and collision types
# as their low 32 bits, unsigned.
result    float       jsb_cp_float_value
result    int         jsb_cp_int_value
result    bool        jsb_cp_int_value
result    layers      jsb_cp_uint_value
result    timestamp   jsb_cp_uint_value
result    group       jsb_cp_uint_value
result    ctype       jsb_cp_uint_value
result    vect        jsb_cp_vect_value
result    bb          jsb_cp_bb_value
result    body        jsb_cp_handle_value
result    shape       jsb_cp_handle_value
result    space       jsb_cp_handle_value
result    constraint  jsb_cp_handle_value
result    shape?      jsb_cp_handle_or_null
# Object results: the script object the handle table holds, else a new object of the class (null
# for null).
result    rbody       jsb_cp_body_object
result    rshape      jsb_cp_shape_object
result    rspace      jsb_cp_space_object
result    segmentinfo jsb_cp_segment_info_object
result    pointinfo   jsb_cp_point_info_object

tables    arbiter.fun bb.fun body.fun shape.fun constraint.fun joints.fun space.fun math.fun
tables    constraint_classes.fun shape_classes.fun space_classes.fun
