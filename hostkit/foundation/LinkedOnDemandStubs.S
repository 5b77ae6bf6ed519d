// The stubs of the functions, and the copies of the tables, that the engine takes from the libraries
// loaded on demand (LinkedOnDemand.h), for x86-64 Linux.
//
// A stub jumps through its slot. Until its group is loaded the slot holds the stub's binding step,
// which hands the stub's record to vx_bind_on_demand with every argument register kept and jumps
// on to the function it answers; loading the group writes each slot, so later calls take one
// indirect jump, as through the procedure linkage table of a linked library. A function or table
// the engine starts to use and that is missing here leaves the module's or a test's link with that
// symbol undefined: add a line for it.

#define VX_PHYSICS 0
#define VX_NAVIGATION 1

// The step every stub's first call takes, with its record in %r11: the argument registers (six
// integer, eight vector, %rax for a variadic call's vector count, %r10) are kept across the binding.
    .text
    .p2align 4
    .type vx_on_demand_thunk, @function
vx_on_demand_thunk:
    pushq %rbp
    movq %rsp, %rbp
    subq $192, %rsp
    movq %rdi, 0(%rsp)
    movq %rsi, 8(%rsp)
    movq %rdx, 16(%rsp)
    movq %rcx, 24(%rsp)
    movq %r8, 32(%rsp)
    movq %r9, 40(%rsp)
    movq %rax, 48(%rsp)
    movq %r10, 56(%rsp)
    movaps %xmm0, 64(%rsp)
    movaps %xmm1, 80(%rsp)
    movaps %xmm2, 96(%rsp)
    movaps %xmm3, 112(%rsp)
    movaps %xmm4, 128(%rsp)
    movaps %xmm5, 144(%rsp)
    movaps %xmm6, 160(%rsp)
    movaps %xmm7, 176(%rsp)
    movq %r11, %rdi
    call vx_bind_on_demand
    movq %rax, %r11
    movq 0(%rsp), %rdi
    movq 8(%rsp), %rsi
    movq 16(%rsp), %rdx
    movq 24(%rsp), %rcx
    movq 32(%rsp), %r8
    movq 40(%rsp), %r9
    movq 48(%rsp), %rax
    movq 56(%rsp), %r10
    movaps 64(%rsp), %xmm0
    movaps 80(%rsp), %xmm1
    movaps 96(%rsp), %xmm2
    movaps 112(%rsp), %xmm3
    movaps 128(%rsp), %xmm4
    movaps 144(%rsp), %xmm5
    movaps 160(%rsp), %xmm6
    movaps 176(%rsp), %xmm7
    leave
    jmp *%r11
    .size vx_on_demand_thunk, . - vx_on_demand_thunk

// A function of the group's libraries: its stub, under the library's own (mangled) name, kept
// inside the program or module, and its record {slot, name, group}.
.macro VX_ON_DEMAND_FUNCTION group, symbol
    .pushsection .text
    .globl \symbol
    .hidden \symbol
    .type \symbol, @function
    .p2align 4
\symbol:
    jmp *.Lbinding\@(%rip)
.Lbind\@:
    leaq .Lbinding\@(%rip), %r11
    jmp vx_on_demand_thunk
    .size \symbol, . - \symbol
    .popsection
    .pushsection vx_on_demand_bindings, "aw", @progbits
    .p2align 3
.Lbinding\@:
    .quad .Lbind\@
    .quad .Lname\@
    .quad \group
    .popsection
    .pushsection .rodata.str1.1, "aMS", @progbits, 1
.Lname\@:
    .asciz "\symbol"
    .popsection
.endm

// A virtual table or type record of the group's libraries, `size` bytes as in the library the
// engine is built against: a copy under its name, and its record {copy, name, size, group}. The
// copy is filled in when the group loads, before any object can point to it.
.macro VX_ON_DEMAND_DATA group, symbol, size
    .pushsection .data
    .globl \symbol
    .hidden \symbol
    .type \symbol, @object
    .p2align 4
\symbol:
    .zero \size
    .size \symbol, \size
    .popsection
    .pushsection vx_on_demand_copies, "aw", @progbits
    .p2align 3
    .quad \symbol
    .quad .Lname\@
    .quad \size
    .quad \group
    .popsection
    .pushsection .rodata.str1.1, "aMS", @progbits, 1
.Lname\@:
    .asciz "\symbol"
    .popsection
