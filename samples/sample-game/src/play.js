// The play scene: coins fall from the sky and the ship at the bottom catches them. The ship follows
// the touch; each catch scores a point, bursts into sparks and sends the coin tumbling away through
// a Chipmunk space. After the round the score is stored and the title scene comes back.
var game = game || {};

game.ROUND_SECONDS = 10;
game.COIN_EVERY = 0.4;
game.COIN_SPEED = 150;   // points per second
game.SHIP_SPEED = 240;   // points per second toward the target
game.CATCH_DISTANCE = 30;
game.SHIP_Y = 56;

game.playScene = function () {
    var look = game.look;
    var scene = vx.Scene.create();
    scene.setName('play');
    look.backdrop(scene, {r: 12, g: 60, b: 72});

    scene.addChild(look.tileMap('res/ground.tmx'), 0);

    var ship = look.sprite('ship.png');
    look.place(ship, 240, game.SHIP_Y);
    scene.addChild(ship, 3);
    var scoreLabel = look.label('Score: 0', 20);
    look.place(scoreLabel, 60, 300);
    scene.addChild(scoreLabel, 4);

    var state = {
        score: 0,
        time: 0,
        nextCoin: 0,
        targetX: 240,
        coins: [],
        over: false,
        random: new game.Random(2024 + game.store.played)
    };
    game.current = state;

    look.listen(scene, {
        began: function (x) { state.targetX = x; },
        moved: function (x) { state.targetX = x; }
    });

    var spawnCoin = function () {
        var coin = look.sprite('coin.png');
        look.place(coin, state.random.range(24, 456), 340);
        coin.runAction(vx.RepeatForever.create(vx.RotateBy.create(1, 180)));
        scene.addChild(coin, 2);
        state.coins.push(coin);
    };

    // A caught coin pops up off the ship and tumbles away under gravity: a body of the round's
    // Chipmunk space, shown by a physics sprite that follows it, taken out once it falls off screen.
    var physics = {space: new cp.Space(), tumbling: []};
    physics.space.setGravity({x: 0, y: -700});
    var tumble = function (x, y, side) {
        var body = physics.space.addBody(new cp.Body(1, 60));
        body.setPos({x: x, y: y});
        body.setVel({x: side * 90, y: 320});
        body.setAngVel(side * 7);
        var sprite = look.made(vx.PhysicsSprite.createWithSpriteFrameName('coin.png'), 'a tumbling coin');
        sprite._setCPBody(body.getHandle());
        scene.addChild(sprite, 2);
        physics.tumbling.push({body: body, sprite: sprite});
    };
    var stepPhysics = function (dt) {
        physics.space.step(dt);
        physics.tumbling = physics.tumbling.filter(function (coin) {
            if (coin.body.getPos().y > -40) return true;
            physics.space.removeBody(coin.body);
            coin.sprite.removeFromParent();
            return false;
        });
    };

    var moveShip = function (dt) {
        var x = ship.getPositionX();
        var step = game.SHIP_SPEED * dt;
        var dx = Math.max(-step, Math.min(step, state.targetX - x));
        ship.setPositionX(x + dx);
    };

    var moveCoins = function (dt) {
        var shipX = ship.getPositionX();
        state.coins = state.coins.filter(function (coin) {
            var y = coin.getPositionY() - game.COIN_SPEED * dt;
            var x = coin.getPositionX();
            if (y < game.SHIP_Y + 16 && y > game.SHIP_Y - 16 && Math.abs(x - shipX) < game.CATCH_DISTANCE) {
                state.score += 1;
                scoreLabel.setString('Score: ' + state.score);
                look.burst(scene, x, y);
                tumble(x, y, x < shipX ? -1 : 1);
                look.effect('res/catch.wav');
                coin.removeFromParent();
                return false;
            }
            if (y < -20) {
                coin.removeFromParent();
                return false;
            }
            coin.setPositionY(y);
            return true;
        });
    };

    var finish = function () {
        state.over = true;
        var best = game.store.finish(state.score);
        log('sample: round over, score ' + state.score + (best ? ' (new best)' : ''));
        look.show(game.titleScene());
    };

    look.everyFrame(scene, function (dt) {
        if (state.over) return;
        state.time += dt;
        if (state.time >= state.nextCoin) {
            spawnCoin();
            state.nextCoin += game.COIN_EVERY;
        }
        moveShip(dt);
        moveCoins(dt);
        stepPhysics(dt);
        if (state.time >= game.ROUND_SECONDS) finish();
    });
    return scene;
};
