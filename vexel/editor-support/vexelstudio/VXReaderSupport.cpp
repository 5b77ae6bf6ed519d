#include "vexel/editor-support/vexelstudio/VXReaderSupport.h"

#include "vexel/editor-support/vexelstudio/VXWidgetReader.h"
#include "vexel/platform/VXFileUtils.h"
#include "vexel/scene/VXSpriteFrameCache.h"

namespace vexelstudio {

OptionsFileEntry readOptionsFileEntry(const tinyxml2::XMLElement* element, flatbuffers::FlatBufferBuilder& builder,
                                      bool readsType, bool recordsSheet)
{
    OptionsFileEntry entry;
    forEachXmlAttribute(element, [&](const std::string& name, const char* value) {
        if (name == "Path") entry.path = value;
        else if (name == "Plist") entry.plist = value;
        else if (name == "Type" && readsType) entry.resourceType = WidgetReader::getInstance()->getResourceType(value);
    });
    ExportSerializeContext* context = ExportSerializeContext::getInstance();
    if (recordsSheet && entry.resourceType == 1 && context)
        context->getTextureIndices().push_back(builder.CreateString(entry.plist).o);
    return entry;
}

flatbuffers::Offset<FileData> buildOptionsFileData(flatbuffers::FlatBufferBuilder& builder, const OptionsFileEntry& entry)
{
    const auto path = builder.CreateString(entry.path);
    const auto plist = builder.CreateString(entry.plist);
    return CreateFileData(builder, path, plist, entry.resourceType);
}

bool findOptionsFile(const FileData* data, std::string* path, int* resourceType)
{
    if (!data) return false;
    *path = optionsText(data->path());
    *resourceType = data->resourceType();
    if (path->empty()) return false;
    if (*resourceType == 0)
        return !WidgetReader::confinedName(*path).empty() && vexel::FileUtils::getInstance()->isFileExist(*path);
    if (*resourceType == 1) return vexel::SpriteFrameCache::getInstance()->getSpriteFrameByName(*path) != nullptr;
    return false;
}

std::string existingFontFile(const FileData* data)
{
    const std::string path = data ? optionsText(data->path()) : std::string();
    if (path.empty() || WidgetReader::confinedName(path).empty()) return std::string();
    return vexel::FileUtils::getInstance()->isFileExist(path) ? path : std::string();
}

} // namespace vexelstudio
