// enumerateChildren given a name pattern of 300,000 characters: the pattern is compiled as a
// regular expression by libstdc++, whose compiler nests a call for every term of it, and the stack
// runs out (SIGSEGV in the Release-like build; the sanitizer build at 70,000, in
// std::__detail::_Compiler::_M_alternative). Any string a script passes reaches it; nothing bounds
// its length. Found by the api family with the hostile long string (seed 162117 in a run from seed
// 161803, at 70,000 characters); written again by hand.
// Run after tests/fuzz/script/prelude.js (vexel-script-fuzz --replay FILE); it reaches its end once
// the fault is mended.
var S = new vx.Scene();
__fz.runScene(S);
var n = vx.Node.create();
S.addChild(n);
n.addChild(vx.Node.create());
T(() => n.enumerateChildren('x'.repeat(300000), function () { return false; }));
__fz.done();