.endm

// libLinearMath
VX_ON_DEMAND_FUNCTION VX_PHYSICS, _Z21btAlignedFreeInternalPv
VX_ON_DEMAND_FUNCTION VX_PHYSICS, _Z22btAlignedAllocInternalmi

// libBulletCollision
VX_ON_DEMAND_FUNCTION VX_PHYSICS, _ZN10btBoxShapeC1ERK9btVector3
VX_ON_DEMAND_FUNCTION VX_PHYSICS, _ZN14btCapsuleShapeC1Eff
VX_ON_DEMAND_FUNCTION VX_PHYSICS, _ZN14btTriangleMesh11addTriangleERK9btVector3S2_S2_b
VX_ON_DEMAND_FUNCTION VX_PHYSICS, _ZN14btTriangleMeshC1Ebb
VX_ON_DEMAND_FUNCTION VX_PHYSICS, _ZN15btCylinderShapeC1ERK9btVector3
VX_ON_DEMAND_FUNCTION VX_PHYSICS, _ZN16btDbvtBroadphaseC1EP22btOverlappingPairCache
VX_ON_DEMAND_FUNCTION VX_PHYSICS, _ZN17btCollisionObjectD2Ev
VX_ON_DEMAND_FUNCTION VX_PHYSICS, _ZN17btConvexHullShapeC1EPKfii
VX_ON_DEMAND_FUNCTION VX_PHYSICS, _ZN21btCollisionDispatcherC1EP24btCollisionConfiguration
VX_ON_DEMAND_FUNCTION VX_PHYSICS, _ZN21btConvexInternalShapeC2Ev
VX_ON_DEMAND_FUNCTION VX_PHYSICS, _ZN22btBvhTriangleMeshShapeC1EP23btStridingMeshInterfacebb
VX_ON_DEMAND_FUNCTION VX_PHYSICS, _ZN25btHeightfieldTerrainShapeC1EiiPKvfffi14PHY_ScalarTypeb
VX_ON_DEMAND_FUNCTION VX_PHYSICS, _ZN31btDefaultCollisionConfigurationC1ERK34btDefaultCollisionConstructionInfo
VX_ON_DEMAND_FUNCTION VX_PHYSICS, _ZNK17btCollisionObject18setActivationStateEi
VX_ON_DEMAND_DATA VX_PHYSICS, _ZTV13btSphereShape, 200  /* vtable for btSphereShape */

