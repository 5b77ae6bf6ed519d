// A movement named "__proto__" is an entry of the map movementDataDic answers, not its prototype.
var data = vxs.AnimationData.create();
var odd = vxs.MovementData.create();
odd.name = '__proto__';
data.addMovement(odd);
var dic = data.movementDataDic;
if (Object.getPrototypeOf(dic) !== Object.prototype) throw new Error('the map\'s prototype was replaced');
if (!Object.prototype.hasOwnProperty.call(dic, '__proto__')) throw new Error('the movement is missing from the map');
__fz.done();
