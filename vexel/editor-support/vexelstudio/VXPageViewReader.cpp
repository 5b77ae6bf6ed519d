#include "vexel/editor-support/vexelstudio/VXPageViewReader.h"

#include <new>

#include "vexel/core/VXObjectFactory.h"
#include "vexel/ui/VXPageView.h"

namespace vexelstudio {
namespace {

const vexel::ObjectFactory::TInfo s_pageViewReaderRegistration("PageViewReader", &PageViewReader::createInstance);

} // namespace

PageViewReader* PageViewReader::getInstance()
{
    static PageViewReader* instance = nullptr;
    if (!instance) instance = new (std::nothrow) PageViewReader();
    return instance;
}

vexel::Ref* PageViewReader::createInstance() { return getInstance(); }

vexel::Node* PageViewReader::createNodeFromOptions(const flatbuffers::Table* options)
{
    vexel::ui::PageView* pages = vexel::ui::PageView::create();
    if (pages) applyOptions(pages, options);
    return pages;
}

} // namespace vexelstudio
