#pragma once

#include <set>
#include <string>

#include "vexel/core/VXMap.h"
#include "vexel/core/VXRef.h"
#include "vexel/core/VXValue.h"
#include "vexel/scene/VXSpriteFrame.h"

namespace vexel {

class Texture2D;

// The process-wide table of sprite frames by name, filled from the property lists that describe a
// texture sheet (formats 0 to 3; format 3 adds aliases). The first frame loaded under a name wins.
// Main thread only.
class SpriteFrameCache : public Ref {
public:
    static SpriteFrameCache* getInstance();
    static void destroyInstance();

    ~SpriteFrameCache() override;
    bool init();

    // The texture is the sheet's "metadata"/"textureFileName" relative to the list, else the list's
    // name with its extension replaced by ".png".
    void addSpriteFramesWithFile(const std::string& plist);
    void addSpriteFramesWithFile(const std::string& plist, const std::string& textureFileName);
    void addSpriteFramesWithFile(const std::string& plist, Texture2D* texture);
    void addSpriteFramesWithFileContent(const std::string& plistContent, Texture2D* texture);
    bool isSpriteFramesWithFileLoaded(const std::string& plist) const;

    void addSpriteFrame(SpriteFrame* frame, const std::string& frameName);
    // The frame of that name, else the frame an alias of that name points at, else null.
    SpriteFrame* getSpriteFrameByName(const std::string& name);

    void removeSpriteFrames();
    // Drops the frames only the cache holds.
    void removeUnusedSpriteFrames();
    void removeSpriteFrameByName(const std::string& name);
    void removeSpriteFramesFromFile(const std::string& plist);
    void removeSpriteFramesFromFileContent(const std::string& plistContent);
    void removeSpriteFramesFromTexture(Texture2D* texture);

protected:
    SpriteFrameCache() = default;

    // False (with a log line) when the dictionary is not a sprite sheet of a known format.
    bool addSpriteFramesWithDictionary(const ValueMap& dictionary, Texture2D* texture, const std::string& source);
    void removeSpriteFramesFromDictionary(const ValueMap& dictionary);

    Map<std::string, SpriteFrame*> _spriteFrames;
    ValueMap _spriteFramesAliases;
    std::set<std::string> _loadedFileNames;
};

} // namespace vexel
