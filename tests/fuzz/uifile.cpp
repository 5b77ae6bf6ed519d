// Editor UI files: the first byte chooses the form (even: JSON, odd: the older binary form); the rest
// is the file. The widget tree is built, every UI action of the file is played for a few frames
// and updated to a few times, then everything is let go.
#include <cstddef>
#include <cstdint>
#include <string>

#include "tests/fuzz/FuzzFiles.h"
#include "tests/fuzz/FuzzSupport.h"
#include "vexel/core/VXAutoreleasePool.h"
#include "vexel/core/VXDirector.h"
#include "vexel/core/VXScheduler.h"
#include "vexel/editor-support/vexelstudio/VXActionManagerEx.h"
#include "vexel/editor-support/vexelstudio/VXGUIReader.h"
#include "vexel/ui/VXWidget.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    vexel_fuzz::warmFontLookup();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0) return 0;
    const bool binary = data[0] & 1;
    const std::string path = vexel_fuzz::writeInputFile(data + 1, size - 1, binary ? "ui.vsb" : "ui.json");
    vexelstudio::GUIReader* reader = vexelstudio::GUIReader::getInstance();
    vexel::ui::Widget* root = binary ? reader->createWidgetFromBinaryFile(path) : reader->createWidgetFromJsonFile(path);
    if (root) root->retain();

    vexelstudio::ActionManagerEx* actions = vexelstudio::ActionManagerEx::getInstance();
    for (const char* name : {"", "slide", "empty", "a"}) {
        if (vexelstudio::ActionObject* action = actions->playActionByName(path, name)) {
            action->updateToFrameByTime(0.5f);
            action->updateToFrameByTime(-1.0f);
        }
    }
    vexel::Scheduler* scheduler = vexel::Director::getInstance()->getScheduler();
    for (float dt : {0.0f, 0.25f, 1.0f, 100.0f}) scheduler->update(dt);

    if (root) root->release();
    vexelstudio::ActionManagerEx::destroyInstance();
    vexel::PoolManager::getInstance()->getCurrentPool()->clear();
    return 0;
}
