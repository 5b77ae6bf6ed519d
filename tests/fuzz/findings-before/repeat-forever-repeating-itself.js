// An action whose inner action is itself (setInnerAction of a repeat given the repeat): here its step
// recursed until the stack ran out. Found by the shared family (seed 1000314212, lane 1, after 139 s).
// Run after tests/fuzz/script/prelude.js (vexel-script-fuzz --replay FILE); it reaches its end once
// the fault is mended.
K(T(() => (() => { var a0 = 'fz'; return vx.RepeatForever.create(a0); })()) || T(() => (() => { return new vx.RepeatForever(); })()));
K(T(() => (() => { return new vx.RepeatForever(); })()) || T(() => (() => { var a0 = (pick('vx.ActionInterval', 6) || K(T(() => (() => { var a0 = 1; return vx.FlipY3D.create(a0); })()) || T(() => (() => { var a0 = 100; return vx.FlipX3D.create(a0); })()) || T(() => (() => { var a0 = 100; var a1 = {x: 8, y: 16}; var a2 = 100; var a3 = {x: 0, y: -1, z: 0}; return vx.JumpBy.create(a0, a1, a2, a3); })()))); return vx.RepeatForever.create(a0); })()));
T(() => shared('vx.RepeatForever', 'setInnerAction', pick('vx.ActionInterval', 4), ['step', 'update']));
__fz.done();
