// Calls a game could make that would each end the process in Chipmunk's checks (the library is
// built with them, and a failed one aborts): every row is refused with a script error, and the
// spaces step on afterwards as if the call had not been made. Rows are named after the library's
// message they keep the script from; the adapter's table of checks lists every message.

function world() {
    var space = new cp.Space();
    space.setGravity({x: 0, y: -100});
    // A space that puts bodies to sleep walks its contact graph from body to body at every step.
    space.setSleepTimeThreshold(0.5);
    space.addStaticShape(new cp.SegmentShape(space.getStaticBody(), {x: -100, y: 0}, {x: 100, y: 0}, 0));
    var w = {space: space, spaces: [space]};
    w.a = ball(space, 0, 0.9);
    w.b = ball(space, 3, 0.9);
    w.other = function () {
        var other = new cp.Space();
        other.setSleepTimeThreshold(0.5);
        w.spaces.push(other);
        return other;
    };
    return w;
}

function ball(space, x, y) {
    var body = space.addBody(new cp.Body(1, cp.momentForCircle(1, 0, 1, {x: 0, y: 0})));
    body.setPos({x: x, y: y});
    body.shape = space.addShape(new cp.CircleShape(body, 1, {x: 0, y: 0}));
    return body;
}

var origin = {x: 0, y: 0};
var foreign = 'while its body is in another';
var elsewhere = 'while its shapes or constraints are in another space';
var outside = 'name a dynamic body that is not in it';
var limit = 'its max finite or Infinity';
var bound = 'past the engine\'s bound';
var locked = 'This operation cannot be done safely during a call to cpSpaceStep()';

// Runs the calls inside a collision callback of the next step, and throws what they threw once the
// step is over (an error in a callback is reported and the step goes on).
function duringStep(w, calls) {
    var thrown = null;
    w.space.addCollisionHandler(0, 0, null, function (arbiter) {
        try {
            calls(arbiter);
        } catch (e) {
            thrown = thrown || e;
        }
        return true;
    }, null, null);
    w.space.step(1 / 60);
    if (thrown) throw thrown;
}

