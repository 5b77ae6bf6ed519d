#include "vexel/editor-support/spine/VXSpineVexel.h"

#include <cstring>
#include <string>

#include "vexel/core/VXDirector.h"
#include "vexel/core/VXLimits.h"
#include "vexel/editor-support/spine/VXSpineAtlas.h"
#include "vexel/editor-support/spine/VXSpineExtension.h"
#include "vexel/platform/VXFileUtils.h"
#include "vexel/renderer/VXTexture2D.h"
#include "vexel/renderer/VXTextureCache.h"

void spAtlasPage_createTexture(spAtlasPage* self, const char* path)
{
    vexel::Texture2D* texture = vexel::Director::getInstance()->getTextureCache()->addImage(path);
    if (!texture) return;
    texture->retain();
    self->rendererObject = texture;
    self->width = texture->getPixelsWide();
    self->height = texture->getPixelsHigh();
}

void spAtlasPage_disposeTexture(spAtlasPage* self)
{
    if (self->rendererObject) static_cast<vexel::Texture2D*>(self->rendererObject)->release();
    self->rendererObject = nullptr;
}

char* spUtil_readFile(const char* path, int* length)
{
    if (length) *length = 0;
    if (!path || !*path) return nullptr;
    vexel::FileUtils* files = vexel::FileUtils::getInstance();
    const std::string fullPath = files->fullPathForFilename(path);
    if (!vexel::limits::withinLimit("Spine", (fullPath + ": bytes").c_str(), files->getFileSize(fullPath),
                                    vexel::limits::kMaxSkeletonFileBytes))
        return nullptr;
    vexel::Data data = files->getDataFromFile(fullPath);
    if (data.getSize() <= 0 || data.getSize() > vexel::limits::kMaxSkeletonFileBytes) return nullptr;
    size_t size = static_cast<size_t>(data.getSize());
    char* bytes = static_cast<char*>(spMalloc(size + 1, __FILE__, __LINE__));
    if (!bytes) return nullptr;
    std::memcpy(bytes, data.getBytes(), size);
    bytes[size] = '\0';
    if (length) *length = static_cast<int>(size);
    return bytes;
}
