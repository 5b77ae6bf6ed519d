#include "vexel/editor-support/vexelstudio/VXComAudio.h"

#include <cstdlib>
#include <new>

#include "vexel/audio/VXSimpleAudioEngine.h"
#include "vexel/core/VXObjectFactory.h"
#include "vexel/editor-support/vexelstudio/VXComponentRecord.h"
#include "vexel/editor-support/vexelstudio/VXJsonFieldReader.h"
#include "vexel/editor-support/vexelstudio/VXWidgetReader.h"
#include "vexel/platform/VXFileUtils.h"

using VexelAudio::SimpleAudioEngine;

namespace vexelstudio {

const char* const ComAudio::kComponentName = "VXComAudio";

namespace {

vexel::Ref* createComAudio() { return ComAudio::create(); }
const vexel::ObjectFactory::TInfo s_comAudioRegistration("ComAudio", &createComAudio);

SimpleAudioEngine* audioEngine() { return SimpleAudioEngine::getInstance(); }

} // namespace

ComAudio::ComAudio() { setName(kComponentName); }

ComAudio* ComAudio::create()
{
    return vexel::createAutoreleased(new (std::nothrow) ComAudio(), [](ComAudio* c) { return c->init(); });
}

void ComAudio::end() { SimpleAudioEngine::end(); }

void ComAudio::stopEverything()
{
    if (SimpleAudioEngine* engine = audioEngine()) {
        engine->stopBackgroundMusic(true);
        engine->stopAllEffects();
    }
}

void ComAudio::onExit() { stopEverything(); }
void ComAudio::onRemove() { stopEverything(); }

// Both forms report what happened: a record that plays and preloads nothing is not read.
bool ComAudio::serialize(void* data)
{
    const auto* record = static_cast<const ComponentRecord*>(data);
    if (!record || record->isEmpty()) return false;
    const char* className = nullptr;
    const char* name = nullptr;
    const char* path = nullptr;
    int resourceType = -1;
    bool loop = false;
    if (record->isJson()) {
        const JsonFieldReader& j = *JsonFieldReader::getInstance();
        const rapidjson::Value& value = *record->json;
        className = j.getStringValue(value, "classname", nullptr);
        name = j.getStringValue(value, "name", nullptr);
        const rapidjson::Value& file = j.getSubDictionary(value, "fileData");
        if (file.IsNull()) return false;
        path = j.getStringValue(file, "path", nullptr);
        resourceType = j.getIntValue(file, "resourceType", -1);
        loop = j.getIntValue(value, "loop", 0) != 0;
    } else {
        className = record->text(1);
        name = record->text(2);
        const BinaryTreeNode* file = record->child(4);
        if (!file) return false;
        path = record->textOf(file, 0);
        if (const char* type = record->textOf(file, 2)) resourceType = std::atoi(type);
        if (const char* flag = record->text(5)) loop = std::atoi(flag) != 0;
    }
    if (!className || !path || resourceType != 0) return false;
    setName(name ? name : className);
    const std::string confined = WidgetReader::confinedName(path);
    if (confined.empty()) return false;
    const std::string fullPath = vexel::FileUtils::getInstance()->fullPathForFilename(confined);
    const std::string kind = className;
    SimpleAudioEngine* engine = audioEngine();
    if (!engine) return false;
    if (kind == "VXBackgroundAudio") {
        engine->preloadBackgroundMusic(fullPath.c_str());
        _filePath = fullPath;
        _loop = loop;
        engine->playBackgroundMusic(fullPath.c_str(), _loop);
        return true;
    }
    if (kind == "VXComAudio") {
        engine->preloadEffect(fullPath.c_str());
        _filePath = fullPath;
        _loop = false;
        return true;
    }
    return false;
}

void ComAudio::preloadBackgroundMusic(const char* path)
{
    if (SimpleAudioEngine* engine = audioEngine()) engine->preloadBackgroundMusic(path);
    setFile(path);
    _loop = false;
}

void ComAudio::playBackgroundMusic()
{
    if (SimpleAudioEngine* engine = audioEngine()) engine->playBackgroundMusic(_filePath.c_str(), _loop);
}

void ComAudio::playBackgroundMusic(const char* path)
{
    if (SimpleAudioEngine* engine = audioEngine()) engine->playBackgroundMusic(path, false);
}

void ComAudio::playBackgroundMusic(const char* path, bool loop)
{
    if (SimpleAudioEngine* engine = audioEngine()) engine->playBackgroundMusic(path, loop);
}

void ComAudio::stopBackgroundMusic()
{
    if (SimpleAudioEngine* engine = audioEngine()) engine->stopBackgroundMusic(false);
}

void ComAudio::stopBackgroundMusic(bool releaseData)
{
    if (SimpleAudioEngine* engine = audioEngine()) engine->stopBackgroundMusic(releaseData);
}

void ComAudio::pauseBackgroundMusic()
{
    if (SimpleAudioEngine* engine = audioEngine()) engine->pauseBackgroundMusic();
}

void ComAudio::resumeBackgroundMusic()
{
    if (SimpleAudioEngine* engine = audioEngine()) engine->resumeBackgroundMusic();
}

void ComAudio::rewindBackgroundMusic()
{
    if (SimpleAudioEngine* engine = audioEngine()) engine->rewindBackgroundMusic();
}

bool ComAudio::willPlayBackgroundMusic()
{
    SimpleAudioEngine* engine = audioEngine();
    return engine && engine->willPlayBackgroundMusic();
}

bool ComAudio::isBackgroundMusicPlaying()
{
    SimpleAudioEngine* engine = audioEngine();
    return engine && engine->isBackgroundMusicPlaying();
}

float ComAudio::getBackgroundMusicVolume()
{
    SimpleAudioEngine* engine = audioEngine();
    return engine ? engine->getBackgroundMusicVolume() : 0.0f;
}

void ComAudio::setBackgroundMusicVolume(float volume)
{
    if (SimpleAudioEngine* engine = audioEngine()) engine->setBackgroundMusicVolume(volume);
}

float ComAudio::getEffectsVolume()
{
    SimpleAudioEngine* engine = audioEngine();
    return engine ? engine->getEffectsVolume() : 0.0f;
}

void ComAudio::setEffectsVolume(float volume)
{
    if (SimpleAudioEngine* engine = audioEngine()) engine->setEffectsVolume(volume);
}

unsigned int ComAudio::playEffect()
{
    SimpleAudioEngine* engine = audioEngine();
    return engine ? engine->playEffect(_filePath.c_str(), _loop, 1.0f, 0.0f, 1.0f) : 0;
}

unsigned int ComAudio::playEffect(const char* path)
{
    SimpleAudioEngine* engine = audioEngine();
    return engine ? engine->playEffect(path, false, 1.0f, 0.0f, 1.0f) : 0;
}

unsigned int ComAudio::playEffect(const char* path, bool loop)
{
    SimpleAudioEngine* engine = audioEngine();
    return engine ? engine->playEffect(path, loop, 1.0f, 0.0f, 1.0f) : 0;
}

void ComAudio::pauseEffect(unsigned int soundId)
{
    if (SimpleAudioEngine* engine = audioEngine()) engine->pauseEffect(soundId);
}

void ComAudio::pauseAllEffects()
{
    if (SimpleAudioEngine* engine = audioEngine()) engine->pauseAllEffects();
}

void ComAudio::resumeEffect(unsigned int soundId)
{
    if (SimpleAudioEngine* engine = audioEngine()) engine->resumeEffect(soundId);
}

void ComAudio::resumeAllEffects()
{
    if (SimpleAudioEngine* engine = audioEngine()) engine->resumeAllEffects();
}

void ComAudio::stopEffect(unsigned int soundId)
{
    if (SimpleAudioEngine* engine = audioEngine()) engine->stopEffect(soundId);
}

void ComAudio::stopAllEffects()
{
    if (SimpleAudioEngine* engine = audioEngine()) engine->stopAllEffects();
}

void ComAudio::preloadEffect(const char* path)
{
    if (SimpleAudioEngine* engine = audioEngine()) engine->preloadEffect(path);
    setFile(path);
    _loop = false;
}

void ComAudio::unloadEffect(const char* path)
{
    if (SimpleAudioEngine* engine = audioEngine()) engine->unloadEffect(path);
}

} // namespace vexelstudio
