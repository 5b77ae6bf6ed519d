// What the game keeps between runs, in the engine's local storage: the best score, who set it, and
// how many games were played.
var game = game || {};

game.store = {
    best: 0,
    bestBy: '',
    played: 0,
    // The name typed on the title scene.
    player: '',
    open: function () {
        this.best = parseInt(sys.localStorage.getItem('sample.best'), 10) || 0;
        this.bestBy = sys.localStorage.getItem('sample.bestBy') || '';
        this.played = parseInt(sys.localStorage.getItem('sample.played'), 10) || 0;
    },
    // Records a finished game; answers whether it set a new best.
    finish: function (score) {
        this.played += 1;
        sys.localStorage.setItem('sample.played', String(this.played));
        sys.localStorage.setItem('sample.last', String(score));
        if (score <= this.best) return false;
        this.best = score;
        this.bestBy = this.player;
        sys.localStorage.setItem('sample.best', String(score));
        sys.localStorage.setItem('sample.bestBy', this.player);
        return true;
    }
};
