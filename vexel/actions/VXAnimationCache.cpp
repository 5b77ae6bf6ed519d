#include "vexel/actions/VXAnimationCache.h"

#include <new>
#include <string>

#include "vexel/actions/VXAnimation.h"
#include "vexel/core/VXLog.h"
#include "vexel/platform/VXFileUtils.h"
#include "vexel/scene/VXSpriteFrameCache.h"

namespace vexel {

namespace animation_cache_detail {

AnimationCache* s_sharedAnimationCache = nullptr;

const char* const kAnimationsKey = "animations";
const char* const kPropertiesKey = "properties";

// The entry of that key when it holds a value of that kind, else null.
const Value* entryOfType(const ValueMap& map, const std::string& key, Value::Type type)
{
    auto it = map.find(key);
    return it != map.end() && it->second.getType() == type ? &it->second : nullptr;
}

const Value* entry(const ValueMap& map, const std::string& key)
{
    auto it = map.find(key);
    return it != map.end() ? &it->second : nullptr;
}

float floatOf(const ValueMap& map, const std::string& key)
{
    const Value* value = entry(map, key);
    return value ? value->asFloat() : 0.0f;
}

// What one file's reading left out: said in one line when the file is done, with the first reason.
struct Refusals {
    int added = 0;
    int leftOut = 0;
    std::string first;

