#pragma once

#include "vexel/editor-support/vexelstudio/VXLayoutReader.h"

namespace vexelstudio {

// Fills a page view as a panel: the layout reader's keys only, no page-view key of any form. The
// UI file readers add its children as pages.
class PageViewReader : public LayoutReader {
public:
    static PageViewReader* getInstance();
    static vexel::Ref* createInstance();

    vexel::Node* createNodeFromOptions(const flatbuffers::Table* options) override;

private:
    PageViewReader() = default;
};

} // namespace vexelstudio
