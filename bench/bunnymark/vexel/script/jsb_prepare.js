// Runs before the engine's bindings are registered: the class framework that bound classes and
// the game's own classes extend (vx.Class.extend; an instance gets its native through "ctor").
var vx = vx || {};
var initializing = false;

vx.Class = function () {};
vx.Class.extend = function (props) {
    var base = this.prototype;
    initializing = true;
    var proto = Object.create(base);
    initializing = false;
    Object.keys(props).forEach(function (name) {
        var value = props[name];
        if (typeof value === 'function' && typeof base[name] === 'function' && /\b_super\b/.test(value)) {
            proto[name] = (function (method, inherited) {
                return function () {
                    var saved = this._super;
                    this._super = inherited;
                    try { return method.apply(this, arguments); } finally { this._super = saved; }
                };
            })(value, base[name]);
        } else {
            proto[name] = value;
        }
    });
    function Class() {
        if (!initializing && this.ctor) this.ctor.apply(this, arguments);
    }
    Class.prototype = proto;
    proto.constructor = Class;
    Class.extend = vx.Class.extend;
    return Class;
};
