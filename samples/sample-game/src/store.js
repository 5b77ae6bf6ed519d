// What the game keeps between runs, in the engine's local storage: the best score and how many
// games were played.
var game = game || {};

game.store = {
    best: 0,
    played: 0,
    open: function () {
        this.best = parseInt(sys.localStorage.getItem('sample.best'), 10) || 0;
        this.played = parseInt(sys.localStorage.getItem('sample.played'), 10) || 0;
    },
    // Records a finished game; answers whether it set a new best.
    finish: function (score) {
        this.played += 1;
        sys.localStorage.setItem('sample.played', String(this.played));
        sys.localStorage.setItem('sample.last', String(score));
        if (score <= this.best) return false;
        this.best = score;
        sys.localStorage.setItem('sample.best', String(score));
        return true;
    }
};
