#include "vexel/platform/VXLocalStorage.h"

#include <sqlite3.h>

#include "vexel/core/VXLimits.h"
#include "vexel/core/VXLog.h"

namespace vexel {

namespace {

struct LocalStorageState {
    bool initialised = false;
    sqlite3* db = nullptr;
    sqlite3_stmt* select = nullptr;
    sqlite3_stmt* replace = nullptr;
    sqlite3_stmt* remove = nullptr;
    sqlite3_stmt* clear = nullptr;
};

LocalStorageState s_store;

bool localStorageSucceeded(int code)
{
    return code == SQLITE_OK || code == SQLITE_DONE;
}

void localStorageCloseAll()
{
    sqlite3_finalize(s_store.select);
    sqlite3_finalize(s_store.replace);
    sqlite3_finalize(s_store.remove);
    sqlite3_finalize(s_store.clear);
    sqlite3_close(s_store.db);
    s_store = LocalStorageState();
}

// Bound with its length: a zero byte inside the text is kept, so keys that differ after one stay
// distinct.
bool localStorageBindText(sqlite3_stmt* statement, int index, const std::string& text)
{
    return sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8) ==
           SQLITE_OK;
}

// Every item is a transaction of its own, written ahead into the journal file without waiting for
// the disk: the operating system holds the journal's bytes once a write has returned, so a process
// that is killed keeps every item it stored, and only a power loss can take the last few (the
// database itself stays whole). The default rollback journal waited for the disk three times an
// item, about 12 ms. A store whose file cannot take that journal (an in-memory one) keeps its own.
void localStorageWriteAhead(sqlite3* db)
{
    std::string mode;
    sqlite3_exec(
        db, "PRAGMA journal_mode=WAL;",
        [](void* out, int columns, char** values, char**) {
            if (columns > 0 && values[0]) *static_cast<std::string*>(out) = values[0];
            return 0;
        },
        &mode, nullptr);
    if (mode == "wal") sqlite3_exec(db, "PRAGMA synchronous=NORMAL;", nullptr, nullptr, nullptr);
}

} // namespace

bool localStorageInit(const std::string& fullPath)
{
    if (s_store.initialised) return true;

    const char* path = fullPath.empty() ? ":memory:" : fullPath.c_str();
    bool ok = sqlite3_open(path, &s_store.db) == SQLITE_OK;

    if (ok) localStorageWriteAhead(s_store.db);
    if (ok) {
        sqlite3_stmt* create = nullptr;
        int code = sqlite3_prepare_v2(s_store.db,
                                      "CREATE TABLE IF NOT EXISTS data(key TEXT PRIMARY KEY,value TEXT);", -1,
                                      &create, nullptr);
        if (code == SQLITE_OK) code = sqlite3_step(create);
        const int finalised = sqlite3_finalize(create);
        if (!localStorageSucceeded(code) || finalised != SQLITE_OK) {
            log("Error in CREATE TABLE");
            ok = false;
        }
    }
    if (ok) {
        ok = sqlite3_prepare_v2(s_store.db, "SELECT value FROM data WHERE key=?;", -1, &s_store.select, nullptr) == SQLITE_OK &&
             sqlite3_prepare_v2(s_store.db, "REPLACE INTO data (key, value) VALUES (?,?);", -1, &s_store.replace, nullptr) == SQLITE_OK &&
             sqlite3_prepare_v2(s_store.db, "DELETE FROM data WHERE key=?;", -1, &s_store.remove, nullptr) == SQLITE_OK &&
             sqlite3_prepare_v2(s_store.db, "DELETE FROM data;", -1, &s_store.clear, nullptr) == SQLITE_OK;
    }
    if (!ok) {
        log("Error initializing DB");
        localStorageCloseAll();
        return false;
    }
    s_store.initialised = true;
    return true;
}

void localStorageFree()
{
    if (!s_store.initialised) return;
    localStorageCloseAll();
}

bool localStorageIsOpen()
{
    return s_store.initialised;
}

bool localStorageSetItem(const std::string& key, const std::string& value)
{
    if (!limits::withinLimit("localStorage.setItem", "bytes", static_cast<long long>(key.size() + value.size()),
                             limits::kMaxLocalStorageItemBytes)) {
        return false;
    }
    bool ok = s_store.initialised && localStorageBindText(s_store.replace, 1, key) &&
              localStorageBindText(s_store.replace, 2, value) && localStorageSucceeded(sqlite3_step(s_store.replace));
    if (s_store.initialised) ok = sqlite3_reset(s_store.replace) == SQLITE_OK && ok;
    if (!ok) log("Error in localStorage.setItem()");
    return ok;
}

bool localStorageGetItem(const std::string& key, std::string& out, bool* failed)
{
    if (failed) *failed = false;
    int step = SQLITE_ERROR;
    bool ok = s_store.initialised && sqlite3_reset(s_store.select) == SQLITE_OK &&
              localStorageBindText(s_store.select, 1, key);
    if (ok) {
        step = sqlite3_step(s_store.select);
        ok = step == SQLITE_ROW || step == SQLITE_DONE;
    }
    if (!ok) {
        log("Error in localStorage.getItem()");
        if (failed) *failed = true;
        return false;
    }
    bool found = false;
    if (step == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(s_store.select, 0);
        if (text) {
            out.assign(reinterpret_cast<const char*>(text),
                       static_cast<size_t>(sqlite3_column_bytes(s_store.select, 0)));
            found = true;
        }
    }
    // A statement left on its row would hold a read lock on the file between calls.
    sqlite3_reset(s_store.select);
    return found;
}

bool localStorageRemoveItem(const std::string& key)
{
    bool ok = s_store.initialised && localStorageBindText(s_store.remove, 1, key) &&
              localStorageSucceeded(sqlite3_step(s_store.remove));
    if (s_store.initialised) ok = sqlite3_reset(s_store.remove) == SQLITE_OK && ok;
    if (!ok) log("Error in localStorage.removeItem()");
    return ok;
}

bool localStorageClear()
{
    bool ok = s_store.initialised && localStorageSucceeded(sqlite3_step(s_store.clear));
    if (s_store.initialised) ok = sqlite3_reset(s_store.clear) == SQLITE_OK && ok;
    if (!ok) log("Error in localStorage.clear()");
    return ok;
}

} // namespace vexel
