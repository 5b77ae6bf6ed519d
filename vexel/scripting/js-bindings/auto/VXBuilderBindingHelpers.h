#pragma once

// The makers of the scene-builder reader's script constructor: a new reader (not autoreleased; the
// constructor autoreleases it) for each form of arguments.

#include <new>

#include "vexel/editor-support/vexelbuilder/VXBReader.h"
#include "vexel/editor-support/vexelbuilder/VXNodeLoaderLibrary.h"

// No arguments: a reader of the shared loader library.
inline vexelbuilder::VXBReader* newScriptReader()
{
    return new (std::nothrow) vexelbuilder::VXBReader();
}

// A reader that takes the given reader's library, resolvers, listener and root path; null gives a
// reader of the shared library.
inline vexelbuilder::VXBReader* newScriptReaderFrom(vexelbuilder::VXBReader* parent)
{
    return parent ? new (std::nothrow) vexelbuilder::VXBReader(parent) : newScriptReader();
}

// A reader cannot read without a loader library: null stands for the shared one.
inline vexelbuilder::VXBReader* newScriptReaderWith(vexelbuilder::NodeLoaderLibrary* library,
                                                    vexelbuilder::VXBMemberVariableAssigner* assigner,
                                                    vexelbuilder::VXBSelectorResolver* resolver = nullptr,
                                                    vexelbuilder::NodeLoaderListener* listener = nullptr)
{
    if (!library) library = vexelbuilder::NodeLoaderLibrary::getInstance();
    return new (std::nothrow) vexelbuilder::VXBReader(library, assigner, resolver, listener);
}
