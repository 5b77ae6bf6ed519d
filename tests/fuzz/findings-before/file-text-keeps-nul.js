// Text written with writeStringToFile (which answered true) comes back from getStringFromFile as it was
// written: here it came back cut at its NUL. Found by the readback family (seed 23, in CI's range).
// Run after tests/fuzz/script/prelude.js (vexel-script-fuzz --replay FILE); it reaches its end once
// the fault is mended.
fileCheck('\0', 'rb2.txt');
__fz.done();
