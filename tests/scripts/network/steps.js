// Runs the asynchronous steps of a network script one after another: each step is called with
// `next`, which it calls once its callbacks have seen what they wait for. After the last step the
// run ends (__net.finish). __steps.current names the step that is running, for a stalled run.

var __steps = { current: '' };

function runSteps(steps) {
    var index = 0;
    function next() {
        if (index >= steps.length) {
            __steps.current = 'finished';
            __net.finish();
            return;
        }
        var step = steps[index++];
        __steps.current = step.name || 'step ' + index;
        step(next);
    }
    next();
}

// Calls fn after about `ms` milliseconds, timed by a slow answer of the HTTP peer.
function after(ms, fn) {
    var timer = new XMLHttpRequest();
    timer.open('GET', 'http://127.0.0.1:' + __net.http + '/slow/' + ms);
    timer.onloadend = function () { fn(); };
    timer.send();
}

// Calls fn once condition() holds, checking again about every 50 ms.
function waitFor(condition, fn) {
    if (condition()) return fn();
    after(50, function () { waitFor(condition, fn); });
}

// The last script error reported without failing a call, cleared.
function takeReportedError() {
    var text = sys.localStorage.getItem('js_error');
    sys.localStorage.removeItem('js_error');
    return text;
}

function hasLine(lines, line) {
    return lines.indexOf(line) >= 0;
}