// [the library's message, the text of the refusal, the calls, and the refusal of the steps after
// them when the calls left the space in a state it cannot step in (the row's own by default)].
var rows = [
    // A joint or shape that names a body of another space, or a body that leaves its joints and
    // shapes in the space it left: Chipmunk's walk of the contact graph marks bodies of a space
    // that never clears the marks.
    ['Dangling root pointer detected in contact graph', foreign, function (w) {
        var other = w.other().addBody(new cp.Body(1, 1));
        w.space.addConstraint(new cp.PivotJoint(w.a, other, origin));
    }],
    ['Dangling root pointer (function form)', foreign, function (w) {
        var other = w.other();
        var b = cp.spaceAddBody(other.getHandle(), cp.bodyNew(1, 1));
        cp.spaceAddConstraint(w.space.getHandle(), cp.pinJointNew(w.a.getHandle(), b, origin, origin));
    }],
    ['Dangling contact graph pointers (a shape of another space\'s body)', foreign, function (w) {
        var other = w.other().addBody(new cp.Body(1, 1));
        w.space.addShape(new cp.CircleShape(other, 1, origin));
    }],
    ['Dangling contact graph pointers (another space\'s static body)', foreign, function (w) {
        w.space.addStaticShape(new cp.SegmentShape(w.other().getStaticBody(), {x: 0, y: 0}, {x: 1, y: 0}, 1));
    }],
    ['Inconsistency in the contact graph (a jointed body moved to another space)', elsewhere, function (w) {
        w.space.addConstraint(new cp.PinJoint(w.a, w.b, origin, origin));
        w.space.removeShape(w.a.shape);
        w.space.removeBody(w.a);
        w.other().addBody(w.a);
    }, outside],
    ['Dangling contact graph pointers (a body moved without its shape)', elsewhere, function (w) {
        w.space.removeBody(w.a);
        w.other().addBody(w.a);
    }, outside],
    ['Dangling root pointer (a body removed while a joint still joins it)', outside, function (w) {
        w.space.addConstraint(new cp.PinJoint(w.a, w.b, origin, origin));
        w.space.removeShape(w.a.shape);
        w.space.removeBody(w.a);
        w.space.step(1 / 60);
    }],
    ['Inconsistency in the contact graph (a shape whose body left the space)', outside, function (w) {
        w.space.removeBody(w.b);
        w.space.step(1 / 60);
    }],
    ['Activating body non-NULL node pointers (a group of another space)', 'group of a body of another space',
     function (w) {
        var other = w.other();
        var sleeper = ball(other, 50, 50);
        sleeper.sleep();
        w.a.sleepWithGroup(sleeper);
    }],

    // Values the solver multiplies or divides by: past these each grows without end (or at once)
    // until a body's value is no longer a finite number.
    ['Body\'s position is invalid (a slide joint\'s infinite limits)', limit, function (w) {
        cp.slideJointNew(w.a.getHandle(), w.b.getHandle(), origin, origin, Infinity, Infinity);
    }],
    ['Body\'s position is invalid (a slide joint\'s min of Infinity)', limit, function (w) {
        w.space.addConstraint(new cp.SlideJoint(w.a, w.b, origin, origin, Infinity, 5));
    }],
    ['Body\'s position is invalid (a slide joint\'s max of -Infinity)', limit, function (w) {
        cp.slideJointNew(w.a.getHandle(), w.b.getHandle(), origin, origin, -Infinity, -Infinity);
    }],
    ['Body\'s position is invalid (the min setter)', limit, function (w) {
        w.space.addConstraint(new cp.SlideJoint(w.a, w.b, origin, origin, 0, 5)).setMin(Infinity);
    }],
    ['Body\'s position is invalid (the max setter)', limit, function (w) {
        var joint = cp.spaceAddConstraint(w.space.getHandle(),
                                          cp.slideJointNew(w.a.getHandle(), w.b.getHandle(), origin, origin, 0, 5));
        cp.slideJointSetMax(joint, -Infinity);
    }],
    ['Body\'s position is invalid (a limit past the bound)', limit, function (w) {
        cp.slideJointNew(w.a.getHandle(), w.b.getHandle(), origin, origin, 1e300, Infinity);
    }],
    ['Body\'s angle is invalid (a rotary limit\'s infinite limits)', limit, function (w) {
        w.space.addConstraint(new cp.RotaryLimitJoint(w.a, w.b, Infinity, Infinity));
    }],
    ['Body\'s angle is invalid (the rotary limit\'s setter)', limit, function (w) {
        w.space.addConstraint(new cp.RotaryLimitJoint(w.a, w.b, -1, 1)).setMax(-Infinity);
    }],
    ['Body\'s velocity is invalid (an error bias over 1)', 'errorBias must be at most 1', function (w) {
        w.space.addConstraint(new cp.PinJoint(w.a, w.b, origin, origin)).setErrorBias(2);
    }],
    ['errorBias must be positive.', 'errorBias must be positive.', function (w) {
        w.space.addConstraint(new cp.PinJoint(w.a, w.b, origin, origin)).setErrorBias(-1);
    }],
    ['maxBias must be positive.', 'maxBias must be positive.', function (w) {
        w.space.addConstraint(new cp.PinJoint(w.a, w.b, origin, origin)).setMaxBias(-1);
    }],
    ['Body\'s velocity is invalid (a space damping over 1)', 'Damping must be at most 1', function (w) {
        w.space.setDamping(2);
    }],
    ['Body\'s velocity is invalid (a spring\'s negative damping)', 'spring\'s damping must be positive',
     function (w) {
        cp.dampedSpringNew(w.a.getHandle(), w.b.getHandle(), origin, origin, 3, 10, -100);
    }],
    ['Body\'s angular velocity is invalid (a rotary spring\'s damping setter)', 'spring\'s damping must be positive',
     function (w) {
        w.space.addConstraint(new cp.DampedRotarySpring(w.a, w.b, 0, 10, 1)).setDamping(-1e12);
    }],
    ['Body\'s velocity is invalid (a force over a tiny mass)', 'mass must be between', function (w) {
        w.a.setMass(1e-300);
    }],
    ['Body\'s velocity is invalid (a contact between huge masses)', 'mass must be between', function (w) {
        cp.bodyNew(1e300, 1);
    }],
    ['Body\'s angular velocity is invalid (a torque over a tiny moment)', 'moment of inertia must be at least',
     function (w) {
        w.a.setMoment(1e-300);
    }],
    ['Body\'s velocity is invalid (a negative time step)', 'A time step must be', function (w) {
        w.space.step(-1 / 60);
    }],
    ['Body\'s velocity is invalid (a tiny time step, then a long one)', 'A time step must be', function (w) {
        cp.spaceStep(w.space.getHandle(), 1e-300);
    }],
    ['Body\'s velocity is invalid (the integrators called again and again)', 'Body\'s velocity is invalid.',
     function (w) {
        for (var i = 0; i < 100; ++i) cp.bodyUpdateVelocity(w.a.getHandle(), {x: 0, y: -1e12}, 1e12, 1e12);
    }],
    ['Body\'s position is invalid (the integrators called again and again)', 'Body\'s position is invalid.',
     function (w) {
        w.a.setVel({x: 1e12, y: 0});
        for (var i = 0; i < 100; ++i) cp.bodyUpdatePosition(w.a.getHandle(), 1e12);
    }, bound],
    ['Mass must be positive and finite.', 'Mass must be positive and non-zero.', function (w) {
        w.a.setMass(-1);
    }],
    ['You cannot set the mass of kinematic or static bodies.', 'kinematic or static bodies', function (w) {
        w.space.getStaticBody().setMass(1);
    }],
    ['Elasticity must be positive.', 'Elasticity must be positive.', function (w) {
        w.a.shape.setElasticity(-1);
    }],

    // Orders of calls.
    ['Index error: The specified contact index is invalid for this arbiter', 'contact index is invalid',
     function (w) {
        duringStep(w, function (arbiter) { arbiter.getDepth(arbiter.getCount()); });
    }],
    [locked + ' (a body added in a callback)', locked, function (w) {
        duringStep(w, function () { w.space.addBody(new cp.Body(1, 1)); });
    }],
    [locked + ' (a constraint removed in a callback)', locked, function (w) {
        var pin = w.space.addConstraint(new cp.PinJoint(w.a, w.b, origin, origin));
        duringStep(w, function () { w.space.removeConstraint(pin); });
    }],
    ['You cannot manually reindex objects while the space is locked.', 'cannot manually reindex', function (w) {
        duringStep(w, function () { w.space.reindexShape(w.a.shape); });
    }],
    ['Bodies cannot be put to sleep during a query or a call to cpSpaceStep().', 'put to sleep during',
     function (w) {
        duringStep(w, function () { w.a.sleep(); });
    }],
    ['Cannot remove the designated static body for the space.', 'designated static body', function (w) {
        cp.spaceRemoveBody(w.space.getHandle(), w.space.getStaticBody().getHandle());
    }],
    ['You have already added this constraint to this space.', 'constraint to this space', function (w) {
        var pin = w.space.addConstraint(new cp.PinJoint(w.a, w.b, origin, origin));
        w.space.addConstraint(pin);
    }],
    ['You have already added this constraint to another space.', 'constraint to another space', function (w) {
        var pin = w.space.addConstraint(new cp.PinJoint(w.a, w.b, origin, origin));
        w.other().addConstraint(pin);
    }],
    ['You have already added this body to another space.', 'body to another space', function (w) {
        w.other().addBody(w.a);
    }],
    ['Cannot use a non-sleeping body as a group identifier.', 'non-sleeping body', function (w) {
        w.a.sleepWithGroup(w.b);
    }],
];

