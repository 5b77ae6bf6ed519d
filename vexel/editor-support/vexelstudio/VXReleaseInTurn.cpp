#include "vexel/editor-support/vexelstudio/VXReleaseInTurn.h"

namespace vexelstudio {

void releaseInTurn(std::vector<vexel::Ref*>& held)
{
    static std::vector<vexel::Ref*>* releasing = nullptr;
    if (releasing) {
        releasing->insert(releasing->end(), held.begin(), held.end());
        held.clear();
        return;
    }
    std::vector<vexel::Ref*> own;
    own.swap(held);
    releasing = &own;
    while (!own.empty()) {
        vexel::Ref* each = own.back();
        own.pop_back();
        each->release();
    }
    releasing = nullptr;
}

} // namespace vexelstudio
