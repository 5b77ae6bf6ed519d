// A table view whose data source reloads the table from its own answers (8 levels deep): a reload asked
// for during a reload is refused or deferred; here one call took past the budget. Found by the reentry
// family (seed 1000314288, lane 1, after 328 s).
// Run after tests/fuzz/script/prelude.js (vexel-script-fuzz --replay FILE); it reaches its end once
// the fault is mended.
var d0 = delegate(8, null);
var r0 = K(T(() => (() => { var a0 = d0; var a1 = {heightMap: 'height17.png', alphaMap: '', chunkSize: {width: 0.25, height: 100}, mapHeight: 4, mapScale: -1}; var a2 = d0; return vx.TableView.create(a0, a1, a2); })()) || T(() => (() => { return new vx.TableView(); })()));
T(() => { var r = r0; return r.init(); });
T(() => r0.setDataSource(d0));
driveAll(r0, 1005859595);
__fz.done();
