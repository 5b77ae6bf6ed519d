// Editor XML elements turned into widget and plain-node option tables: the first byte chooses the
// reader, the rest is the element. The table built from any element verifies, and applying it makes
// a node.
#include <cstddef>
#include <cstdint>

#include <flatbuffers/flatbuffers.h>
#include <tinyxml2.h>

#include "tests/fuzz/FuzzSupport.h"
#include "vexel/core/VXAutoreleasePool.h"
#include "vexel/editor-support/vexelstudio/VXButtonReader.h"
#include "vexel/editor-support/vexelstudio/VXCheckBoxReader.h"
#include "vexel/editor-support/vexelstudio/VXImageViewReader.h"
#include "vexel/editor-support/vexelstudio/VXLayoutReader.h"
#include "vexel/editor-support/vexelstudio/VXListViewReader.h"
#include "vexel/editor-support/vexelstudio/VXLoadingBarReader.h"
#include "vexel/editor-support/vexelstudio/VXNodeReaders.h"
#include "vexel/editor-support/vexelstudio/VXPageViewReader.h"
#include "vexel/editor-support/vexelstudio/VXScrollViewReader.h"
#include "vexel/editor-support/vexelstudio/VXSliderReader.h"
#include "vexel/editor-support/vexelstudio/VXTextAtlasReader.h"
#include "vexel/editor-support/vexelstudio/VXTextBMFontReader.h"
#include "vexel/editor-support/vexelstudio/VXTextFieldReader.h"
#include "vexel/editor-support/vexelstudio/VXTextReader.h"
#include "vexel/editor-support/vexelstudio/VXWidgetOptions.h"
#include "vexel/editor-support/vexelstudio/VXWidgetReader.h"
#include "vexel/scene/VXNode.h"

namespace {

using namespace vexelstudio;

struct ReaderKind {
    NodeReaderProtocol* (*reader)();
    bool (*verify)(flatbuffers::Verifier&);
    // Particle systems and tile maps made from an existing file that does not load give no node.
    bool mayMakeNothing = false;
};

template <typename Reader>
NodeReaderProtocol* readerOf()
{
    return Reader::getInstance();
}
template <typename Table>
bool verifies(flatbuffers::Verifier& verifier)
{
    return verifier.VerifyBuffer<Table>(nullptr);
}

const ReaderKind kReaders[] = {
    {&readerOf<WidgetReader>, &verifies<WidgetOptionsTable>},
    {&readerOf<ButtonReader>, &verifies<ButtonOptionsTable>},
    {&readerOf<CheckBoxReader>, &verifies<CheckBoxOptionsTable>},
    {&readerOf<SliderReader>, &verifies<SliderOptionsTable>},
    {&readerOf<ImageViewReader>, &verifies<ImageViewOptionsTable>},
    {&readerOf<LoadingBarReader>, &verifies<LoadingBarOptionsTable>},
    {&readerOf<TextReader>, &verifies<TextOptionsTable>},
    {&readerOf<TextAtlasReader>, &verifies<TextAtlasOptionsTable>},
    {&readerOf<TextBMFontReader>, &verifies<TextBMFontOptionsTable>},
    {&readerOf<LayoutReader>, &verifies<LayoutOptionsTable>},
    {&readerOf<ScrollViewReader>, &verifies<ScrollViewOptionsTable>},
    {&readerOf<ListViewReader>, &verifies<ListViewOptionsTable>},
    {&readerOf<PageViewReader>, &verifies<LayoutOptionsTable>},
    {&readerOf<TextFieldReader>, &verifies<TextFieldOptionsTable>},
    {&readerOf<NodeReader>, &verifies<WidgetOptionsTable>},
    {&readerOf<SingleNodeReader>, &verifies<SingleNodeReaderTable>},
    {&readerOf<SpriteReader>, &verifies<SpriteReaderTable>},
    {&readerOf<ParticleReader>, &verifies<ParticleReaderTable>, true},
    {&readerOf<GameMapReader>, &verifies<GameMapReaderTable>, true},
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    vexel_fuzz::warmFontLookup();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0) return 0;
    const ReaderKind& kind = kReaders[data[0] % (sizeof(kReaders) / sizeof(kReaders[0]))];
    tinyxml2::XMLDocument document;
    if (document.Parse(reinterpret_cast<const char*>(data + 1), size - 1) != tinyxml2::XML_SUCCESS) return 0;
    flatbuffers::FlatBufferBuilder builder;
    NodeReaderProtocol* reader = kind.reader();
    builder.Finish(reader->buildOptionsFromXml(document.RootElement(), &builder));
    flatbuffers::Verifier verifier(builder.GetBufferPointer(), builder.GetSize());
    if (!kind.verify(verifier)) __builtin_trap();
    vexel::Node* node = reader->createNodeFromOptions(flatbuffers::GetRoot<flatbuffers::Table>(builder.GetBufferPointer()));
    if (!node && !kind.mayMakeNothing) __builtin_trap();
    vexel::PoolManager::getInstance()->getCurrentPool()->clear();
    return 0;
}