function stepAll(w, steps, refusal, label) {
    for (var i = 0; i < steps; ++i) {
        w.spaces.forEach(function (space) {
            try {
                space.step(1 / 60);
            } catch (e) {
                // Only the refusal of the row: a refused step leaves the space as it was.
                if (String(e.message).indexOf(refusal) < 0) throw new Error(label + ': ' + e.message);
            }
        });
    }
}

rows.forEach(function (row) {
    var w = world();
    assertThrows(function () { row[2](w); }, row[1], row[0]);
    stepAll(w, 120, row[3] || row[1], row[0]);
});

(function valuesAtTheEdgesAreTakenAndStep() {
    var w = world();
    w.space.addConstraint(new cp.SlideJoint(w.a, w.b, origin, origin, 0, Infinity));
    w.space.addConstraint(new cp.SlideJoint(w.a, w.b, origin, origin, -Infinity, 10));
    w.space.addConstraint(new cp.RotaryLimitJoint(w.a, w.b, -Infinity, Infinity));
    w.space.addConstraint(new cp.PinJoint(w.a, w.b, origin, origin)).setErrorBias(1);
    w.space.setDamping(1);
    w.a.setMass(1e-12);
    w.b.setMass(1e12);
    w.space.step(0);
    // Two bodies of infinite mass (and finite moments) that meet.
    var heavy = [ball(w.space, 20, 2), ball(w.space, 21, 2)];
    heavy.forEach(function (body) { body.setMass(Infinity); });
    heavy[0].setVel({x: 1e6, y: 0});
    assertEq(heavy[0].getMass(), Infinity, 'an infinite mass reads back');
    stepAll(w, 240, 'no refusal', 'edges');
    assert(isFinite(heavy[1].getPos().x), 'the heavy bodies met and moved on');
})();

