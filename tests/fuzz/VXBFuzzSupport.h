#pragma once

#include "vexel/core/VXAutoreleasePool.h"
#include "vexel/editor-support/vexelbuilder/VXBAnimationManager.h"
#include "vexel/editor-support/vexelbuilder/VXBReader.h"
#include "vexel/scene/VXNode.h"

namespace vexel_fuzz {

// Plays a little of every sequence of the graph the reader built (root may be null), then lets go of
// the graph, the reader and what the reading autoreleased. A script-controlled document's roots and
// their animation managers hold each other (a manager keeps its root among its outlets) until the
// script side, having read the outlets, lets go of each manager: done here as it does.
inline void playAndRelease(vexelbuilder::VXBReader* reader, vexel::Node* root)
{
    if (root) {
        vexelbuilder::VXBAnimationManager* manager = reader->getAnimationManager();
        for (vexelbuilder::VXBSequence* sequence : manager->getSequences())
            manager->runAnimationsForSequenceIdTweenDuration(sequence->getSequenceId(), 0.25f);
        for (vexel::Node* node : reader->getNodesWithAnimationManagers()) node->setUserObject(nullptr);
        root->retain();
        root->release();
    }
    reader->release();
    vexel::PoolManager::getInstance()->getCurrentPool()->clear();
}

} // namespace vexel_fuzz
