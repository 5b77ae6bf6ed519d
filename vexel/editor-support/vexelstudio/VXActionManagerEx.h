#pragma once

#include <string>
#include <unordered_map>

#include <rapidjson/document.h>

#include "vexel/core/VXRef.h"
#include "vexel/core/VXVector.h"
#include "vexel/editor-support/vexelstudio/VXActionObject.h"

namespace vexel {
class CallFunc;
}

namespace vexelstudio {

class BinaryTreeNode;
class BinaryTreeReader;

// The UI actions of every UI file read, by file: the file name without its directory is the key,
// so ui/main.json and main.json share one list. Reading a file again replaces its list.
class ActionManagerEx : public vexel::Ref {
public:
    static ActionManagerEx* getInstance();
    // Stops every action and forgets the manager.
    static void destroyInstance();
    ~ActionManagerEx() override;

    void initWithDictionary(const std::string& jsonName, const rapidjson::Value& animation, vexel::Ref* root);
    void initWithBinary(const std::string& jsonName, vexel::Ref* root, const BinaryTreeReader& reader,
                        const BinaryTreeNode* animationNode);

    // The first action of the file with the name, or null.
    ActionObject* getActionByName(const std::string& jsonName, const std::string& actionName) const;
    ActionObject* playActionByName(const std::string& jsonName, const std::string& actionName);
    ActionObject* playActionByName(const std::string& jsonName, const std::string& actionName, vexel::CallFunc* callback);
    ActionObject* stopActionByName(const std::string& jsonName, const std::string& actionName);
    // Stops every action of every file and forgets them.
    void releaseActions();

private:
    ActionManagerEx();
    static std::string fileKey(const std::string& jsonName);

    std::unordered_map<std::string, vexel::Vector<ActionObject*>> _actions;
};

} // namespace vexelstudio
