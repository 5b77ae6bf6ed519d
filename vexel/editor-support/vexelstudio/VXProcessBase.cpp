#include "vexel/editor-support/vexelstudio/VXProcessBase.h"

#include <cmath>

#include "vexel/editor-support/vexelstudio/VXReaderSupport.h"

namespace vexelstudio {

void ProcessBase::play(int durationTo, int, int, int tweenEasing)
{
    catchUpClock();
    _isPause = false;
    _isComplete = false;
    _isPlaying = true;
    _currentFrame = 0;
    _nextFrameIndex = durationTo;
    _tweenEasing = tweenEasing;
}

void ProcessBase::pause()
{
    catchUpClock();
    _isPause = true;
    _isPlaying = false;
}

void ProcessBase::resume()
{
    catchUpClock();
    _isPause = false;
    _isPlaying = true;
}

void ProcessBase::stop()
{
    catchUpClock();
    _isComplete = true;
    _isPlaying = false;
}

void ProcessBase::update(float dt)
{
    catchUpClock();
    if (_isComplete || _isPause) return;
    // A frame longer than a second (or a time that is no number) is skipped, not caught up.
    if (!(dt <= 1.0f) || _rawDuration < 1) return;
    if (_nextFrameIndex <= 0) {
        _currentPercent = 1;
        _currentFrame = 0;
    } else {
        _currentFrame += _processScale * (dt / _frameInterval);
        _currentPercent = _currentFrame / _nextFrameIndex;
        _currentFrame = std::fmod(_currentFrame, static_cast<float>(_nextFrameIndex));
    }
    processFrame();
}

void ProcessBase::seekFrame(int frameIndex)
{
    catchUpClock();
    if (_loopType == LOOP_ENTERING_ONCE) _loopType = LOOP_ONCE;
    else if (_loopType == LOOP_ENTERING_REPEAT) _loopType = LOOP_REPEAT;
    _curFrameIndex = frameIndex;
    _nextFrameIndex = _durationTween;
}

int ProcessBase::getCurrentFrameIndex()
{
    catchUpClock();
    _curFrameIndex = truncateToInt(double(_currentPercent) * (double(_rawDuration) - 1));
    return _curFrameIndex;
}

float ProcessBase::percentOfFrame(int frameIndex, int frames)
{
    if (frames <= 1) return 0.0f;
    return static_cast<float>(frameIndex) / static_cast<float>(frames - 1);
}

} // namespace vexelstudio
