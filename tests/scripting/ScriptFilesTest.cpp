#include <gtest/gtest.h>

#include <unistd.h>

#include <string>

#include "tests/scripting/ScriptHostFixture.h"
#include "tests/support/FileContents.h"
#include "vexel/scripting/js-bindings/manual/jsb_stencil.h"

using vexel_test::ScriptHostTest;

namespace {

class ScriptFilesTest : public ScriptHostTest {
protected:
    // A ".jsc" of the source, encoded the way the compiler in tools/ writes it.
    void writePrecompiled(const std::string& path, const std::string& source)
    {
        JSAutoRealm realm(cx, core->getGlobalObject());
        JS::TranscodeBuffer bytes;
        ASSERT_TRUE(jsb_encode_script(cx, source.data(), source.size(), path.c_str(), bytes));
        write(path, std::string(reinterpret_cast<const char*>(bytes.begin()), bytes.length()));
    }

    std::string runAndRead(const std::string& file)
    {
        eval("var ran = 'nothing';");
        core->runScriptFile(file);
        return eval("ran");
    }
};

} // namespace

TEST_F(ScriptFilesTest, PrefersAValidPrecompiledFile)
{
    write(bundle + "game.js", "ran = 'source';");
    writePrecompiled(bundle + "game.jsc", "ran = 'precompiled';");
    EXPECT_EQ(runAndRead("game.js"), "precompiled");
}

TEST_F(ScriptFilesTest, FallsBackToTheSourceWhenThePrecompiledFileDoesNotDecode)
{
    writePrecompiled(bundle + "good.jsc", "ran = 'precompiled';");
    const std::string good = vexel_test::readFileContents(bundle + "good.jsc");
    ASSERT_GT(good.size(), 48u);
    auto flipped = [&](size_t at) {
        std::string bytes = good;
        bytes[at] = static_cast<char>(bytes[at] ^ 0x10);
        return bytes;
    };
    // A bare stencil without the header, damaged so that the library's decoder crashes on it.
    const std::string crashing = vexel_test::readFileContents(std::string(VX_TEST_FIXTURES) + "/fuzz/jsc-bit-flipped-stencil.jsc");
    ASSERT_FALSE(crashing.empty());
    const std::pair<const char*, std::string> cases[] = {
        {"empty", ""},
        {"garbage", std::string("\x01\x02not a stencil at all\xff", 24)},
        {"truncated", good.substr(0, good.size() / 2)},
        {"the header alone", good.substr(0, 48)},
        {"one byte more", good + '\0'},
        {"a bit flipped in the stencil", flipped(good.size() - 7)},
        {"a bit flipped in the digest", flipped(20)},
        {"a bit flipped in the length", flipped(8)},
        {"a damaged stencil without the header", crashing},
    };
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        core->cleanScript("game.js");
        write(bundle + "game.js", "ran = 'source';");
        write(bundle + "game.jsc", bytes);
        EXPECT_EQ(runAndRead("game.js"), "source");
    }
}

TEST_F(ScriptFilesTest, NeverRunsPrecompiledCodeFromTheWritableArea)
{
    vexel::FileUtils::getInstance()->setSearchPaths({writable, bundle});
    write(bundle + "game.js", "ran = 'bundled source';");
    writePrecompiled(writable + "game.jsc", "ran = 'downloaded precompiled';");
    EXPECT_EQ(runAndRead("game.js"), "bundled source");
    write(writable + "fresh.js", "ran = 'downloaded source';");
    EXPECT_EQ(runAndRead("fresh.js"), "downloaded source");

    // However the writable area's path is spelled: the library's decoder trusts a stencil whose
    // digest is right, and this one's was made over bytes that crash it.
    const std::string forged =
        vexel_test::readFileContents(std::string(VX_TEST_FIXTURES) + "/fuzz/jsc-forged-digest-stencil.jsc");
    ASSERT_FALSE(forged.empty());
    ASSERT_EQ(symlink(writable.c_str(), (root + "/link").c_str()), 0);
    const std::string spellings[] = {writable + "./", root + "/bundle/../writable/", root + "//writable//", root + "/link/"};
    for (const std::string& spelling : spellings) {
        SCOPED_TRACE(spelling);
        core->cleanScript("game.js");
        vexel::FileUtils::getInstance()->purgeCachedEntries();
        vexel::FileUtils::getInstance()->setSearchPaths({spelling, bundle});
        write(writable + "game.jsc", forged);
        EXPECT_EQ(runAndRead("game.js"), "bundled source");
        writePrecompiled(writable + "game.jsc", "ran = 'downloaded precompiled';");
        core->cleanScript("game.js");
        EXPECT_EQ(runAndRead("game.js"), "bundled source");
    }
}

TEST_F(ScriptFilesTest, TheFirstSearchPathHoldingEitherFormWins)
{
    const std::string update = root + "/update/";
    vexel_test::freshFolder(update);
    vexel::FileUtils::getInstance()->setSearchPaths({update, bundle});
    write(update + "game.js", "ran = 'updated source';");
    writePrecompiled(bundle + "game.jsc", "ran = 'old precompiled';");
    EXPECT_EQ(runAndRead("game.js"), "updated source");
}

TEST_F(ScriptFilesTest, CompilesOnceUntilCleaned)
{
    write(bundle + "once.js", "ran = 'first';");
    EXPECT_EQ(runAndRead("once.js"), "first");
    write(bundle + "once.js", "ran = 'second';");
    EXPECT_EQ(runAndRead("once.js"), "first") << "served from the compiled-script cache";
    core->cleanScript("once.js");
    EXPECT_EQ(runAndRead("once.js"), "second");
}

TEST_F(ScriptFilesTest, MissingAndFailingFiles)
{
    EXPECT_FALSE(core->runScriptFile("absent.js"));
    write(bundle + "broken.js", "ran = ;");
    EXPECT_FALSE(core->runScriptFile("broken.js"));
    EXPECT_EQ(lastError(), bundle + "broken.js:1:SyntaxError: expected expression, got ';'\n");
    write(bundle + "throws.js", "\nthrow new Error('late');");
    EXPECT_FALSE(core->runScriptFile("throws.js"));
    EXPECT_EQ(lastError(), bundle + "throws.js:2:Error: late\n");
}

TEST_F(ScriptFilesTest, RequireRunsFilesInTheCallersGlobal)
{
    write(bundle + "lib.js", "var fromLib = (typeof fromLib === 'number') ? fromLib + 1 : 1;");
    writePrecompiled(bundle + "pre.jsc", "ran = 'precompiled by require';");
    write(bundle + "pre.js", "ran = 'source';");
    EXPECT_EQ(eval("require('lib.js'); require('lib.js'); fromLib"), "2") << "each require runs the file";
    EXPECT_EQ(eval("require('pre.js'); ran"), "precompiled by require");
    EXPECT_EQ(eval("executeScript('lib.js', 'debug')"), "<error>");
    EXPECT_NE(lastError().find("Invalid global object: debug"), std::string::npos);
}