    void leaveOut(const std::string& name, const char* why)
    {
        if (first.empty()) first = "animation " + name + ": " + why;
        ++leftOut;
    }
    void note(const std::string& why)
    {
        if (first.empty()) first = why;
    }
    void say(const std::string& plist) const
    {
        if (added == 0) {
            log("AnimationCache: %s: no animation added: %s", plist.c_str(), first.empty() ? "none described" : first.c_str());
        } else if (!first.empty()) {
            log("AnimationCache: %s: %d animations left out: %s", plist.c_str(), leftOut, first.c_str());
        }
    }
};

void readFormat1Into(const ValueMap& animations, Refusals& refusals);
void readFormat2Into(const ValueMap& animations, Refusals& refusals);

} // namespace animation_cache_detail

AnimationCache* AnimationCache::getInstance()
{
    using animation_cache_detail::s_sharedAnimationCache;
    if (!s_sharedAnimationCache) {
        s_sharedAnimationCache = new (std::nothrow) AnimationCache();
        if (s_sharedAnimationCache) s_sharedAnimationCache->init();
    }
    return s_sharedAnimationCache;
}

void AnimationCache::destroyInstance()
{
    VX_SAFE_RELEASE_NULL(animation_cache_detail::s_sharedAnimationCache);
}

AnimationCache::~AnimationCache() = default;

bool AnimationCache::init()
{
    return true;
}

void AnimationCache::addAnimation(Animation* animation, const std::string& name)
{
    if (!animation) return;
    _animations.insert(name, animation);
}

void AnimationCache::removeAnimation(const std::string& name)
{
    if (name.empty()) return;
    _animations.erase(name);
}

Animation* AnimationCache::getAnimation(const std::string& name)
{
    return _animations.at(name);
}

void AnimationCache::addAnimationsWithFile(const std::string& plist)
{
    if (plist.empty()) {
        log("AnimationCache: no animation file named");
        return;
    }
    FileUtils* files = FileUtils::getInstance();
    std::string path = files->fullPathForFilename(plist);
    if (path.empty()) {
        log("AnimationCache: cannot find %s", plist.c_str());
        return;
    }
    // A file the property-list reader refuses has had its line.
    ValueMap dictionary;
    if (!files->readValueMap(path, dictionary)) return;
    addAnimationsWithDictionary(dictionary, plist);
}

void AnimationCache::addAnimationsWithDictionary(const ValueMap& dictionary, const std::string& plist)
{
    using namespace animation_cache_detail;
    Refusals refusals;
    const Value* animations = entryOfType(dictionary, kAnimationsKey, Value::Type::MAP);
    if (!animations) {
        refusals.note(entry(dictionary, kAnimationsKey) ? "\"animations\" is not a dictionary"
                                                        : "no \"animations\" dictionary");
        refusals.say(plist);
        return;
    }

    int format = 1;
    if (const Value* propertiesEntry = entry(dictionary, kPropertiesKey)) {
        if (propertiesEntry->getType() != Value::Type::MAP) {
            refusals.note("\"properties\" is not a dictionary");
            refusals.say(plist);
            return;
        }
        const ValueMap& properties = propertiesEntry->asValueMap();
        const Value* formatEntry = entry(properties, "format");
        format = formatEntry ? formatEntry->asInt() : 0;
        if (const Value* sheets = entryOfType(properties, "spritesheets", Value::Type::VECTOR)) {
            FileUtils* files = FileUtils::getInstance();
            for (const Value& sheet : sheets->asValueVector()) {
                if (sheet.getType() != Value::Type::STRING) continue;
                std::string path = files->fullPathForReferencedFile(sheet.asString(), plist);
                if (path.empty()) continue;
                SpriteFrameCache::getInstance()->addSpriteFramesWithFile(path);
            }
        } else if (entry(properties, "spritesheets")) {
            refusals.note("\"spritesheets\" is not a list");
        }
    }

    // The readers store into the shared cache, whichever cache they are called on.
    AnimationCache* shared = getInstance();
    if (!shared) return;
    if (format == 1) {
        readFormat1Into(animations->asValueMap(), refusals);
    } else if (format == 2) {
        readFormat2Into(animations->asValueMap(), refusals);
    } else {
        refusals.note("format " + std::to_string(format) + " is neither 1 nor 2");
    }
    refusals.say(plist);
}

void AnimationCache::readFormat1(const ValueMap& animations)
{
    animation_cache_detail::Refusals refusals;
    animation_cache_detail::readFormat1Into(animations, refusals);
}

void AnimationCache::readFormat2(const ValueMap& animations)
{
    animation_cache_detail::Refusals refusals;
    animation_cache_detail::readFormat2Into(animations, refusals);
}

namespace animation_cache_detail {

void readFormat1Into(const ValueMap& animations, Refusals& refusals)
{
    SpriteFrameCache* frameCache = SpriteFrameCache::getInstance();
    for (const auto& item : animations) {
        if (item.second.getType() != Value::Type::MAP) {
            refusals.leaveOut(item.first, "not a dictionary");
            continue;
        }
        const ValueMap& description = item.second.asValueMap();
        const Value* names = entryOfType(description, "frames", Value::Type::VECTOR);
        if (!names || names->asValueVector().empty()) {
            refusals.leaveOut(item.first, "no list of frames");
            continue;
        }
        float delay = floatOf(description, "delay");

        Vector<AnimationFrame*> frames(names->asValueVector().size());
        for (const Value& name : names->asValueVector()) {
            if (name.getType() != Value::Type::STRING) continue;
            SpriteFrame* spriteFrame = frameCache->getSpriteFrameByName(name.asString());
            if (!spriteFrame) continue;
            frames.pushBack(AnimationFrame::create(spriteFrame, 1.0f, ValueMap()));
        }
        if (frames.empty()) {
            refusals.leaveOut(item.first, "none of its frames is in the sprite frame cache");
            continue;
        }
        AnimationCache::getInstance()->addAnimation(Animation::create(frames, delay, 1), item.first);
        ++refusals.added;
    }
}

void readFormat2Into(const ValueMap& animations, Refusals& refusals)
{
    SpriteFrameCache* frameCache = SpriteFrameCache::getInstance();
    for (const auto& item : animations) {
        if (item.second.getType() != Value::Type::MAP) {
            refusals.leaveOut(item.first, "not a dictionary");
            continue;
        }
        const ValueMap& description = item.second.asValueMap();
        const Value* frameList = entryOfType(description, "frames", Value::Type::VECTOR);
        if (!frameList || frameList->asValueVector().empty()) {
            refusals.leaveOut(item.first, "no list of frames");
            continue;
        }
        const Value* loopsEntry = entry(description, "loops");
        auto loops = static_cast<unsigned int>(loopsEntry && !loopsEntry->isNull() ? loopsEntry->asInt() : 1);
        const Value* restoreEntry = entry(description, "restoreOriginalFrame");
        bool restoreOriginalFrame = restoreEntry ? restoreEntry->asBool() : false;

        Vector<AnimationFrame*> frames(frameList->asValueVector().size());
        for (const Value& frameEntry : frameList->asValueVector()) {
            if (frameEntry.getType() != Value::Type::MAP) continue;
            const ValueMap& frame = frameEntry.asValueMap();
            const Value* name = entryOfType(frame, "spriteframe", Value::Type::STRING);
            SpriteFrame* spriteFrame = name ? frameCache->getSpriteFrameByName(name->asString()) : nullptr;
            if (!spriteFrame) continue;
            const Value* notification = entryOfType(frame, "notification", Value::Type::MAP);
            frames.pushBack(AnimationFrame::create(spriteFrame, floatOf(frame, "delayUnits"),
                                                   notification ? notification->asValueMap() : ValueMap()));
        }
        // Unlike the first format, the animation is stored even when none of its frames exist.
        Animation* animation = Animation::create(frames, floatOf(description, "delayPerUnit"), loops);
        if (!animation) {
            refusals.leaveOut(item.first, "cannot be made");
            continue;
        }
        animation->setRestoreOriginalFrame(restoreOriginalFrame);
        AnimationCache::getInstance()->addAnimation(animation, item.first);
        ++refusals.added;
    }
}

} // namespace animation_cache_detail

} // namespace vexel
