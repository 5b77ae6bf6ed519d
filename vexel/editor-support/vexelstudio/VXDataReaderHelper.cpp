#include "vexel/editor-support/vexelstudio/VXDataReaderHelper.h"

#include <algorithm>
#include <cstdlib>
#include <new>

#include "vexel/core/VXDirector.h"
#include "vexel/core/VXLog.h"
#include "vexel/core/VXRefLink.h"
#include "vexel/editor-support/vexelstudio/VXArmatureDataManager.h"
#include "vexel/platform/VXFileUtils.h"

namespace vexelstudio {
namespace {

DataReaderHelper* s_sharedLoader = nullptr;

// Paths loaded or queued, in order; kept for the life of the process unless forgotten.
std::vector<std::string>& configFileList()
{
    static std::vector<std::string> list;
    return list;
}

bool isRemembered(const std::string& path)
{
    const std::vector<std::string>& list = configFileList();
    return std::find(list.begin(), list.end(), path) != list.end();
}

std::string baseFilePathOf(const std::string& path)
{
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The export kind of an extension; false for one that is none of the four.
bool exportKindOf(const std::string& extension, ArmatureExportKind& kind)
{
    if (extension == ".xml") kind = ArmatureExportKind::XML;
    else if (extension == ".json" || extension == ".exportjson") kind = ArmatureExportKind::JSON;
    else if (extension == ".vsb") kind = ArmatureExportKind::BINARY;
    else return false;
    return true;
}

const char* kindName(ArmatureExportKind kind)
{
    switch (kind) {
    case ArmatureExportKind::XML: return "XML";
    case ArmatureExportKind::JSON: return "JSON";
    case ArmatureExportKind::BINARY: return "a binary export";
    }
    return "";
}

void logUnread(const std::string& path)
{
    vexel::log("DataReaderHelper: the armature export \"%s\" could not be read; nothing was added", path.c_str());
}

void logUnparsed(const std::string& path, ArmatureExportKind kind)
{
    vexel::log("DataReaderHelper: the armature export \"%s\" does not parse as %s; nothing was added", path.c_str(),
               kindName(kind));
}

std::string readWhole(const std::string& path, ArmatureExportKind kind)
{
    ssize_t size = 0;
    unsigned char* bytes =
        vexel::FileUtils::getInstance()->getFileData(path, kind == ArmatureExportKind::BINARY ? "rb" : "r", &size);
    std::string content;
    if (bytes && size > 0) content.assign(reinterpret_cast<const char*>(bytes), static_cast<size_t>(size));
    std::free(bytes);
    return content;
}

} // namespace

DataReaderHelper* DataReaderHelper::getInstance()
{
    if (!s_sharedLoader) s_sharedLoader = new (std::nothrow) DataReaderHelper();
    return s_sharedLoader;
}

void DataReaderHelper::purge()
{
    configFileList().clear();
    DataReaderHelper* loader = s_sharedLoader;
    s_sharedLoader = nullptr;
    VX_SAFE_RELEASE(loader);
}

const std::vector<std::string>& DataReaderHelper::getConfigFileList() { return configFileList(); }

DataReaderHelper::~DataReaderHelper()
{
    if (_loaderThread) {
        {
            std::lock_guard<std::mutex> hold(_requestMutex);
            _quit = true;
        }
        _wakeCondition.notify_one();
        // The thread finishes what is queued first; nothing it parsed is delivered.
        _loaderThread->join();
    }
    if (_completionScheduled && _scheduler)
        _scheduler->unschedule(VX_SCHEDULE_SELECTOR(DataReaderHelper::onAsyncLoaded), this);
    if (_inbox) {
        _inbox->open = false;
        for (auto& result : _inbox->results) discard(result.first);
        _inbox->results.clear();
    }
    if (_requestQueue) {
        while (!_requestQueue->empty()) {
            discard(_requestQueue->front());
            _requestQueue->pop();
        }
    }
    VX_SAFE_RELEASE(_scheduler);
}

void DataReaderHelper::discard(LoadRequest* request)
{
    if (!request) return;
    VX_SAFE_RELEASE(request->target);
    delete request;
}

void DataReaderHelper::forgetConfigFile(const std::string& filePath)
{
    std::vector<std::string>& list = configFileList();
    list.erase(std::remove(list.begin(), list.end(), filePath), list.end());
}

bool DataReaderHelper::dispatch(ArmatureExportKind kind, const std::string& content, LoadContext& context)
{
    std::unique_ptr<ParsedExport> parsed;
    switch (kind) {
    case ArmatureExportKind::XML: parsed = parseXmlText(content); break;
    case ArmatureExportKind::JSON: parsed = parseJsonText(content); break;
    case ArmatureExportKind::BINARY:
        parsed = parseBinaryBytes(reinterpret_cast<const unsigned char*>(content.data()), content.size());
        break;
    }
    if (!parsed) return false;
    parsed->decode(context);
    return true;
}

void DataReaderHelper::parseXml(const std::string& text, LoadContext& context)
{
    if (std::unique_ptr<ParsedExport> parsed = parseXmlText(text)) parsed->decode(context);
}

void DataReaderHelper::parseJson(const std::string& text, LoadContext& context)
{
    if (std::unique_ptr<ParsedExport> parsed = parseJsonText(text)) parsed->decode(context);
}

void DataReaderHelper::parseBinary(const unsigned char* bytes, size_t length, LoadContext& context)
{
    if (std::unique_ptr<ParsedExport> parsed = parseBinaryBytes(bytes, length)) parsed->decode(context);
}

void DataReaderHelper::loadFile(const std::string& filePath)
{
    DataReaderHelper* loader = getInstance();
    if (!loader || isRemembered(filePath)) return;
    configFileList().push_back(filePath);

    ArmatureExportKind kind = ArmatureExportKind::XML;
    const bool known = exportKindOf(vexel::FileUtils::getInstance()->getFileExtension(filePath), kind);
    std::string content;
    {
        std::lock_guard<std::mutex> hold(loader->_fileMutex);
        content = readWhole(filePath, kind);
    }
    if (!known) return;
    // Either failure adds nothing, as an empty file does; the log line names the file.
    if (content.empty()) {
        logUnread(filePath);
        return;
    }
    LoadContext context;
    context.filename = filePath;
    context.baseFilePath = baseFilePathOf(filePath);
    if (!dispatch(kind, content, context)) logUnparsed(filePath, kind);
}

void DataReaderHelper::loadFileAsync(const std::string& imagePath, const std::string& plistPath,
                                     const std::string& filePath, vexel::Ref* target, vexel::ScheduleSelector callback)
{
    if (isRemembered(filePath)) {
        if (target && callback) {
            const float done = _totalCount == 0 ? 1.0f
                                                : static_cast<float>(_totalCount - _pendingCount) / _totalCount;
            vexel::CallOutScope hold(this, target);
            (target->*callback)(done);
        }
        return;
    }
    vexel::Scheduler* scheduler = vexel::Director::getInstance()->getScheduler();
    if (!scheduler) return;
    configFileList().push_back(filePath);

    if (!_requestQueue) {
        _requestQueue.reset(new (std::nothrow) std::queue<LoadRequest*>());
        _inbox = std::make_shared<Inbox>();
        _scheduler = scheduler;
        _scheduler->retain();
        _quit = false;
        _loaderThread.reset(new (std::nothrow) std::thread(&DataReaderHelper::loaderThread, this));
        if (!_requestQueue || !_loaderThread) {
            vexel::log("DataReaderHelper: the loader thread could not be started for %s", filePath.c_str());
            return;
        }
    }
    // Registered with every file queued, not only the first of a batch: a director's restart drops
    // every registration of the scheduler while files may still be loading, and the batch, with
    // every file queued after it, would then never complete. A registration made again changes
    // nothing.
    _scheduler->schedule(VX_SCHEDULE_SELECTOR(DataReaderHelper::onAsyncLoaded), this, 0, false);
    _completionScheduled = true;
    ++_pendingCount;
    ++_totalCount;
    VX_SAFE_RETAIN(target);

    LoadRequest* request = new LoadRequest();
    request->filename = filePath;
    request->baseFilePath = baseFilePathOf(filePath);
    request->target = target;
    request->callback = callback;
    request->autoLoadSpriteFile = ArmatureDataManager::getInstance()->isAutoLoadSpriteFile();
    request->imagePath = imagePath;
    request->plistPath = plistPath;
    // Any other extension is parsed as XML on the thread.
    exportKindOf(vexel::FileUtils::getInstance()->getFileExtension(filePath), request->fileKind);
    {
        std::lock_guard<std::mutex> hold(_fileMutex);
        request->fileContent =
            readWhole(vexel::FileUtils::getInstance()->fullPathForFilename(filePath), request->fileKind);
    }
    request->unread = request->fileContent.empty();
    if (request->unread) logUnread(filePath);
    {
        std::lock_guard<std::mutex> hold(_requestMutex);
        _requestQueue->push(request);
    }
    _wakeCondition.notify_one();
}

void DataReaderHelper::loaderThread()
{
    // Copies taken once, on this thread, of what the main thread set before starting it.
    const std::shared_ptr<Inbox> inbox = _inbox;
    vexel::Scheduler* const scheduler = _scheduler;
    for (;;) {
        LoadRequest* request = nullptr;
        {
            std::unique_lock<std::mutex> hold(_requestMutex);
            _wakeCondition.wait(hold, [this] { return _quit || !_requestQueue->empty(); });
            if (_requestQueue->empty()) return;
            request = _requestQueue->front();
            _requestQueue->pop();
        }
        std::shared_ptr<ParsedExport> parsed;
        switch (request->fileKind) {
        case ArmatureExportKind::XML: parsed = parseXmlText(request->fileContent); break;
        case ArmatureExportKind::JSON: parsed = parseJsonText(request->fileContent); break;
        case ArmatureExportKind::BINARY:
            parsed = parseBinaryBytes(reinterpret_cast<const unsigned char*>(request->fileContent.data()),
                                      request->fileContent.size());
            break;
        }
        // The text is no longer needed; drop it here rather than on the main thread.
        std::string().swap(request->fileContent);
        scheduler->performFunctionInVexelThread([inbox, request, parsed]() mutable {
            if (!inbox->open) {
                discard(request);
                return;
            }
            // A file that did not parse (no tree) completes with nothing added.
            inbox->results.emplace_back(request, std::move(parsed));
        });
    }
}

void DataReaderHelper::onAsyncLoaded(float)
{
    if (!_inbox || _inbox->results.empty()) return;
    LoadRequest* request = _inbox->results.front().first;
    std::shared_ptr<ParsedExport> parsed = std::move(_inbox->results.front().second);
    _inbox->results.pop_front();

    LoadContext context;
    context.request = request;
    context.filename = request->filename;
    context.baseFilePath = request->baseFilePath;
    if (parsed) parsed->decode(context);
    else if (!request->unread) logUnparsed(request->filename, request->fileKind);

    ArmatureDataManager* registry = ArmatureDataManager::getInstance();
    if (!request->imagePath.empty() && !request->plistPath.empty()) {
        std::lock_guard<std::mutex> hold(_fileMutex);
        registry->addSpriteFrameFromFile(request->plistPath, request->imagePath, context.filename);
    }
    while (!context.configFiles.empty()) {
        const std::string stem = request->baseFilePath + context.configFiles.front();
        context.configFiles.pop();
        std::lock_guard<std::mutex> hold(_fileMutex);
        registry->addSpriteFrameFromFile(stem + ".plist", stem + ".png", context.filename);
    }

    // Held across the callback, which may end the loader (purge) or queue more files.
    vexel::CallOutScope hold(this);
    --_pendingCount;
    if (request->target && request->callback)
        (request->target->*request->callback)(static_cast<float>(_totalCount - _pendingCount) / _totalCount);
    discard(request);
    if (_pendingCount == 0) {
        _totalCount = 0;
        if (_scheduler) _scheduler->unschedule(VX_SCHEDULE_SELECTOR(DataReaderHelper::onAsyncLoaded), this);
        _completionScheduled = false;
    }
}

bool DataReaderHelper::autoLoadsSpriteFiles(const LoadContext& context)
{
    if (context.request) return context.request->autoLoadSpriteFile;
    ArmatureDataManager* registry = ArmatureDataManager::getInstance();
    return registry && registry->isAutoLoadSpriteFile();
}

std::string DataReaderHelper::namedFilePath(const LoadContext& context, const std::string& name)
{
    if (!vexel::FileUtils::getInstance()->isConfinedReference(name)) {
        vexel::log("DataReaderHelper: %s names the file \"%s\", which is absolute or climbs out; ignored",
                   context.filename.c_str(), name.c_str());
        return std::string();
    }
    return (context.request ? context.request->baseFilePath : context.baseFilePath) + name;
}

void DataReaderHelper::addSpriteSheetStem(LoadContext& context, const std::string& stem, bool checksFiles)
{
    if (namedFilePath(context, stem).empty()) return;
    if (context.request) {
        context.configFiles.push(stem);
        return;
    }
    const std::string plist = context.baseFilePath + stem + ".plist";
    const std::string image = context.baseFilePath + stem + ".png";
    vexel::FileUtils* files = vexel::FileUtils::getInstance();
    if (checksFiles) {
        if (!files->isFileExist(plist) || !files->isFileExist(image)) return;
        // A particle system description is no sprite sheet.
        const vexel::ValueMap description = files->getValueMapFromFile(plist);
        if (description.count("particleLifespan")) return;
    }
    ArmatureDataManager::getInstance()->addSpriteFrameFromFile(plist, image, context.filename);
}

} // namespace vexelstudio
