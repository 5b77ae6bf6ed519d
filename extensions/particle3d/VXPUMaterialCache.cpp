#include "extensions/particle3d/VXPUMaterialCache.h"

#include <ftw.h>

#include "extensions/particle3d/VXPUScriptCompiler.h"
#include "extensions/particle3d/VXPUTranslateManager.h"
#include "vexel/platform/VXFileUtils.h"

namespace vexel {

PUMaterialCache* PUMaterialCache::getInstance()
{
    static PUMaterialCache instance;
    return &instance;
}

PUMaterialCache::~PUMaterialCache()
{
    for (PUMaterial* material : _materials) material->release();
}

PUMaterial* PUMaterialCache::getMaterial(const std::string& name) const
{
    for (PUMaterial* material : _materials)
        if (material->name == name) return material;
    return nullptr;
}

void PUMaterialCache::addMaterial(PUMaterial* material)
{
    if (!material || getMaterial(material->name)) return;
    material->retain();
    _materials.push_back(material);
}

bool PUMaterialCache::loadMaterials(const std::string& file)
{
    bool isFirstCompile = false;
    const PUAbstractNodeList* nodes = PUScriptCompiler::getInstance()->compile(file, &isFirstCompile);
    if (!nodes || nodes->empty()) return false;
    if (isFirstCompile) PUTranslateManager::getInstance()->translateMaterialScript(this, *nodes);
    return true;
}

int PUMaterialCache::visitMaterialFile(const char* path, const struct stat*, int flag)
{
    if (flag != FTW_F) return 0;
    if (FileUtils::getInstance()->getFileExtension(path) == ".material") getInstance()->loadMaterials(path);
    return 0;
}

bool PUMaterialCache::loadMaterialsFromFolder(const std::string& folder)
{
    ftw(folder.c_str(), visitMaterialFile, 500);
    return false;
}

} // namespace vexel
