// The user object of a table view replaced from script: the next reload must not reach the freed
// data source.
var S = new vx.Scene();
__fz.runScene(S);
var table = vx.TableView.create(dataSource(function () {}), {width: 40, height: 40});
S.addChild(table);
table.setDelegate({tableCellTouched: function () {}});
T(function () { table.setUserObject(null); });
__fz.tick(2);
table.reloadData();
table.setContentOffset({x: 0, y: -12});
__fz.tick(2);
__fz.done();
