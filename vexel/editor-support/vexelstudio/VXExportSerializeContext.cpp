#include "vexel/editor-support/vexelstudio/VXExportSerializeContext.h"

#include <new>

namespace vexelstudio {

ExportSerializeContext* ExportSerializeContext::getInstance()
{
    static ExportSerializeContext* instance = new (std::nothrow) ExportSerializeContext();
    return instance;
}

} // namespace vexelstudio
