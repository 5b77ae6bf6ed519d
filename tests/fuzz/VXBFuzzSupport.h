#pragma once

#include "vexel/core/VXAutoreleasePool.h"
#include "vexel/editor-support/vexelbuilder/VXBAnimationManager.h"
#include "vexel/editor-support/vexelbuilder/VXBReader.h"
#include "vexel/scene/VXNode.h"

namespace vexel_fuzz {

// Plays a little of every sequence of the graph the reader built (root may be null), then lets go of
// the graph, the reader and what the reading autoreleased.
inline void playAndRelease(vexelbuilder::VXBReader* reader, vexel::Node* root)
{
    if (root) {
        vexelbuilder::VXBAnimationManager* manager = reader->getAnimationManager();
        for (vexelbuilder::VXBSequence* sequence : manager->getSequences())
            manager->runAnimationsForSequenceIdTweenDuration(sequence->getSequenceId(), 0.25f);
        root->retain();
        root->release();
    }
    reader->release();
    vexel::PoolManager::getInstance()->getCurrentPool()->clear();
}

} // namespace vexel_fuzz
