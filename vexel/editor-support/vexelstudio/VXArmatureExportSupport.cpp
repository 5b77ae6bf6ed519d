#include "vexel/editor-support/vexelstudio/VXArmatureExportSupport.h"

#include "vexel/editor-support/vexelstudio/VXReaderSupport.h"

namespace vexelstudio {
namespace export_support {
namespace {

constexpr double kPi = 3.14159265358979323846;

void unwrapPair(float& earlier, float later)
{
    const double difference = double(later) - double(earlier);
    if (difference < -kPi || difference > kPi)
        earlier = static_cast<float>(double(earlier) + (difference < 0 ? -2 * kPi : 2 * kPi));
}

} // namespace

void unwrapRotations(MovementBoneData& track)
{
    for (ssize_t j = track.frameList.size() - 1; j > 0; --j) {
        FrameData* later = track.frameList.at(j);
        FrameData* earlier = track.frameList.at(j - 1);
        unwrapPair(earlier->skewX, later->skewX);
        unwrapPair(earlier->skewY, later->skewY);
    }
}

void appendClosingFrame(MovementBoneData& track)
{
    FrameData* last = track.frameList.back();
    if (!last) return;
    NewRecord<FrameData> closing;
    if (!closing) return;
    closing->copy(last);
    closing->frameIndex = frameCount(track.duration);
    track.addFrameData(closing.get());
}

std::string stemOf(const std::string& text)
{
    const size_t dot = text.find_last_of('.');
    return dot == std::string::npos ? text : text.substr(0, dot);
}

int frameCount(double value) { return truncateToInt(value); }

} // namespace export_support
} // namespace vexelstudio
