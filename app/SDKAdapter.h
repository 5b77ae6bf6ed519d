#pragma once

#include <string>

// The game scripts' way to the channel SDK: class methods that scripts call by name through the
// reflection bridge ("SDKAdapter", "login", ...). Each calls the SDK at once; the SDK answers later
// through ZOVEVCallbackHandler. Main thread.
class SDKAdapter {
public:
    static constexpr const char* kClassName = "SDKAdapter";

    // Makes the class methods reachable by the bridge (idempotent).
    static void registerClassMethods();

    // Sets vx.game.packageInfo to "<bundle identifier>-<short version>".
    static void initPackageInfo();
    // Creates the callback handler, with the SDK configuration and its observers.
    static void init();
    static bool login();
    static bool logout();
    // A payment order from the game's JSON text (see the .cpp for the keys).
    static void pay(const std::string& json);
    // A role report from the game's JSON text; types 1 and 2 update the role, 3 creates it.
    static bool emitPlayerData(const std::string& json);
};

// The text as a script string literal: in double quotes, with the quote, the backslash, line
// terminators and other control characters escaped, so that it can never end the literal.
std::string scriptStringLiteral(const std::string& text);
