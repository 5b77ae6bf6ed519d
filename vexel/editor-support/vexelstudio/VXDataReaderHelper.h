#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <queue>
#include <string>
#include <thread>
#include <vector>

#include "vexel/core/VXRef.h"
#include "vexel/core/VXScheduler.h"

namespace vexelstudio {

// The kinds of armature export, by extension.
enum class ArmatureExportKind { XML = 0, JSON = 1, BINARY = 2 };

// Reads armature exports (XML, JSON, the older binary tree) into records and publishes them in the
// armature registry. A path is loaded at most once until the registry forgets it.
//
// Threaded loads: the main thread reads the file whole; the loader thread only parses the text into
// a document tree, touching no engine object, and hands the tree back through the scheduler's
// performFunctionInVexelThread. Once per frame the main thread then decodes one parsed file into
// records, publishes them, adds its sprite sheets and reports progress. Records are therefore made,
// published and released on the main thread only.
class DataReaderHelper : public vexel::Ref {
public:
    // A threaded file, from queueing until it completes on the main thread.
    struct LoadRequest {
        std::string filename;
        std::string fileContent;
        ArmatureExportKind fileKind = ArmatureExportKind::XML;
        std::string baseFilePath;
        vexel::Ref* target = nullptr; // retained while pending
        vexel::ScheduleSelector callback = nullptr;
        bool autoLoadSpriteFile = false;
        std::string imagePath;
        std::string plistPath;
        bool unread = false; // the file gave no content (already logged)
    };

    // One decode of one file.
    struct LoadContext {
        LoadRequest* request = nullptr; // null for a synchronous load
        // Sprite sheet stems collected by a threaded decode, added when it completes.
        std::queue<std::string> configFiles;
        float contentScale = 1.0f;
        std::string filename;
        std::string baseFilePath;
        float exportToolVersion = 0.0f;
        float dataVersion = 0.0f;
    };

    // A file parsed into its document tree, waiting to be decoded on the main thread.
    class ParsedExport {
    public:
        virtual ~ParsedExport() = default;
        virtual void decode(LoadContext& context) = 0;
    };

    static DataReaderHelper* getInstance();
    static void purge();

    static void loadFile(const std::string& filePath);
    void loadFileAsync(const std::string& imagePath, const std::string& plistPath, const std::string& filePath,
                       vexel::Ref* target, vexel::ScheduleSelector callback);
    static void forgetConfigFile(const std::string& filePath);

    static void parseXml(const std::string& text, LoadContext& context);
    static void parseJson(const std::string& text, LoadContext& context);
    static void parseBinary(const unsigned char* bytes, size_t length, LoadContext& context);

    // The parse stage alone, for any thread: null for text that does not parse.
    static std::unique_ptr<ParsedExport> parseXmlText(const std::string& text);
    static std::unique_ptr<ParsedExport> parseJsonText(const std::string& text);
    static std::unique_ptr<ParsedExport> parseBinaryBytes(const unsigned char* bytes, size_t length);

    // Whether the auto-loading of sprite sheets named by the file is on for this decode.
    static bool autoLoadsSpriteFiles(const LoadContext& context);
    // A sprite sheet stem named by a file: added now (a synchronous load, checking existence when
    // checksFiles) or kept for completion (a threaded one). Stems that are absolute or climb with
    // ".." are refused with a log line.
    static void addSpriteSheetStem(LoadContext& context, const std::string& stem, bool checksFiles);
    // The base path + a file name that an export names, or the empty text (logged) for a name that
    // is absolute or climbs with "..".
    static std::string namedFilePath(const LoadContext& context, const std::string& name);

    void onAsyncLoaded(float dt);

    unsigned long getPendingCount() const { return _pendingCount; }
    unsigned long getTotalCount() const { return _totalCount; }
    // Whether the per-frame completion step is scheduled (only while threaded loads are pending).
    bool isCompletionScheduled() const { return _completionScheduled; }
    static const std::vector<std::string>& getConfigFileList();

    ~DataReaderHelper() override;

private:
    // What the loader thread hands back; filled on the main thread only.
    struct Inbox {
        bool open = true;
        std::deque<std::pair<LoadRequest*, std::shared_ptr<ParsedExport>>> results;
    };

    DataReaderHelper() = default;
    void loaderThread();
    static void discard(LoadRequest* request);
    // Parses and decodes; false (nothing added) for content that does not parse.
    static bool dispatch(ArmatureExportKind kind, const std::string& content, LoadContext& context);

    std::condition_variable _wakeCondition;
    std::unique_ptr<std::thread> _loaderThread;
    // Guards the request queue and the quit flag; the wake condition waits on it.
    std::mutex _requestMutex;
    // Held around every whole-file read and every completion-time sprite sheet addition.
    std::mutex _fileMutex;
    unsigned long _pendingCount = 0;
    unsigned long _totalCount = 0;
    bool _quit = false;
    std::unique_ptr<std::queue<LoadRequest*>> _requestQueue;
    std::shared_ptr<Inbox> _inbox;
    vexel::Scheduler* _scheduler = nullptr; // retained while the thread runs
    bool _completionScheduled = false;
};

} // namespace vexelstudio