// libBulletDynamics
VX_ON_DEMAND_FUNCTION VX_PHYSICS, _ZN11btRigidBody10setDampingEff
VX_ON_DEMAND_FUNCTION VX_PHYSICS, _ZN11btRigidBody10setGravityERK9btVector3
VX_ON_DEMAND_FUNCTION VX_PHYSICS, _ZN11btRigidBody12applyDampingEf
VX_ON_DEMAND_FUNCTION VX_PHYSICS, _ZN11btRigidBody12setMassPropsEfRK9btVector3
VX_ON_DEMAND_FUNCTION VX_PHYSICS, _ZN11btRigidBody24setCenterOfMassTransformERK11btTransform
VX_ON_DEMAND_FUNCTION VX_PHYSICS, _ZN11btRigidBodyC1ERKNS_27btRigidBodyConstructionInfoE
VX_ON_DEMAND_FUNCTION VX_PHYSICS, _ZN14btAngularLimit3setEfffff
VX_ON_DEMAND_FUNCTION VX_PHYSICS, _ZN17btHingeConstraint13getHingeAngleERK11btTransformS2_
VX_ON_DEMAND_FUNCTION VX_PHYSICS, _ZN17btHingeConstraint13getHingeAngleEv
VX_ON_DEMAND_FUNCTION VX_PHYSICS, _ZN17btHingeConstraint14setMotorTargetERK12btQuaternionf
VX_ON_DEMAND_FUNCTION VX_PHYSICS, _ZN17btHingeConstraint14setMotorTargetEff
VX_ON_DEMAND_FUNCTION VX_PHYSICS, _ZN17btHingeConstraint9setFramesERK11btTransformS2_
VX_ON_DEMAND_FUNCTION VX_PHYSICS, _ZN17btHingeConstraintC1ER11btRigidBodyRK11btTransformb
VX_ON_DEMAND_FUNCTION VX_PHYSICS, _ZN17btHingeConstraintC1ER11btRigidBodyRK9btVector3S4_b
VX_ON_DEMAND_FUNCTION VX_PHYSICS, _ZN17btHingeConstraintC1ER11btRigidBodyS1_RK11btTransformS4_b
VX_ON_DEMAND_FUNCTION VX_PHYSICS, _ZN17btHingeConstraintC1ER11btRigidBodyS1_RK9btVector3S4_S4_S4_b
VX_ON_DEMAND_FUNCTION VX_PHYSICS, _ZN18btSliderConstraint19calculateTransformsERK11btTransformS2_
VX_ON_DEMAND_FUNCTION VX_PHYSICS, _ZN18btSliderConstraintC1ER11btRigidBodyS1_RK11btTransformS4_b
VX_ON_DEMAND_FUNCTION VX_PHYSICS, _ZN21btConeTwistConstraintC1ER11btRigidBodyRK11btTransform
VX_ON_DEMAND_FUNCTION VX_PHYSICS, _ZN21btConeTwistConstraintC1ER11btRigidBodyS1_RK11btTransformS4_
VX_ON_DEMAND_FUNCTION VX_PHYSICS, _ZN23btDiscreteDynamicsWorld10setGravityERK9btVector3
VX_ON_DEMAND_FUNCTION VX_PHYSICS, _ZN23btDiscreteDynamicsWorldC1EP12btDispatcherP21btBroadphaseInterfaceP18btConstraintSolverP24btCollisionConfiguration
VX_ON_DEMAND_FUNCTION VX_PHYSICS, _ZN23btGeneric6DofConstraintC1ER11btRigidBodyRK11btTransformb
VX_ON_DEMAND_FUNCTION VX_PHYSICS, _ZN23btGeneric6DofConstraintC1ER11btRigidBodyS1_RK11btTransformS4_b
VX_ON_DEMAND_FUNCTION VX_PHYSICS, _ZN23btPoint2PointConstraintC1ER11btRigidBodyRK9btVector3
VX_ON_DEMAND_FUNCTION VX_PHYSICS, _ZN23btPoint2PointConstraintC1ER11btRigidBodyS1_RK9btVector3S4_
VX_ON_DEMAND_FUNCTION VX_PHYSICS, _ZN35btSequentialImpulseConstraintSolverC1Ev
VX_ON_DEMAND_FUNCTION VX_PHYSICS, _ZNK14btAngularLimit6getLowEv
VX_ON_DEMAND_FUNCTION VX_PHYSICS, _ZNK14btAngularLimit7getHighEv
VX_ON_DEMAND_FUNCTION VX_PHYSICS, _ZNK17btTypedConstraint9serializeEPvP12btSerializer
VX_ON_DEMAND_FUNCTION VX_PHYSICS, _ZNK21btConeTwistConstraint16GetPointForAngleEff
VX_ON_DEMAND_DATA VX_PHYSICS, _ZTV11btRigidBody, 72  /* vtable for btRigidBody */

// libDetour
VX_ON_DEMAND_FUNCTION VX_NAVIGATION, _Z13dtFreeNavMeshP9dtNavMesh
VX_ON_DEMAND_FUNCTION VX_NAVIGATION, _Z14dtAllocNavMeshv
VX_ON_DEMAND_FUNCTION VX_NAVIGATION, _Z18dtFreeNavMeshQueryP14dtNavMeshQuery
VX_ON_DEMAND_FUNCTION VX_NAVIGATION, _Z19dtAllocNavMeshQueryv
VX_ON_DEMAND_FUNCTION VX_NAVIGATION, _Z6dtFreePv
VX_ON_DEMAND_FUNCTION VX_NAVIGATION, _Z7dtAllocm11dtAllocHint
VX_ON_DEMAND_FUNCTION VX_NAVIGATION, _ZN14dtNavMeshQuery4initEPK9dtNavMeshi
VX_ON_DEMAND_FUNCTION VX_NAVIGATION, _ZN9dtNavMesh4initEPK15dtNavMeshParams
VX_ON_DEMAND_FUNCTION VX_NAVIGATION, _ZNK14dtNavMeshQuery15findNearestPolyEPKfS1_PK13dtQueryFilterPjPf
VX_ON_DEMAND_FUNCTION VX_NAVIGATION, _ZNK9dtNavMesh33getOffMeshConnectionPolyEndPointsEjjPfS0_

