// vx.Scheduler and vx.AsyncTaskPool.

(function deferredFunctionsRunAfterTheNextUpdateInOrder() {
    var s = new vx.Scheduler();
    assertEq(s.getTimeScale(), 1);
    var calls = [];
    s.performFunctionInVexelThread(function () { calls.push(['f', this === s, arguments.length]); });
    s.performFunctionInVexelThread(function () { throw new Error('g failed'); });
    s.performFunctionInVexelThread(function () { calls.push(['h']); });
    assertEq(calls, [], 'nothing runs inside the call');
    __bind.log(true);
    s.update(0.016);
    assertEq(calls, [['f', true, 0], ['h']], 'in order; a throwing function does not stop the others');
    assert(__bind.log().indexOf('g failed') >= 0, 'the error is reported');
    s.update(0.016);
    assertEq(calls.length, 2, 'each runs once');
    assertThrows(function () { s.performFunctionInVexelThread(5); },
                 'js_vexel_Scheduler_performFunctionInVexelThread : Error processing arguments');
    s.setTimeScale(0.5);
    assertEq(s.getTimeScale(), 0.5);
    s.unscheduleScriptEntry(12345);
    s.unscheduleAllWithMinPriority(0);
    s.unscheduleAll();
})();

(function theTaskPoolIsOneObjectUntilDestroyed() {
    var pool = vx.AsyncTaskPool.getInstance();
    assert(pool === vx.AsyncTaskPool.getInstance());
    assertThrows(function () { vx.AsyncTaskPool.getInstance(1); },
                 'js_vexel_AsyncTaskPool_getInstance : wrong number of arguments');
    pool.stopTasks(0);
    __bind.log(true);
    pool.stopTasks(7);
    assert(__bind.log().indexOf('no task queue 7') >= 0, 'a queue outside the three is refused');
    vx.AsyncTaskPool.destoryInstance();
    assertThrows(function () { pool.stopTasks(0); }, 'js_vexel_AsyncTaskPool_stopTasks : Invalid Native Object',
                 'the old object no longer reaches the deleted pool');
    assert(vx.AsyncTaskPool.getInstance().__nativeObj);
})();
