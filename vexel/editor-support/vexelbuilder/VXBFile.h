#pragma once

#include "vexel/scene/VXNode.h"

namespace vexelbuilder {

// The placeholder of a nested document: its file node is the nested document's root, which takes
// the placeholder's place once the record is read.
class VXBFile : public vexel::Node {
public:
    static VXBFile* create();
    ~VXBFile() override;

    vexel::Node* getFileNode() const { return _fileNode; }
    void setFileNode(vexel::Node* node);

private:
    vexel::Node* _fileNode = nullptr;
};

} // namespace vexelbuilder
