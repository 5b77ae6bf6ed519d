#include "vexel/editor-support/vexelbuilder/VXBFile.h"

#include <new>

namespace vexelbuilder {

VXBFile* VXBFile::create()
{
    auto* file = new (std::nothrow) VXBFile();
    if (file) file->autorelease();
    return file;
}

VXBFile::~VXBFile()
{
    if (_fileNode) _fileNode->release();
}

void VXBFile::setFileNode(vexel::Node* node)
{
    if (node) node->retain();
    if (_fileNode) _fileNode->release();
    _fileNode = node;
}

} // namespace vexelbuilder