// A spring too stiff for the time step grows by itself: the step is refused once a body is past the
// bound, and goes on when the body is set back.
(function aRunawaySpringStopsTheStepsUntilTheBodyIsSetBack() {
    var w = world();
    var spring = w.space.addConstraint(new cp.DampedSpring(w.a, w.b, origin, origin, 10, 1e7, 0));
    var refused = 0;
    for (var i = 0; i < 3000 && !refused; ++i) {
        try {
            w.space.step(1 / 60);
        } catch (e) {
            assert(String(e.message).indexOf(bound) >= 0, e.message);
            ++refused;
        }
    }
    assertEq(refused, 1, 'the runaway was caught before the library saw it');
    w.space.removeConstraint(spring);
    [w.a, w.b].forEach(function (body, i) {
        body.setPos({x: 3 * i, y: 1});
        body.setVel(origin);
        body.setAngVel(0);
        body.setAngle(0);
    });
    stepAll(w, 60, 'no refusal', 'set back');
})();

(function degeneratePolygonsCollide() {
    var w = world();
    var shapes = [
        [{x: 1, y: 1}, {x: 1, y: 1}, {x: 1, y: 1}],
        [{x: 0, y: 0}, {x: 1, y: 0}, {x: 2, y: 0}, {x: 3, y: 0}],
        [{x: 0, y: 0}, {x: 0, y: 5}, {x: 0, y: 5}, {x: 5, y: 0}],
    ];
    shapes.forEach(function (verts, i) {
        var flat = [];
        verts.forEach(function (v) { flat.push(v.x, v.y); });
        var body = w.space.addBody(new cp.Body(1, 1));
        body.setPos({x: i, y: 2 + i});
        w.space.addShape(new cp.PolyShape(body, flat, origin));
    });
    stepAll(w, 300, 'no refusal', 'degenerate polygons');
})();
