#pragma once

#include <string>

namespace vexel {

// The persistent key-value store behind the scripts' local storage: one SQLite table of text keys
// and text values, one store per process, engine thread only. Keys and values are stored byte for
// byte, zero bytes included (the engine's texts are UTF-8; the script binding's form of a script
// string is described there). An item whose call answered true survives the process being killed.

// The database file the script host opens in the writable directory.
constexpr const char* kLocalStorageFileName = "jsb.sqlite";

// Opens the database at the full path (an empty path opens a private in-memory store that lasts
// until localStorageFree) and prepares its statements. Does nothing and answers true when already
// open. A store that could not be opened stays closed: it answers false here and to every later
// call, so that a lost write is never mistaken for a saved one.
bool localStorageInit(const std::string& fullPath);
void localStorageFree();
bool localStorageIsOpen();

// False when the value could not be stored.
bool localStorageSetItem(const std::string& key, const std::string& value);
// True with the value in `out` when the key exists; false otherwise, leaving `out` untouched.
// `failed`, when given, tells a failed read (true) from a missing key (false).
bool localStorageGetItem(const std::string& key, std::string& out, bool* failed = nullptr);
// Removing a missing key succeeds.
bool localStorageRemoveItem(const std::string& key);
bool localStorageClear();

} // namespace vexel
