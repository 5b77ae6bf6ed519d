// Scene-builder documents: the whole node graph with its sequences, read and then played a little.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "tests/fuzz/FuzzSupport.h"
#include "vexel/core/VXAutoreleasePool.h"
#include "vexel/editor-support/vexelbuilder/VXBAnimationManager.h"
#include "vexel/editor-support/vexelbuilder/VXBReader.h"
#include "vexel/scene/VXNode.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    vexel_fuzz::warmFontLookup();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    auto bytes = std::make_shared<vexel::Data>();
    bytes->copy(data, static_cast<ssize_t>(size));
    auto* reader = new vexelbuilder::VXBReader();
    // A root path no file lives under: named images and nested documents are simply absent.
    reader->setVXBRootPath("/tmp/vexel-fuzz-vxbi/");
    if (vexel::Node* root = reader->readNodeGraphFromData(bytes, nullptr, vexel::Size(320, 240))) {
        vexelbuilder::VXBAnimationManager* manager = reader->getAnimationManager();
        for (vexelbuilder::VXBSequence* sequence : manager->getSequences())
            manager->runAnimationsForSequenceIdTweenDuration(sequence->getSequenceId(), 0.25f);
        root->retain();
        root->release();
    }
    reader->release();
    vexel::PoolManager::getInstance()->getCurrentPool()->clear();
    return 0;
}
