#include "vexel/editor-support/vexelstudio/VXComRender.h"

#include <algorithm>
#include <new>

#include "vexel/core/VXLog.h"
#include "vexel/core/VXObjectFactory.h"
#include "vexel/editor-support/vexelstudio/VXArmature.h"
#include "vexel/editor-support/vexelstudio/VXArmatureAnimation.h"
#include "vexel/editor-support/vexelstudio/VXArmatureDataManager.h"
#include "vexel/editor-support/vexelstudio/VXBinaryTreeReader.h"
#include "vexel/editor-support/vexelstudio/VXComponentRecord.h"
#include "vexel/editor-support/vexelstudio/VXGUIReader.h"
#include "vexel/editor-support/vexelstudio/VXJsonFieldReader.h"
#include "vexel/editor-support/vexelstudio/VXWidgetReader.h"
#include "vexel/particles/VXParticleSystemQuad.h"
#include "vexel/platform/VXFileUtils.h"
#include "vexel/scene/VXSprite.h"
#include "vexel/scene/VXSpriteFrameCache.h"
#include "vexel/tilemap/VXTMXTiledMap.h"
#include "vexel/ui/VXWidget.h"

using vexel::Node;

namespace vexelstudio {

const char* const ComRender::kComponentName = "VXComRender";

namespace {

vexel::Ref* createComRender() { return ComRender::create(); }
const vexel::ObjectFactory::TInfo s_comRenderRegistration("ComRender", &createComRender);

bool contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

// A file that a component record names, resolved through the search paths; records name no file
// outside the game's folders. Empty for none.
std::string recordFile(const char* name)
{
    if (!name) return std::string();
    const std::string confined = WidgetReader::confinedName(name);
    return confined.empty() ? std::string() : vexel::FileUtils::getInstance()->fullPathForFilename(confined);
}

// The fields of a render record, from either form.
struct RenderRecord {
    const char* className = nullptr;
    const char* name = nullptr;
    bool hasFileData = false;
    const char* path = nullptr;
    const char* plist = nullptr;
    int resourceType = -1;
    const char* actionName = nullptr;
};

RenderRecord readRenderRecord(const ComponentRecord& record)
{
    RenderRecord fields;
    if (record.isJson()) {
        const JsonFieldReader& j = *JsonFieldReader::getInstance();
        const rapidjson::Value& value = *record.json;
        fields.className = j.getStringValue(value, "classname", nullptr);
        fields.name = j.getStringValue(value, "name", nullptr);
        const rapidjson::Value& file = j.getSubDictionary(value, "fileData");
        fields.hasFileData = !file.IsNull();
        fields.path = j.getStringValue(file, "path", nullptr);
        fields.plist = j.getStringValue(file, "plistFile", nullptr);
        fields.resourceType = j.getIntValue(file, "resourceType", -1);
        fields.actionName = j.getStringValue(value, "selectedactionname", nullptr);
        return fields;
    }
    fields.className = record.text(1);
    fields.name = record.text(2);
    const BinaryTreeNode* file = record.child(4);
    fields.hasFileData = file != nullptr;
    fields.path = record.textOf(file, 0);
    fields.plist = record.textOf(file, 1);
    if (const char* type = record.textOf(file, 2)) fields.resourceType = std::atoi(type);
    fields.actionName = record.text(6);
    return fields;
}

// The name of the first armature of an export, or the empty text; the export is read only for it.
std::string firstArmatureName(const std::string& filePath, const std::string& extension)
{
    vexel::FileUtils* files = vexel::FileUtils::getInstance();
    if (extension == ".json" || extension == ".exportjson") {
        rapidjson::Document document;
        if (!parseJsonDocument(document, files->getStringFromFile(filePath))) {
            vexel::log("read json file[%s] error!\n", filePath.c_str());
            return std::string();
        }
        const JsonFieldReader& j = *JsonFieldReader::getInstance();
        const char* name = j.getStringValue(j.getArrayItem(document, "armature_data", 0), "name", nullptr);
        return name ? name : std::string();
    }
    if (extension != ".vsb") return std::string();
    const vexel::Data data = files->getDataFromFile(files->fullPathForFilename(filePath));
    BinaryTreeReader tree;
    if (data.getSize() == 0 || !tree.readBuffer(data.getBytes(), static_cast<size_t>(data.getSize()))) return std::string();
    const BinaryTreeNode* root = tree.getRootNode();
    if (!root || root->getType(tree) != BinaryTreeNode::OBJECT || root->getChildNum(tree) == 0) return std::string();
    std::string name;
    const BinaryTreeNode* children = root->getChildArray(tree);
    for (int i = 0; i < root->getChildNum(tree); ++i) {
        if (std::string(children[i].getName(tree)) != "armature_data" || children[i].getChildNum(tree) == 0) continue;
        const BinaryTreeNode& first = children[i].getChildArray(tree)[0];
        const BinaryTreeNode* keys = first.getChildArray(tree);
        for (int k = 0; k < first.getChildNum(tree); ++k)
            if (std::string(keys[k].getName(tree)) == "name" && keys[k].getValue(tree)[0] != '\0') name = keys[k].getValue(tree);
    }
    return name;
}

// The armature of the first name an export holds, its file registered, playing the record's action.
Node* armatureFrom(const std::string& filePath, const std::string& extension, const char* actionName)
{
    const std::string name = firstArmatureName(filePath, extension);
    ArmatureDataManager* registry = ArmatureDataManager::getInstance();
    if (name.empty() || !registry) return nullptr;
    registry->addArmatureFileInfo(filePath);
    Armature* armature = Armature::create(name);
    if (armature && actionName && actionName[0] != '\0' && armature->getAnimation())
        armature->getAnimation()->play(actionName, -1, -1);
    return armature;
}

// The node a record names, or null when it names nothing that loads.
Node* renderNodeFrom(const RenderRecord& fields)
{
    const std::string kind = fields.className;
    const std::string filePath = recordFile(fields.path);
    const std::string plistPath = recordFile(fields.plist);

    if (fields.resourceType == 1) {
        const size_t plist = plistPath.find(".plist");
        if (kind != "VXSprite" || plist == std::string::npos) return nullptr;
        const std::string pngPath = plistPath.substr(0, plist) + ".png";
        vexel::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(plistPath, pngPath);
        // A sheet's frames are named as the editor named them, not by full paths.
        if (Node* sprite = vexel::Sprite::createWithSpriteFrameName(filePath)) return sprite;
        return fields.path ? vexel::Sprite::createWithSpriteFrameName(fields.path) : nullptr;
    }
    if (fields.resourceType != 0 || filePath.empty()) return nullptr;

    const std::string extension = vexel::FileUtils::getInstance()->getFileExtension(filePath);
    if (kind == "VXSprite") {
        if (contains(filePath, ".png") || contains(filePath, ".pvr.vxz")) return vexel::Sprite::create(filePath);
    } else if (kind == "VXTMXTiledMap") {
        if (contains(filePath, ".tmx")) return vexel::TMXTiledMap::create(filePath);
    } else if (kind == "VXParticleSystemQuad") {
        if (!contains(filePath, ".plist")) return nullptr;
        vexel::ParticleSystemQuad* particles = vexel::ParticleSystemQuad::create(filePath);
        if (particles) particles->setPosition(vexel::Vec2(0, 0));
        return particles;
    } else if (kind == "VXArmature") {
        return armatureFrom(filePath, extension, fields.actionName);
    } else if (kind == "GUIComponent") {
        if (extension == ".json" || extension == ".exportjson")
            return GUIReader::getInstance()->createWidgetFromJsonFile(filePath);
        if (extension == ".vsb") return GUIReader::getInstance()->createWidgetFromBinaryFile(filePath);
    }
    return nullptr;
}

} // namespace

ComRender::ComRender() { setName(kComponentName); }

ComRender::~ComRender() { VX_SAFE_RELEASE(_node); }

ComRender* ComRender::create()
{
    return vexel::createAutoreleased(new (std::nothrow) ComRender(), [](ComRender* c) { return c->init(); });
}

ComRender* ComRender::create(Node* node, const std::string& name)
{
    return vexel::createAutoreleased(new (std::nothrow) ComRender(), [node, &name](ComRender* c) {
        c->setNode(node);
        c->setName(name);
        return c->init();
    });
}

void ComRender::setNode(Node* node)
{
    VX_SAFE_RETAIN(node);
    VX_SAFE_RELEASE(_node);
    _node = node;
}

void ComRender::attach()
{
    Node* owner = getOwner();
    if (owner && _node && !_node->getParent()) owner->addChild(_node, _node->getLocalZOrder(), _node->getName());
}

void ComRender::detach()
{
    Node* owner = getOwner();
    if (owner && _node && _node->getParent()) owner->removeChild(_node, true);
}

void ComRender::onEnter() { attach(); }
void ComRender::onAdd() { attach(); }
void ComRender::onExit() { detach(); }
void ComRender::onRemove() { detach(); }

bool ComRender::serialize(void* data)
{
    const auto* record = static_cast<const ComponentRecord*>(data);
    if (!record || record->isEmpty()) return false;
    const RenderRecord fields = readRenderRecord(*record);
    if (!fields.className || !fields.hasFileData || (!fields.path && !fields.plist)) return false;
    setName(fields.name ? fields.name : fields.className);
    Node* node = renderNodeFrom(fields);
    if (!node) return false;
    setNode(node);
    return true;
}

} // namespace vexelstudio