// libDetourCrowd
VX_ON_DEMAND_FUNCTION VX_NAVIGATION, _Z11dtFreeCrowdP7dtCrowd
VX_ON_DEMAND_FUNCTION VX_NAVIGATION, _Z12dtAllocCrowdv
VX_ON_DEMAND_FUNCTION VX_NAVIGATION, _ZN7dtCrowd11removeAgentEi
VX_ON_DEMAND_FUNCTION VX_NAVIGATION, _ZN7dtCrowd16getEditableAgentEi
VX_ON_DEMAND_FUNCTION VX_NAVIGATION, _ZN7dtCrowd17requestMoveTargetEijPKf
VX_ON_DEMAND_FUNCTION VX_NAVIGATION, _ZN7dtCrowd21updateAgentParametersEiPK18dtCrowdAgentParams
VX_ON_DEMAND_FUNCTION VX_NAVIGATION, _ZN7dtCrowd4initEifP9dtNavMesh
VX_ON_DEMAND_FUNCTION VX_NAVIGATION, _ZN7dtCrowd6updateEfP21dtCrowdAgentDebugInfo
VX_ON_DEMAND_FUNCTION VX_NAVIGATION, _ZN7dtCrowd8addAgentEPKfPK18dtCrowdAgentParams
VX_ON_DEMAND_FUNCTION VX_NAVIGATION, _ZN7dtCrowd8getAgentEi

// libDetourTileCache
VX_ON_DEMAND_FUNCTION VX_NAVIGATION, _Z15dtFreeTileCacheP11dtTileCache
VX_ON_DEMAND_FUNCTION VX_NAVIGATION, _Z16dtAllocTileCachev
VX_ON_DEMAND_FUNCTION VX_NAVIGATION, _ZN11dtTileCache11addObstacleEPKfffPj
VX_ON_DEMAND_FUNCTION VX_NAVIGATION, _ZN11dtTileCache14removeObstacleEj
VX_ON_DEMAND_FUNCTION VX_NAVIGATION, _ZN11dtTileCache16buildNavMeshTileEjP9dtNavMesh
VX_ON_DEMAND_FUNCTION VX_NAVIGATION, _ZN11dtTileCache16getObstacleByRefEj
VX_ON_DEMAND_FUNCTION VX_NAVIGATION, _ZN11dtTileCache4initEPK17dtTileCacheParamsP16dtTileCacheAllocP21dtTileCacheCompressorP22dtTileCacheMeshProcess
VX_ON_DEMAND_FUNCTION VX_NAVIGATION, _ZN11dtTileCache6updateEfP9dtNavMeshPb
VX_ON_DEMAND_FUNCTION VX_NAVIGATION, _ZN11dtTileCache7addTileEPhihPj
VX_ON_DEMAND_FUNCTION VX_NAVIGATION, _ZNK11dtTileCache17getObstacleBoundsEPK19dtTileCacheObstaclePfS3_

// libDebugUtils
VX_ON_DEMAND_FUNCTION VX_NAVIGATION, _Z11duAppendArcP11duDebugDrawfffffffffj
VX_ON_DEMAND_FUNCTION VX_NAVIGATION, _Z14duAppendCircleP11duDebugDrawffffj
VX_ON_DEMAND_FUNCTION VX_NAVIGATION, _Z16duDebugDrawArrowP11duDebugDrawffffffffjf
VX_ON_DEMAND_FUNCTION VX_NAVIGATION, _Z17duDebugDrawCircleP11duDebugDrawffffjf
VX_ON_DEMAND_FUNCTION VX_NAVIGATION, _Z19duDebugDrawCylinderP11duDebugDrawffffffj
VX_ON_DEMAND_FUNCTION VX_NAVIGATION, _Z23duDebugDrawCylinderWireP11duDebugDrawffffffjf
VX_ON_DEMAND_FUNCTION VX_NAVIGATION, _Z32duDebugDrawNavMeshWithClosedListP11duDebugDrawRK9dtNavMeshRK14dtNavMeshQueryh
VX_ON_DEMAND_FUNCTION VX_NAVIGATION, _ZN11duDebugDraw9areaToColEj
VX_ON_DEMAND_FUNCTION VX_NAVIGATION, _ZN11duDebugDrawD2Ev
VX_ON_DEMAND_DATA VX_NAVIGATION, _ZTI11duDebugDraw, 16  /* typeinfo for duDebugDraw */

    .section .note.GNU-stack, "", @progbits
