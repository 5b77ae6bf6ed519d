#pragma once

#include <string>

#include "vexel/core/VXMap.h"
#include "vexel/core/VXRef.h"
#include "vexel/core/VXValue.h"

namespace vexel {

class Animation;

// The process-wide registry of named frame animations, filled one at a time or from animation
// property lists (two formats) that name their sprite sheets and describe each animation by
// sprite-frame names. The property-list readers always store into the shared cache.
class AnimationCache : public Ref {
public:
    static AnimationCache* getInstance();
    // The next getInstance makes a new, empty cache.
    static void destroyInstance();

    AnimationCache() = default;
    ~AnimationCache() override;

    bool init();

    // Replaces (and releases) an animation already stored under the name.
    void addAnimation(Animation* animation, const std::string& name);
    // An empty name does nothing.
    void removeAnimation(const std::string& name);
    // No reference is added.
    Animation* getAnimation(const std::string& name);

    // Sprite-sheet names in the list are taken relative to `plist` as given, not to where the
    // search paths found it.
    void addAnimationsWithFile(const std::string& plist);
    void addAnimationsWithDictionary(const ValueMap& dictionary, const std::string& plist);

protected:
    // Format 1: each animation is a "frames" list of sprite-frame names and a "delay".
    void readFormat1(const ValueMap& animations);
    // Format 2: frames are dictionaries with delay units and notifications; loops and restoring.
    void readFormat2(const ValueMap& animations);

    Map<std::string, Animation*> _animations;
};

} // namespace vexel
