// The "cp" namespace in the real host over a headless director, registered right after the core
// modules as the application registers it: the scripts cp_*.js of tests/scripts/bindings, and the
// handle table that joins physics objects to their script objects.
#include <js/GCAPI.h>

#include <dlfcn.h>
#include <elf.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <regex>
#include <string>
#include <vector>

#include "hostkit/uikit/ImageEncoding.h"
#include "tests/bindings/BindingScriptTest.h"
#include "tests/support/FileContents.h"
#include "vexel/core/VXAutoreleasePool.h"
#include "vexel/core/VXRefLink.h"
#include "vexel/physics/VXPhysicsSprite.h"
#include "vexel/platform/VXFileUtils.h"
#include "vexel/scripting/js-bindings/auto/VXBindingSupport.h"
#include "vexel/scripting/js-bindings/manual/chipmunk/js_bindings_chipmunk_objects.h"
#include "vexel/scripting/js-bindings/manual/chipmunk/js_bindings_chipmunk_adapter.h"
#include "vexel/scripting/js-bindings/manual/chipmunk/js_bindings_chipmunk_registration.h"
#include "vexel/scripting/js-bindings/manual/js_manual_conversions.h"
#include "vexel/scripting/js-bindings/manual/js_proxy_tables.h"

namespace vexel_test {

class ChipmunkBindingTest : public BindingScriptTest {
protected:
    void addTestRegistrars(ScriptingCore* core) override { core->addRegistrationCallback(register_vexel_chipmunk); }

    // "red.png" (8 x 8, opaque) in the writable folder, which is a search path.
    void SetUp() override
    {
        BindingScriptTest::SetUp();
        vexel::FileUtils* files = vexel::FileUtils::getInstance();
        std::vector<uint8_t> pixels(8 * 8 * 4);
        for (size_t i = 0; i < pixels.size(); i += 4) pixels[i] = 255, pixels[i + 3] = 255;
        std::vector<uint8_t> png = hostkit::encodePNG(pixels.data(), 8, 8, 4);
        writeFileContents(files->getWritablePath() + "red.png", std::string(png.begin(), png.end()));
        std::vector<std::string> paths = files->getSearchPaths();
        paths.push_back(files->getWritablePath());
        files->setSearchPaths(paths);
    }

