// Component records of the editor's scene format. The first byte chooses the form (bit 0: the
// older binary form, else JSON) and the component (the next two bits: render, audio, attribute);
// the rest is the record. Files that records name are looked for in an empty folder only.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include <rapidjson/document.h>

#include "tests/fuzz/FuzzFiles.h"
#include "vexel/core/VXAutoreleasePool.h"
#include "vexel/editor-support/vexelstudio/VXBinaryTreeReader.h"
#include "vexel/editor-support/vexelstudio/VXComAttribute.h"
#include "vexel/editor-support/vexelstudio/VXComAudio.h"
#include "vexel/editor-support/vexelstudio/VXComRender.h"
#include "vexel/editor-support/vexelstudio/VXComponentRecord.h"
#include "vexel/editor-support/vexelstudio/VXJsonFieldReader.h"
#include "vexel/platform/VXFileUtils.h"
#include "vexel/scene/VXComponent.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    const std::string empty = vexel_fuzz::writeInputFile(nullptr, 0, "placeholder");
    vexel::FileUtils::getInstance()->setSearchPaths({empty.substr(0, empty.find_last_of('/') + 1)});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0) return 0;
    const bool binary = data[0] & 1;
    const int kind = (data[0] >> 1) % 3;
    vexel::Component* component = nullptr;
    if (kind == 0) component = vexelstudio::ComRender::create();
    else if (kind == 1) component = vexelstudio::ComAudio::create();
    else component = vexelstudio::ComAttribute::create();

    vexelstudio::ComponentRecord record;
    rapidjson::Document document;
    vexelstudio::BinaryTreeReader tree;
    if (binary) {
        if (!tree.readBuffer(data + 1, size - 1)) return 0;
        record.node = tree.getRootNode();
        record.reader = &tree;
    } else {
        vexelstudio::parseJsonDocument(document, std::string(reinterpret_cast<const char*>(data + 1), size - 1));
        record.json = &document;
    }
    component->serialize(&record);
    vexel::PoolManager::getInstance()->getCurrentPool()->clear();
    return 0;
}
