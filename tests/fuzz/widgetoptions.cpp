// Editor XML elements turned into widget option tables: the table built from any element verifies
// and reads back.
#include <cstddef>
#include <cstdint>

#include <flatbuffers/flatbuffers.h>
#include <tinyxml2.h>

#include "vexel/editor-support/vexelstudio/VXWidgetOptions.h"
#include "vexel/editor-support/vexelstudio/VXWidgetReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    tinyxml2::XMLDocument document;
    if (document.Parse(reinterpret_cast<const char*>(data), size) != tinyxml2::XML_SUCCESS) return 0;
    flatbuffers::FlatBufferBuilder builder;
    builder.Finish(vexelstudio::WidgetReader::getInstance()->buildOptionsFromXml(document.RootElement(), &builder));
    flatbuffers::Verifier verifier(builder.GetBufferPointer(), builder.GetSize());
    if (!verifier.VerifyBuffer<vexelstudio::WidgetOptionsTable>(nullptr)) __builtin_trap();
    const auto* options = flatbuffers::GetRoot<vexelstudio::WidgetOptionsTable>(builder.GetBufferPointer());
    volatile size_t sink = options->name()->size() + options->customProperty()->size() +
        options->layoutComponent()->horizontalEdge()->size();
    (void)sink;
    return 0;
}
