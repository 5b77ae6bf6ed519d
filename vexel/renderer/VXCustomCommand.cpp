#include "vexel/renderer/VXCustomCommand.h"

namespace vexel {

CustomCommand::CustomCommand() { _type = Type::CUSTOM_COMMAND; }

void CustomCommand::init(float globalOrder) { _globalOrder = globalOrder; }

void CustomCommand::execute()
{
    if (func) func();
}

} // namespace vexel