    void collect()
    {
        JS::PrepareForFullGC(cx());
        JS::NonIncrementalGC(cx(), JS::GCOptions::Shrink, JS::GCReason::API);
    }
};

class ChipmunkBindingScripts : public ChipmunkBindingTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(ChipmunkBindingScripts, Pass)
{
    EXPECT_TRUE(runFile(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Files, ChipmunkBindingScripts,
                         ::testing::Values("cp_registration.js", "cp_conversions.js", "cp_conversion_order.js", "cp_functions.js",
                                           "cp_lifetime.js", "cp_objects.js", "cp_nodes.js",
                                           "cp_library_checks.js", "cp_hostile_calls.js"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             std::string name = info.param;
                             return name.substr(0, name.find('.'));
                         });

// Thousands of handles stay reachable through the table's doublings, each comes back as the same
// object, and the table empties when their objects are collected; the physics objects (here only
// addresses, never touched) are not freed by objects that merely refer to them.
TEST_F(ChipmunkBindingTest, HandleTableKeepsOneObjectPerHandleUntilItIsCollected)
{
    constexpr size_t kHandles = 5000;
    JSContext* context = cx();
    JS::RootedObject global(context, ScriptingCore::getInstance()->getGlobalObject());
    JSAutoRealm realm(context, global);
    const size_t before = jsb_handle_table_count();
    JS::RootedObject proto(context, jsb_cp_prototype(CPClass::Body));
    ASSERT_TRUE(proto);
    std::vector<char> addresses(kHandles * 16);
    {
        JS::RootedValueVector kept(context);
        for (size_t i = 0; i < kHandles; ++i) {
            JS::RootedValue v(context, c_class_to_jsval(context, &addresses[i * 16], proto,
                                                        jsb_cp_class(CPClass::Body), "cpBody"));
            ASSERT_TRUE(v.isObject());
            ASSERT_TRUE(kept.append(v));
        }
        EXPECT_EQ(jsb_handle_table_count(), before + kHandles);
        for (size_t i = 0; i < kHandles; i += 97) {
            JS::Value again = c_class_to_jsval(context, &addresses[i * 16], proto, jsb_cp_class(CPClass::Body), "cpBody");
            EXPECT_EQ(&again.toObject(), &kept[i].toObject());
            void* handle = nullptr;
            JSBCProxy* record = nullptr;
            EXPECT_TRUE(jsval_to_c_class(context, kept[i], &handle, &record));
            EXPECT_EQ(handle, &addresses[i * 16]);
            EXPECT_EQ(record->flags, 1u);
        }
        collect();
        EXPECT_EQ(jsb_handle_table_count(), before + kHandles);
    }
    collect();
    EXPECT_EQ(jsb_handle_table_count(), before);
    EXPECT_EQ(jsb_handle_table_get_jsobject(&addresses[0]), nullptr);
    // Removing what is not there changes nothing; the next conversion makes a new object.
    jsb_handle_table_remove(&addresses[0]);
    JS::RootedValue fresh(context, c_class_to_jsval(context, &addresses[0], proto, jsb_cp_class(CPClass::Body), "cpBody"));
    EXPECT_TRUE(fresh.isObject());
    EXPECT_EQ(jsb_handle_table_count(), before + 1);
}

// A record attached anew (as "setHandle" does) takes the place of the earlier one: the earlier
// handle no longer finds the object.
TEST_F(ChipmunkBindingTest, AttachingAnotherHandleDropsTheEarlierEntry)
{
    JSContext* context = cx();
    JS::RootedObject global(context, ScriptingCore::getInstance()->getGlobalObject());
    JSAutoRealm realm(context, global);
    char first = 0, second = 0;
    JS::RootedObject proto(context, jsb_cp_prototype(CPClass::Base));
    JS::RootedObject obj(context, JS_NewObjectWithGivenProto(context, jsb_cp_class(CPClass::Base), proto));
    ASSERT_TRUE(obj);
    jsb_cproxy_attach(obj, &first, 1);
    jsb_handle_table_add(obj, &first);
    EXPECT_EQ(jsb_handle_table_get_jsobject(&first), obj.get());
    jsb_cproxy_attach(obj, &second, 1);
    jsb_handle_table_add(obj, &second);
    EXPECT_EQ(jsb_handle_table_get_jsobject(&first), nullptr);
    EXPECT_EQ(jsb_handle_table_get_jsobject(&second), obj.get());
    EXPECT_TRUE(jsb_cproxy_delete(obj));
    EXPECT_EQ(jsb_handle_table_get_jsobject(&second), nullptr);
    EXPECT_FALSE(jsb_cproxy_delete(obj));
}

// A space whose script object is collected takes its handlers, pending post-step records and
// members with it: the members lose their roots and go at the next collection, and no handler
// of the space calls script while its shapes are taken out.
TEST_F(ChipmunkBindingTest, CollectingASpaceReleasesItsHandlersAndMembers)
{
    const size_t handlers = jsb_cp_handler_count();
    const size_t spaces = cpcompat::liveCount(cpcompat::Kind::Space);
    const size_t bodies = cpcompat::liveCount(cpcompat::Kind::Body);
    const size_t shapes = cpcompat::liveCount(cpcompat::Kind::Shape);
    ASSERT_TRUE(eval(R"(
        var separated = 0;
        (function () {
            var space = new cp.Space();
            space.addCollisionHandler(0, 0, null, null, null, function () { ++separated; });
            for (var i = 0; i < 2; ++i) {
                var body = space.addBody(new cp.Body(1, 1));
                space.addShape(new cp.CircleShape(body, 2, {x: i, y: 0}));
            }
            space.step(1 / 60);
            space.addPostStepCallback(function () {});
        })();
    )"));
    EXPECT_EQ(jsb_cp_handler_count(), handlers + 1);
    EXPECT_EQ(cpcompat::liveCount(cpcompat::Kind::Space), spaces + 1);
    collect();
    EXPECT_EQ(jsb_cp_handler_count(), handlers);
    EXPECT_EQ(cpcompat::liveCount(cpcompat::Kind::Space), spaces);
    collect();
    EXPECT_EQ(cpcompat::liveCount(cpcompat::Kind::Body), bodies);
    EXPECT_EQ(cpcompat::liveCount(cpcompat::Kind::Shape), shapes);
    bool pending = false;
    EXPECT_TRUE(eval("if (separated !== 0) throw new Error('a separate callback ran');", &pending));
}

// A space whose object is collected while the space is locked (here from its own preSolve handler)
// is freed when the step returns, not refused and kept for the process's life.
TEST_F(ChipmunkBindingTest, ASpaceCollectedWhileLockedIsFreedWhenTheStepReturns)
{
    const size_t spaces = cpcompat::liveCount(cpcompat::Kind::Space);
    ASSERT_TRUE(eval(R"(
        var collectedInStep = 0;
        var lockedHandle = (function () {
            var space = new cp.Space();
            for (var i = 0; i < 2; ++i) {
                var body = space.addBody(new cp.Body(1, 1));
                space.addShape(new cp.CircleShape(body, 2, {x: i, y: 0}));
            }
            return space.getHandle();
        })();
        cp.spaceAddCollisionHandler(lockedHandle, 0, 0, null, function () {
            ++collectedInStep;
            __bind.gc();
            return true;
        }, null, null);
        cp.spaceStep(lockedHandle, 1 / 60);
        if (collectedInStep !== 1) throw new Error('the handler ran ' + collectedInStep + ' times');
    )"));
    EXPECT_EQ(cpcompat::liveCount(cpcompat::Kind::Space), spaces);
}

// A sprite pointed at a body and then dropped (out of every scene) goes: the body keeps no hold on
// it, and freeing the body afterwards reaches nothing of it.
TEST_F(ChipmunkBindingTest, APhysicsSpriteDroppedBeforeItsBodyIsFreed)
{
    ASSERT_TRUE(eval(R"(
        var keptBody = new cp.Body(1, 1);
        var droppedSprite = vx.PhysicsSprite.create('red.png');
        droppedSprite._setCPBody(keptBody.getHandle());
        var scene = vx.Scene.create();
        scene.addChild(droppedSprite);
        scene.removeChild(droppedSprite);
    )"));
    vexel::WeakLink<vexel::Ref> watch;
    {
        JSContext* context = cx();
        JS::RootedObject global(context, ScriptingCore::getInstance()->getGlobalObject());
        JSAutoRealm realm(context, global);
        JS::RootedValue sprite(context);
        ASSERT_TRUE(JS_GetProperty(context, global, "droppedSprite", &sprite) && sprite.isObject());
        watch.set(jsb::nativeAs<vexel::extension::PhysicsSprite>(&sprite.toObject()));
    }
    ASSERT_NE(watch.get(), nullptr);
    ASSERT_TRUE(eval("droppedSprite = null; __bind.gc();"));
    vexel::PoolManager::getInstance()->getCurrentPool()->clear();
    EXPECT_EQ(watch.get(), nullptr);
    EXPECT_TRUE(eval("keptBody.setPos({x: 1, y: 1}); cp.bodyFree(keptBody.getHandle());"));
}

// A post-step callback added while its space is not locked runs when the next step or query
// returns, as the library runs one, without the library's warning about such callbacks.
TEST_F(ChipmunkBindingTest, PostStepCallbacksAddedOutsideAStepRunAfterItWithoutAWarning)
{
    const std::string path = vexel::FileUtils::getInstance()->getWritablePath() + "stderr.txt";
    fflush(stderr);
    const int saved = dup(2);
    FILE* capture = fopen(path.c_str(), "w");
    ASSERT_NE(capture, nullptr);
    dup2(fileno(capture), 2);
    const bool ok = eval(R"(
        var ran = [];
        var space = new cp.Space();
        var body = space.addBody(new cp.Body(1, 1));
        space.addShape(new cp.CircleShape(body, 1, {x: 0, y: 0}));
        space.addPostStepCallback(function () { ran.push('step'); });
        if (ran.length !== 0) throw new Error('ran at once');
        space.step(1 / 60);
        space.addPostStepCallback(function () { ran.push('query'); });
        space.bbQuery(cp.bBNew(-5, -5, 5, 5), 0xFFFFFFFF, 0, function () {});
        if (ran.join() !== 'step,query') throw new Error('ran: ' + ran.join());
    )");
    fflush(stderr);
    dup2(saved, 2);
    close(saved);
    fclose(capture);
    EXPECT_TRUE(ok);
    EXPECT_EQ(readFileContents(path).find("Chipmunk warning"), std::string::npos) << readFileContents(path);
}

namespace {

// The NUL-ended texts of at least 12 printable characters in the read-only data of the Chipmunk
// library this process loaded (what `strings -n 12` shows of it).
std::vector<std::string> libraryTexts()
{
    Dl_info info{};
    if (!dladdr(reinterpret_cast<void*>(&::cpSpaceNew), &info) || !info.dli_fname) return {};
    const std::string file = readFileContents(info.dli_fname);
    if (file.size() < sizeof(Elf64_Ehdr)) return {};
    Elf64_Ehdr header;
    std::memcpy(&header, file.data(), sizeof(header));
    std::vector<Elf64_Shdr> sections(header.e_shnum);
    if (header.e_shoff + sections.size() * sizeof(Elf64_Shdr) > file.size()) return {};
    std::memcpy(sections.data(), file.data() + header.e_shoff, sections.size() * sizeof(Elf64_Shdr));
    const Elf64_Shdr& names = sections.at(header.e_shstrndx);
    std::vector<std::string> texts;
    for (const Elf64_Shdr& section : sections) {
        if (std::string(file.data() + names.sh_offset + section.sh_name) != ".rodata") continue;
        std::string run;
        for (size_t i = section.sh_offset; i < section.sh_offset + section.sh_size; ++i) {
            const char c = file[i];
            if (c == '\0') {
                if (run.size() >= 12) texts.push_back(run);
                run.clear();
            } else if (c == '\t' || c == '\n' || (c >= ' ' && c <= '~')) {
                run += c;
            } else {
                run.clear();
            }
        }
    }
    return texts;
}

bool endsWith(const std::string& text, const std::string& end)
{
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

} // namespace

// Every message of the library's checks is in the adapter's table, and every message of the table
// is the library's own: a rebuilt or upgraded library with a check the table does not name fails
// here. What is not a message is a failed condition as the library prints it (an expression), a
// source path or the message printer's own text.
TEST(ChipmunkLibraryChecks, TheAdapterTableHoldsEveryMessageOfTheLibrary)
{
    const std::vector<std::string> texts = libraryTexts();
    ASSERT_GT(texts.size(), 100u);
    size_t count = 0;
    const cpcompat::LibraryCheck* checks = cpcompat::libraryChecks(&count);
    std::string all;
    for (const std::string& text : texts) all += text + '\n';
    for (size_t i = 0; i < count; ++i) {
        EXPECT_NE(all.find(checks[i].message), std::string::npos) << checks[i].message;
        EXPECT_TRUE(checks[i].where && *checks[i].where && checks[i].keptBy && *checks[i].keptBy);
    }
    const std::regex condition(R"(==|!=|<=|>=| < | > |&&|\|\||->|^!|^[A-Za-z_]\w*\([^()]*\)$)");
    for (const std::string& text : texts) {
        bool listed = false;
        for (size_t i = 0; i < count && !listed; ++i) listed = endsWith(text, checks[i].message);
        if (listed || std::regex_search(text, condition) || text.find("./") != std::string::npos) continue;
        if (text[0] == '\t' || text == "Aborting due to Chipmunk error: " || text == "Chipmunk warning: ") continue;
        ADD_FAILURE() << "a message the table does not list: " << text;
    }
}

} // namespace vexel_test
