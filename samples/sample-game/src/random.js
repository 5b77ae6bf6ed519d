// The game's own random numbers: a seeded generator, so that the same input gives the same game.
var game = game || {};

game.Random = function (seed) {
    this.state = (seed >>> 0) || 1;
};
// A number in [0, 1).
game.Random.prototype.next = function () {
    // xorshift32
    var x = this.state;
    x ^= x << 13; x >>>= 0;
    x ^= x >>> 17;
    x ^= x << 5; x >>>= 0;
    this.state = x;
    return x / 4294967296;
};
game.Random.prototype.range = function (low, high) {
    return low + (high - low) * this.next();
};
