#include "vexel/editor-support/vexelstudio/VXArmatureDataManager.h"

#include <algorithm>
#include <new>

#include "vexel/editor-support/vexelstudio/VXDataReaderHelper.h"
#include "vexel/platform/VXFileUtils.h"
#include "vexel/scene/VXSpriteFrame.h"
#include "vexel/scene/VXSpriteFrameCache.h"

namespace vexelstudio {
namespace {

ArmatureDataManager* s_sharedManager = nullptr;
ArmatureSpriteFrameRegistry* s_sharedFrameRegistry = nullptr;

template <typename Record>
void removeIds(const std::vector<std::string>& ids, vexel::Map<std::string, Record*>& records)
{
    for (const std::string& id : ids) records.erase(id);
}

} // namespace

ArmatureDataManager* ArmatureDataManager::getInstance()
{
    if (s_sharedManager) return s_sharedManager;
    ArmatureDataManager* manager = new (std::nothrow) ArmatureDataManager();
    if (!manager || !manager->init()) {
        delete manager;
        return nullptr;
    }
    s_sharedManager = manager;
    return s_sharedManager;
}

void ArmatureDataManager::destroyInstance()
{
    ArmatureSpriteFrameRegistry::purge();
    // Joins the loader thread, which never takes the registry lock once it has stopped.
    DataReaderHelper::purge();
    ArmatureDataManager* manager = s_sharedManager;
    s_sharedManager = nullptr;
    VX_SAFE_RELEASE(manager);
}

ArmatureDataManager::~ArmatureDataManager()
{
    _armatureDatas.clear();
    _animationDatas.clear();
    _textureDatas.clear();
    _configFileRecords.clear();
}

bool ArmatureDataManager::init()
{
    std::lock_guard<std::recursive_mutex> hold(_lock);
    _armatureDatas.clear();
    _animationDatas.clear();
    _textureDatas.clear();
    return true;
}

ConfigFileRecord& ArmatureDataManager::recordOf(const std::string& configFilePath)
{
    return _configFileRecords[configFilePath];
}

const ConfigFileRecord* ArmatureDataManager::getConfigFileRecord(const std::string& configFilePath)
{
    std::lock_guard<std::recursive_mutex> hold(_lock);
    auto it = _configFileRecords.find(configFilePath);
    return it == _configFileRecords.end() ? nullptr : &it->second;
}

void ArmatureDataManager::addArmatureData(const std::string& id, ArmatureData* armatureData,
                                          const std::string& configFilePath)
{
    if (!armatureData) return;
    std::lock_guard<std::recursive_mutex> hold(_lock);
    recordOf(configFilePath).armatureIds.push_back(id);
    _armatureDatas.insert(id, armatureData);
}

ArmatureData* ArmatureDataManager::getArmatureData(const std::string& id)
{
    std::lock_guard<std::recursive_mutex> hold(_lock);
    return _armatureDatas.at(id);
}

void ArmatureDataManager::removeArmatureData(const std::string& id)
{
    std::lock_guard<std::recursive_mutex> hold(_lock);
    _armatureDatas.erase(id);
}

void ArmatureDataManager::addAnimationData(const std::string& id, AnimationData* animationData,
                                           const std::string& configFilePath)
{
    if (!animationData) return;
    std::lock_guard<std::recursive_mutex> hold(_lock);
    recordOf(configFilePath).animationIds.push_back(id);
    _animationDatas.insert(id, animationData);
}

AnimationData* ArmatureDataManager::getAnimationData(const std::string& id)
{
    std::lock_guard<std::recursive_mutex> hold(_lock);
    return _animationDatas.at(id);
}

void ArmatureDataManager::removeAnimationData(const std::string& id)
{
    std::lock_guard<std::recursive_mutex> hold(_lock);
    _animationDatas.erase(id);
}

void ArmatureDataManager::addTextureData(const std::string& id, TextureData* textureData,
                                         const std::string& configFilePath)
{
    if (!textureData) return;
    std::lock_guard<std::recursive_mutex> hold(_lock);
    recordOf(configFilePath).textureIds.push_back(id);
    _textureDatas.insert(id, textureData);
}

TextureData* ArmatureDataManager::getTextureData(const std::string& id)
{
    std::lock_guard<std::recursive_mutex> hold(_lock);
    return _textureDatas.at(id);
}

void ArmatureDataManager::removeTextureData(const std::string& id)
{
    std::lock_guard<std::recursive_mutex> hold(_lock);
    _textureDatas.erase(id);
}

void ArmatureDataManager::addArmatureFileInfo(const std::string& configFilePath)
{
    std::lock_guard<std::recursive_mutex> hold(_lock);
    recordOf(configFilePath);
    _autoLoadSpriteFile = true;
    if (DataReaderHelper::getInstance()) DataReaderHelper::loadFile(configFilePath);
}

void ArmatureDataManager::addArmatureFileInfo(const std::string& imagePath, const std::string& plistPath,
                                              const std::string& configFilePath)
{
    std::lock_guard<std::recursive_mutex> hold(_lock);
    recordOf(configFilePath);
    _autoLoadSpriteFile = false;
    if (DataReaderHelper::getInstance()) DataReaderHelper::loadFile(configFilePath);
    addSpriteFrameFromFile(plistPath, imagePath, configFilePath);
}

void ArmatureDataManager::addArmatureFileInfoAsync(const std::string& configFilePath, vexel::Ref* target,
                                                   vexel::ScheduleSelector callback)
{
    std::lock_guard<std::recursive_mutex> hold(_lock);
    recordOf(configFilePath);
    _autoLoadSpriteFile = true;
    if (DataReaderHelper* loader = DataReaderHelper::getInstance())
        loader->loadFileAsync("", "", configFilePath, target, callback);
}

void ArmatureDataManager::addArmatureFileInfoAsync(const std::string& imagePath, const std::string& plistPath,
                                                   const std::string& configFilePath, vexel::Ref* target,
                                                   vexel::ScheduleSelector callback)
{
    std::lock_guard<std::recursive_mutex> hold(_lock);
    recordOf(configFilePath);
    _autoLoadSpriteFile = false;
    if (DataReaderHelper* loader = DataReaderHelper::getInstance())
        loader->loadFileAsync(imagePath, plistPath, configFilePath, target, callback);
    addSpriteFrameFromFile(plistPath, imagePath, configFilePath);
}

void ArmatureDataManager::addSpriteFrameFromFile(const std::string& plistPath, const std::string& imagePath,
                                                 const std::string& configFilePath)
{
    {
        std::lock_guard<std::recursive_mutex> hold(_lock);
        recordOf(configFilePath).spriteSheetFiles.push_back(plistPath);
    }
    if (ArmatureSpriteFrameRegistry* frames = ArmatureSpriteFrameRegistry::getInstance())
        frames->addFramesFromFile(plistPath, imagePath);
}

void ArmatureDataManager::removeArmatureFileInfo(const std::string& configFilePath)
{
    std::lock_guard<std::recursive_mutex> hold(_lock);
    auto it = _configFileRecords.find(configFilePath);
    if (it != _configFileRecords.end()) {
        // Taken out first: releasing records can reach code that adds to the file records.
        const ConfigFileRecord record = std::move(it->second);
        _configFileRecords.erase(it);
        removeIds(record.armatureIds, _armatureDatas);
        removeIds(record.animationIds, _animationDatas);
        removeIds(record.textureIds, _textureDatas);
        if (ArmatureSpriteFrameRegistry* frames = ArmatureSpriteFrameRegistry::getInstance())
            for (const std::string& sheet : record.spriteSheetFiles) frames->removeFramesFromFile(sheet);
    }
    if (DataReaderHelper::getInstance()) DataReaderHelper::forgetConfigFile(configFilePath);
}

bool ArmatureDataManager::isAutoLoadSpriteFile()
{
    std::lock_guard<std::recursive_mutex> hold(_lock);
    return _autoLoadSpriteFile;
}

ArmatureSpriteFrameRegistry* ArmatureSpriteFrameRegistry::getInstance()
{
    if (!s_sharedFrameRegistry) s_sharedFrameRegistry = new (std::nothrow) ArmatureSpriteFrameRegistry();
    return s_sharedFrameRegistry;
}

void ArmatureSpriteFrameRegistry::purge()
{
    delete s_sharedFrameRegistry;
    s_sharedFrameRegistry = nullptr;
}

ArmatureSpriteFrameRegistry::~ArmatureSpriteFrameRegistry()
{
    for (auto& entry : _frames)
        for (vexel::SpriteFrame* frame : entry.second) VX_SAFE_RELEASE(frame);
}

void ArmatureSpriteFrameRegistry::addFramesFromFile(const std::string& plistPath, const std::string& imagePath)
{
    vexel::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(plistPath, imagePath);
    holdFrames(plistPath);
}

void ArmatureSpriteFrameRegistry::removeFramesFromFile(const std::string& plistPath)
{
    vexel::SpriteFrameCache::getInstance()->removeSpriteFramesFromFile(plistPath);
    dropFrames(plistPath);
}

void ArmatureSpriteFrameRegistry::holdFrames(const std::string& plistPath)
{
    if (_frames.count(plistPath)) return;
    vexel::FileUtils* files = vexel::FileUtils::getInstance();
    const vexel::ValueMap sheet = files->getValueMapFromFile(files->fullPathForFilename(plistPath));
    std::vector<vexel::SpriteFrame*> held;
    auto frames = sheet.find("frames");
    if (frames != sheet.end() && frames->second.getType() == vexel::Value::Type::MAP) {
        vexel::SpriteFrameCache* cache = vexel::SpriteFrameCache::getInstance();
        for (const auto& entry : frames->second.asValueMapConst()) {
            vexel::SpriteFrame* frame = cache->getSpriteFrameByName(entry.first);
            VX_SAFE_RETAIN(frame);
            held.push_back(frame);
        }
    }
    _frames.emplace(plistPath, std::move(held));
}

void ArmatureSpriteFrameRegistry::dropFrames(const std::string& plistPath)
{
    auto it = _frames.find(plistPath);
    if (it == _frames.end()) return;
    for (vexel::SpriteFrame* frame : it->second) VX_SAFE_RELEASE(frame);
    _frames.erase(it);
}

const std::vector<vexel::SpriteFrame*>* ArmatureSpriteFrameRegistry::heldFrames(const std::string& plistPath) const
{
    auto it = _frames.find(plistPath);
    return it == _frames.end() ? nullptr : &it->second;
}

} // namespace vexelstudio
