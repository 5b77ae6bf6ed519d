#include "vexel/editor-support/vexelstudio/VXNodeReaders.h"

#include <tinyxml2.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

#include "vexel/core/VXObjectFactory.h"
#include "vexel/editor-support/vexelstudio/VXComExtensionData.h"
#include "vexel/editor-support/vexelstudio/VXReaderSupport.h"
#include "vexel/editor-support/vexelstudio/VXWidgetOptions.h"
#include "vexel/particles/VXParticleSystemQuad.h"
#include "vexel/platform/VXFileUtils.h"
#include "vexel/scene/VXNode.h"
#include "vexel/scene/VXSprite.h"
#include "vexel/scene/VXSpriteFrameCache.h"
#include "vexel/text/VXLabel.h"
#include "vexel/tilemap/VXTMXTiledMap.h"
#include "vexel/tilemap/VXTMXXMLParser.h"

namespace vexelstudio {
namespace {

constexpr uint32_t kFlippedMask = 0x1fffffff; // the low 29 bits of a gid; the rest are flip flags

#define VX_NODE_READER_SINGLETON(Reader)                                                                  \
    Reader* Reader::getInstance()                                                                         \
    {                                                                                                     \
        static Reader* instance = new (std::nothrow) Reader();                                            \
        return instance;                                                                                  \
    }                                                                                                     \
    vexel::Ref* Reader::createInstance() { return getInstance(); }                                        \
    const vexel::ObjectFactory::TInfo s_registration##Reader(#Reader, &Reader::createInstance);

const WidgetOptionsTable* nodeOptionsOf(const flatbuffers::Table* options)
{
    return reinterpret_cast<const WidgetOptionsTable*>(options);
}

// "FileData" (path, plist and, when readsType, the resource type) and "BlendFunc" of an element.
struct FileAndBlend {
    OptionsFileEntry file;
    BlendPair blend{1, 771};
};

FileAndBlend readFileAndBlend(const tinyxml2::XMLElement* element, flatbuffers::FlatBufferBuilder& builder, bool readsType)
{
    FileAndBlend read;
    forEachXmlChild(element, [&](const std::string& name, const tinyxml2::XMLElement* child) {
        if (name == "FileData") {
            read.file = readOptionsFileEntry(child, builder, readsType, readsType);
        } else if (name == "BlendFunc") {
            int src = 1, dst = 771;
            forEachXmlAttribute(child, [&](const std::string& key, const char* value) {
                if (key == "Src") src = xmlInt(value);
                else if (key == "Dst") dst = xmlInt(value);
            });
            read.blend = BlendPair(src, dst);
        }
    });
    return read;
}

// A tile map whose visible layers all use tiles of a tileset, or the name of the first layer that
// does not (the empty text for a map without layers).
bool mapLayersValid(vexel::TMXMapInfo* info, std::string* invalidLayer)
{
    vexel::Vector<vexel::TMXLayerInfo*>& layers = info->getLayers();
    if (layers.empty()) {
        invalidLayer->clear();
        return false;
    }
    vexel::Vector<vexel::TMXTilesetInfo*>& tilesets = info->getTilesets();
    for (vexel::TMXLayerInfo* layer : layers) {
        if (!layer->_visible) continue;
        bool valid = false;
        const size_t cells = layer->_tiles ? layer->getCellCount() : 0;
        for (size_t i = 0; i < cells && !valid && !tilesets.empty(); ++i) {
            const uint32_t gid = layer->_tiles[i] & kFlippedMask;
            if (gid == 0) continue;
            for (ssize_t t = tilesets.size() - 1; t >= 0; --t)
                if (gid >= tilesets.at(t)->_firstGid) {
                    valid = true;
                    break;
                }
        }
        if (!valid) {
            *invalidLayer = layer->_name;
            return false;
        }
    }
    return true;
}

} // namespace

VX_NODE_READER_SINGLETON(NodeReader)
VX_NODE_READER_SINGLETON(SingleNodeReader)
VX_NODE_READER_SINGLETON(SpriteReader)
VX_NODE_READER_SINGLETON(ParticleReader)
VX_NODE_READER_SINGLETON(GameMapReader)

flatbuffers::Offset<flatbuffers::Table> NodeReader::buildOptionsFromXml(const tinyxml2::XMLElement* element,
                                                                        flatbuffers::FlatBufferBuilder* builder)
{
    return WidgetReader::buildNodeOptionsFromXml(element, builder, false);
}

void NodeReader::applyOptions(vexel::Node* node, const flatbuffers::Table* options)
{
    if (!node || !options) return;
    const WidgetOptionsTable* o = nodeOptionsOf(options);
    node->setName(optionsText(o->name()));
    const OptionsVec2* position = o->position();
    node->setPosition(position ? vexel::Vec2(position->x(), position->y()) : vexel::Vec2(0, 0));
    const OptionsVec2* scale = o->scale();
    const vexel::Vec2 scales = scale ? vexel::Vec2(scale->x(), scale->y()) : vexel::Vec2(1, 1);
    if (scales.x != 1) node->setScaleX(scales.x);
    if (scales.y != 1) node->setScaleY(scales.y);
    const OptionsVec2* skew = o->rotationSkew();
    if (skew && skew->x() != 0) node->setRotationSkewX(skew->x());
    if (skew && skew->y() != 0) node->setRotationSkewY(skew->y());
    const OptionsVec2* anchor = o->anchorPoint();
    const vexel::Vec2 anchorPoint = anchor ? vexel::Vec2(anchor->x(), anchor->y()) : vexel::Vec2(0, 0);
    if (anchorPoint != vexel::Vec2(0.5f, 0.5f)) node->setAnchorPoint(anchorPoint);
    if (o->zOrder() != 0) node->setLocalZOrder(o->zOrder());
    if (!o->visible()) node->setVisible(false);
    node->setContentSize(optionsSize(o->size()));
    if (o->alpha() != 255) node->setOpacity(o->alpha());
    const OptionsColor* color = o->color();
    node->setColor(color ? vexel::Color3B(color->r(), color->g(), color->b()) : vexel::Color3B(255, 255, 255));
    node->setTag(o->tag());
    if (ComExtensionData* extension = ComExtensionData::create()) {
        extension->setCustomProperty(optionsText(o->customProperty()));
        extension->setActionTag(o->actionTag());
        if (node->getComponent(ComExtensionData::kComponentName)) node->removeComponent(ComExtensionData::kComponentName);
        node->addComponent(extension);
    }
    node->setCascadeColorEnabled(true);
    node->setCascadeOpacityEnabled(true);
    WidgetReader::applyLayoutComponentOptions(node, o->layoutComponent());
}

vexel::Node* NodeReader::createNodeFromOptions(const flatbuffers::Table* options)
{
    vexel::Node* node = vexel::Node::create();
    applyOptions(node, options);
    return node;
}

flatbuffers::Offset<flatbuffers::Table> SingleNodeReader::buildOptionsFromXml(const tinyxml2::XMLElement* element,
                                                                              flatbuffers::FlatBufferBuilder* builder)
{
    const auto node = NodeReader::getInstance()->buildOptionsFromXml(element, builder);
    const auto table = CreateSingleNodeReaderTable(*builder, flatbuffers::Offset<WidgetOptionsTable>(node.o));
    return flatbuffers::Offset<flatbuffers::Table>(table.o);
}

void SingleNodeReader::applyOptions(vexel::Node* node, const flatbuffers::Table* options)
{
    const auto* o = reinterpret_cast<const SingleNodeReaderTable*>(options);
    if (o) NodeReader::getInstance()->applyOptions(node, reinterpret_cast<const flatbuffers::Table*>(o->nodeOptions()));
}

vexel::Node* SingleNodeReader::createNodeFromOptions(const flatbuffers::Table* options)
{
    vexel::Node* node = vexel::Node::create();
    applyOptions(node, options);
    return node;
}

flatbuffers::Offset<flatbuffers::Table> SpriteReader::buildOptionsFromXml(const tinyxml2::XMLElement* element,
                                                                          flatbuffers::FlatBufferBuilder* builder)
{
    const auto node = NodeReader::getInstance()->buildOptionsFromXml(element, builder);
    const FileAndBlend read = readFileAndBlend(element, *builder, true);
    const auto file = buildOptionsFileData(*builder, read.file);
    const auto table = CreateSpriteReaderTable(*builder, flatbuffers::Offset<WidgetOptionsTable>(node.o), file, &read.blend);
    return flatbuffers::Offset<flatbuffers::Table>(table.o);
}

void SpriteReader::applyOptions(vexel::Node* node, const flatbuffers::Table* options)
{
    auto* sprite = dynamic_cast<vexel::Sprite*>(node);
    const auto* o = reinterpret_cast<const SpriteReaderTable*>(options);
    if (!sprite || !o) return;
    const WidgetOptionsTable* nodeOptions = o->nodeOptions();
    NodeReader::getInstance()->applyOptions(sprite, reinterpret_cast<const flatbuffers::Table*>(nodeOptions));
    std::string path;
    int resourceType = 0;
    if (findOptionsFile(o->fileReference(), &path, &resourceType)) {
        if (resourceType == 0) sprite->setTexture(path);
        else sprite->setSpriteFrame(vexel::SpriteFrameCache::getInstance()->getSpriteFrameByName(path));
    }
    if (const BlendPair* blend = o->blend())
        sprite->setBlendFunc(vexel::BlendFunc{static_cast<uint32_t>(blend->src()), static_cast<uint32_t>(blend->dst())});
    if (!nodeOptions) return;
    if (nodeOptions->alpha() != 255) sprite->setOpacity(nodeOptions->alpha());
    if (const OptionsColor* color = nodeOptions->color())
        if (color->r() != 255 || color->g() != 255 || color->b() != 255)
            sprite->setColor(vexel::Color3B(color->r(), color->g(), color->b()));
    if (nodeOptions->flipX()) sprite->setFlippedX(true);
    if (nodeOptions->flipY()) sprite->setFlippedY(true);
}

vexel::Node* SpriteReader::createNodeFromOptions(const flatbuffers::Table* options)
{
    vexel::Sprite* sprite = vexel::Sprite::create();
    applyOptions(sprite, options);
    return sprite;
}

flatbuffers::Offset<flatbuffers::Table> ParticleReader::buildOptionsFromXml(const tinyxml2::XMLElement* element,
                                                                            flatbuffers::FlatBufferBuilder* builder)
{
    const auto node = NodeReader::getInstance()->buildOptionsFromXml(element, builder);
    FileAndBlend read = readFileAndBlend(element, *builder, false);
    read.file.resourceType = 0;
    const auto file = buildOptionsFileData(*builder, read.file);
    const auto table = CreateParticleReaderTable(*builder, flatbuffers::Offset<WidgetOptionsTable>(node.o), file, &read.blend);
    return flatbuffers::Offset<flatbuffers::Table>(table.o);
}

void ParticleReader::applyOptions(vexel::Node* node, const flatbuffers::Table* options)
{
    const auto* o = reinterpret_cast<const ParticleReaderTable*>(options);
    if (!node || !o) return;
    auto* particles = dynamic_cast<vexel::ParticleSystemQuad*>(node);
    if (particles && o->blend())
        particles->setBlendFunc(vexel::BlendFunc{static_cast<uint32_t>(o->blend()->src()), static_cast<uint32_t>(o->blend()->dst())});
    NodeReader::getInstance()->applyOptions(node, reinterpret_cast<const flatbuffers::Table*>(o->nodeOptions()));
}

vexel::Node* ParticleReader::createNodeFromOptions(const flatbuffers::Table* options)
{
    const auto* o = reinterpret_cast<const ParticleReaderTable*>(options);
    std::string path;
    int resourceType = 0;
    if (o && findOptionsFile(o->fileReference(), &path, &resourceType) && resourceType == 0) {
        vexel::ParticleSystemQuad* particles = vexel::ParticleSystemQuad::create(path);
        if (particles) {
            applyOptions(particles, options);
            particles->setPositionType(vexel::ParticleSystem::PositionType::GROUPED);
        }
        return particles;
    }
    vexel::Node* node = vexel::Node::create();
    applyOptions(node, options);
    return node;
}

flatbuffers::Offset<flatbuffers::Table> GameMapReader::buildOptionsFromXml(const tinyxml2::XMLElement* element,
                                                                           flatbuffers::FlatBufferBuilder* builder)
{
    const auto node = NodeReader::getInstance()->buildOptionsFromXml(element, builder);
    FileAndBlend read = readFileAndBlend(element, *builder, false);
    read.file.resourceType = 0;
    const auto file = buildOptionsFileData(*builder, read.file);
    const auto table = CreateGameMapReaderTable(*builder, flatbuffers::Offset<WidgetOptionsTable>(node.o), file);
    return flatbuffers::Offset<flatbuffers::Table>(table.o);
}

void GameMapReader::applyOptions(vexel::Node* node, const flatbuffers::Table* options)
{
    const auto* o = reinterpret_cast<const GameMapReaderTable*>(options);
    if (o) NodeReader::getInstance()->applyOptions(node, reinterpret_cast<const flatbuffers::Table*>(o->nodeOptions()));
}

vexel::Node* GameMapReader::createNodeFromOptions(const flatbuffers::Table* options)
{
    const auto* o = reinterpret_cast<const GameMapReaderTable*>(options);
    std::string path;
    int resourceType = 0;
    if (!o || !findOptionsFile(o->fileReference(), &path, &resourceType) || resourceType != 0) {
        vexel::Node* node = vexel::Node::create();
        applyOptions(node, options);
        return node;
    }
    vexel::TMXMapInfo* info = vexel::TMXMapInfo::create(path);
    std::string invalidLayer;
    if (info && mapLayersValid(info, &invalidLayer)) {
        vexel::TMXTiledMap* map = vexel::TMXTiledMap::create(path);
        if (map) {
            // The file's size wins over the options' size.
            const vexel::Size fileSize = map->getContentSize();
            applyOptions(map, options);
            map->setContentSize(fileSize);
        }
        return map;
    }
    vexel::Node* node = vexel::Node::create();
    applyOptions(node, options);
    node->setScale(1);
    if (vexel::Label* label = vexel::Label::create()) {
        char text[512];
        std::snprintf(text, sizeof(text), kTMXLayerErrorFormat, invalidLayer.c_str());
        label->setString(text);
        node->addChild(label);
    }
    return node;
}

} // namespace vexelstudio
