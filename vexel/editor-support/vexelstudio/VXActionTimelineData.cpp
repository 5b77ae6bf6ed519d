#include "vexel/editor-support/vexelstudio/VXActionTimelineData.h"

#include <new>

namespace vexelstudio {
namespace timeline {

ActionTimelineData* ActionTimelineData::create(int actionTag)
{
    return vexel::createAutoreleased(new (std::nothrow) ActionTimelineData(), [actionTag](ActionTimelineData* data) {
        data->setActionTag(actionTag);
        return true;
    });
}

} // namespace timeline
} // namespace vexelstudio
