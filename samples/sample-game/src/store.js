// What the game keeps between runs, in the engine's local storage: the best score, who set it, how
// many games were played, the five best rounds and the sound settings.
var game = game || {};

game.store = {
    best: 0,
    bestBy: '',
    played: 0,
    // The five best rounds, best first: {score, by}.
    scores: [],
    // The music's volume (0 to 1) and whether effects play, from the settings screen.
    volume: 0.8,
    effects: true,
    // The name typed on the title scene.
    player: '',
    open: function () {
        this.best = parseInt(sys.localStorage.getItem('sample.best'), 10) || 0;
        this.bestBy = sys.localStorage.getItem('sample.bestBy') || '';
        this.played = parseInt(sys.localStorage.getItem('sample.played'), 10) || 0;
        var volume = parseFloat(sys.localStorage.getItem('sample.volume'));
        this.volume = volume >= 0 && volume <= 1 ? volume : 0.8;
        this.effects = sys.localStorage.getItem('sample.effects') !== 'off';
        // Whatever the storage holds, only well-formed rows are kept.
        var scores = [];
        try {
            scores = JSON.parse(sys.localStorage.getItem('sample.scores') || '[]');
        } catch (e) {
            scores = [];
        }
        this.scores = (Array.isArray(scores) ? scores : []).filter(function (row) {
            return row && typeof row.score === 'number' && typeof row.by === 'string';
        }).slice(0, 5);
    },
    setVolume: function (volume) {
        this.volume = Math.max(0, Math.min(1, volume));
        sys.localStorage.setItem('sample.volume', String(this.volume));
    },
    setEffects: function (on) {
        this.effects = !!on;
        sys.localStorage.setItem('sample.effects', on ? 'on' : 'off');
    },
    // Records a finished game; answers whether it set a new best.
    finish: function (score) {
        this.played += 1;
        sys.localStorage.setItem('sample.played', String(this.played));
        sys.localStorage.setItem('sample.last', String(score));
        this.scores.push({score: score, by: this.player});
        this.scores.sort(function (a, b) { return b.score - a.score; });
        this.scores = this.scores.slice(0, 5);
        sys.localStorage.setItem('sample.scores', JSON.stringify(this.scores));
        if (score <= this.best) return false;
        this.best = score;
        this.bestBy = this.player;
        sys.localStorage.setItem('sample.best', String(score));
        sys.localStorage.setItem('sample.bestBy', this.player);
        return true;
    }
};
