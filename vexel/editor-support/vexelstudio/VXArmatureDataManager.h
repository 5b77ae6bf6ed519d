#pragma once

#include <map>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "vexel/core/VXMap.h"
#include "vexel/core/VXRef.h"
#include "vexel/core/VXScheduler.h"
#include "vexel/editor-support/vexelstudio/VXArmatureDatas.h"

namespace vexel {
class SpriteFrame;
}

namespace vexelstudio {

// What one export file contributed to the registry, in insertion order, duplicates kept.
struct ConfigFileRecord {
    std::vector<std::string> spriteSheetFiles;
    std::vector<std::string> armatureIds;
    std::vector<std::string> animationIds;
    std::vector<std::string> textureIds;
};

// The process-wide registry of loaded armature data: armatures, animations and sub-textures by id,
// and for every export file the ids and sprite sheets that came from it, so that a whole file can be
// forgotten at once. One recursive lock guards every field.
class ArmatureDataManager : public vexel::Ref {
public:
    static ArmatureDataManager* getInstance();
    static void destroyInstance();

    ~ArmatureDataManager() override;
    virtual bool init();

    void addArmatureData(const std::string& id, ArmatureData* armatureData, const std::string& configFilePath = "");
    ArmatureData* getArmatureData(const std::string& id);
    void removeArmatureData(const std::string& id);
    void addAnimationData(const std::string& id, AnimationData* animationData, const std::string& configFilePath = "");
    AnimationData* getAnimationData(const std::string& id);
    void removeAnimationData(const std::string& id);
    void addTextureData(const std::string& id, TextureData* textureData, const std::string& configFilePath = "");
    TextureData* getTextureData(const std::string& id);
    void removeTextureData(const std::string& id);

    // Loads the export now; the sprite sheets it names are loaded with it.
    void addArmatureFileInfo(const std::string& configFilePath);
    // Loads the export now and the given sprite sheet; sheets the export names are not loaded.
    void addArmatureFileInfo(const std::string& imagePath, const std::string& plistPath,
                             const std::string& configFilePath);
    // Queues the export on the loader thread; callback gets the fraction of queued files done.
    void addArmatureFileInfoAsync(const std::string& configFilePath, vexel::Ref* target,
                                  vexel::ScheduleSelector callback);
    void addArmatureFileInfoAsync(const std::string& imagePath, const std::string& plistPath,
                                  const std::string& configFilePath, vexel::Ref* target,
                                  vexel::ScheduleSelector callback);
    virtual void removeArmatureFileInfo(const std::string& configFilePath);

    void addSpriteFrameFromFile(const std::string& plistPath, const std::string& imagePath,
                                const std::string& configFilePath = "");

    bool isAutoLoadSpriteFile();
    const vexel::Map<std::string, ArmatureData*>& getArmatureDatas() const { return _armatureDatas; }
    const vexel::Map<std::string, AnimationData*>& getAnimationDatas() const { return _animationDatas; }
    const vexel::Map<std::string, TextureData*>& getTextureDatas() const { return _textureDatas; }
    // The record of an export file, or null.
    const ConfigFileRecord* getConfigFileRecord(const std::string& configFilePath);

private:
    ArmatureDataManager() = default;
    ConfigFileRecord& recordOf(const std::string& configFilePath);

    std::recursive_mutex _lock;
    vexel::Map<std::string, ArmatureData*> _armatureDatas;
    vexel::Map<std::string, AnimationData*> _animationDatas;
    vexel::Map<std::string, TextureData*> _textureDatas;
    bool _autoLoadSpriteFile = false;
    std::unordered_map<std::string, ConfigFileRecord> _configFileRecords;
};

// Adds and removes the frames of the armatures' sprite sheets in the sprite-frame cache and holds a
// reference on each frame of a sheet it added until that sheet is removed. Main thread only.
class ArmatureSpriteFrameRegistry {
public:
    static ArmatureSpriteFrameRegistry* getInstance();
    static void purge();

    void addFramesFromFile(const std::string& plistPath, const std::string& imagePath);
    void removeFramesFromFile(const std::string& plistPath);
    void holdFrames(const std::string& plistPath);
    void dropFrames(const std::string& plistPath);
    // The frames held for a sheet (null entries for names the cache did not know), or null.
    const std::vector<vexel::SpriteFrame*>* heldFrames(const std::string& plistPath) const;

private:
    ArmatureSpriteFrameRegistry() = default;
    ~ArmatureSpriteFrameRegistry();

    std::map<std::string, std::vector<vexel::SpriteFrame*>> _frames;
};

} // namespace vexelstudio
