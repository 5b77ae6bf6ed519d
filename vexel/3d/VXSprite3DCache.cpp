#include "vexel/3d/VXSprite3DCache.h"

#include <new>

#include "vexel/3d/VXMeshVertexIndexData.h"
#include "vexel/renderer/VXGLProgramState.h"

namespace vexel {

namespace {
Sprite3DCache* s_sprite3DCache = nullptr;
}

Sprite3DCache::CachedModel::~CachedModel()
{
    delete nodedatas;
    delete materialdatas;
}

Sprite3DCache* Sprite3DCache::getInstance()
{
    if (!s_sprite3DCache) s_sprite3DCache = new (std::nothrow) Sprite3DCache();
    return s_sprite3DCache;
}

void Sprite3DCache::destroyInstance()
{
    delete s_sprite3DCache;
    s_sprite3DCache = nullptr;
}

Sprite3DCache::~Sprite3DCache()
{
    removeAllSprite3DData();
}

bool Sprite3DCache::addSprite3DData(const std::string& key, CachedModel* model)
{
    if (!model || _models.count(key)) return false;
    _models.emplace(key, model);
    return true;
}

Sprite3DCache::CachedModel* Sprite3DCache::getCachedModel(const std::string& key) const
{
    auto found = _models.find(key);
    return found == _models.end() ? nullptr : found->second;
}

void Sprite3DCache::removeSprite3DData(const std::string& key)
{
    auto found = _models.find(key);
    if (found == _models.end()) return;
    delete found->second;
    _models.erase(found);
}

void Sprite3DCache::removeAllSprite3DData()
{
    for (auto& entry : _models) delete entry.second;
    _models.clear();
}

} // namespace vexel
