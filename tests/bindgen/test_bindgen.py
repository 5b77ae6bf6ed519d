"""The binding generator on small tables: what it reads, what it refuses, and that what it writes
compiles. Run by CTest (tests/bindgen/CMakeLists.txt), which passes the compiler and its flags."""

import os
import shutil
import subprocess
import sys
import tempfile
import textwrap
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, os.path.join(ROOT, 'tools', 'bindgen'))

import bindgen  # noqa: E402
import bindtables  # noqa: E402
import fungen  # noqa: E402

MODULE = """
module    probe
namespace vxp
register  register_all_probe
output    jsb_probe_auto
files     2
tables    classes.bind
"""


class ModuleFolder:
    def __init__(self, classes, module=MODULE):
        self.dir = tempfile.mkdtemp(prefix='bindgen-')
        with open(os.path.join(self.dir, 'module.bind'), 'w') as f:
            f.write(textwrap.dedent(module))
        with open(os.path.join(self.dir, 'classes.bind'), 'w') as f:
            f.write(textwrap.dedent(classes))

    def __enter__(self):
        return self.dir

    def __exit__(self, *exc):
        shutil.rmtree(self.dir)


def generate(classes):
    with ModuleFolder(classes) as folder:
        module = bindtables.parse_module(folder)
        return module, bindgen.output_files(module, '/out')


def all_text(files):
    return '\n'.join(files[k] for k in sorted(files))


class Tables(unittest.TestCase):
    def test_classes_register_after_their_parents_in_declaration_order(self):
        module, _ = generate("""
            class Leaf : Middle
            class Other
            class Middle : Root
            class Root
        """)
        self.assertEqual([c.script_name for c in module.ordered_classes()], ['Root', 'Middle', 'Leaf', 'Other'])

    def test_method_shapes_and_wrapper_names(self):
        module, _ = generate("""
            class Thing
              method one        1  setValue(number)                         -> undefined
              method defaulted  1  removeChild(object Thing, bool = true)    -> undefined
              method forms      0  getBits()                                -> uint
                  or               getBits(int)                              -> uint
        """)
        one, defaulted, forms = module.classes[0].methods
        self.assertEqual((one.shape, one.wrapper), ('single', 'js_probe_Thing_setValue'))
        self.assertEqual((defaulted.shape, defaulted.forms[0].counts), ('defaults', [1, 2]))
        self.assertEqual((forms.shape, len(forms.forms)), ('overloads', 2))

    def test_refused_tables(self):
        cases = {
            'declared length differs from the smallest count': """
                class A
                  method f 2 f(number, number = 1) -> undefined
            """,
            'unknown argument kind': """
                class A
                  method f 1 f(quaternionish) -> undefined
            """,
            'required argument after a defaulted one': """
                class A
                  method f 1 f(int = 0, int) -> undefined
            """,
            'or without a method': """
                class A
                  or f() -> undefined
            """,
            'method declared twice': """
                class A
                  method f 0 f() -> undefined
                  method f 0 g() -> undefined
            """,
            'unknown script parent': """
                class A : Missing
            """,
            'ctor without a script constructor': """
                class A
                  constructor none
                  ctor
            """,
            'two script names on one wrapper': """
                class A
                  method f 0 get() -> int
                  method g 0 get() -> int
            """,
        }
        for name, table in cases.items():
            with self.subTest(name):
                with self.assertRaises(bindtables.TableError):
                    generate(table)

    def test_errors_name_the_table_line(self):
        with self.assertRaises(bindtables.TableError) as caught:
            generate("""
                class A
                  method f 0 f() -> undefined
                  method g 1 g(nothing) -> undefined
            """)
        self.assertIn('classes.bind:4:', str(caught.exception))


class Output(unittest.TestCase):
    def test_a_table_row_is_a_script_function_with_its_length_and_flags(self):
        _, files = generate("""
            class Thing
              method setPair 2 setPair(number, number) -> undefined
        """)
        text = all_text(files)
        self.assertIn('JS_FN("setPair", js_probe_Thing_setPair, 2, JSPROP_ENUMERATE | JSPROP_PERMANENT)', text)
        _, files = generate("""
            class Thing
              method setPair 2 setPair(number, number) -> undefined
              static make    0 create() -> object Thing
        """)
        text = all_text(files)
        self.assertIn('JS_FN("make", js_probe_Thing_create, 0', text)
        self.assertIn('static const JSFunctionSpec statics[]', text)

    def test_getters_of_small_value_types_get_a_script_form(self):
        _, files = generate("""
            class Thing
              method where   0  getPosition()            -> Vec2   [plain-count]
              method box     0  getBox()                 -> Rect
              method at      1  getAt(int)               -> Vec2
              method affine  0  getAffine()              -> AffineTransform
              method opt     0  getSize(bool=false)      -> Size
              static origin  0  origin()                 -> Vec2
        """)
        text = all_text(files)
        self.assertIn('{"where", js_probe_Thing_getPosition_in_place},', text)
        self.assertIn('{"box", js_probe_Thing_getBox_in_place},', text)
        self.assertIn('jsb::installInPlaceMethods(cx, jsb_Thing_prototype, "Thing", inPlace, 2);', text)
        self.assertIn('if (!jsb::toScriptInPlace(cx, args.get(1), cobj->getPosition())) return false;', text)
        self.assertIn('return jsb::countError(cx, "js_probe_Thing_getPosition");', text)
        self.assertIn('return jsb::countError(cx, "js_probe_Thing_getBox", count, 0);', text)
        for other in ('getAt', 'getAffine', 'getSize', 'origin'):
            self.assertNotIn('js_probe_Thing_%s_in_place' % other, text, other + ' keeps its wrapper alone')

    def test_constructor_kinds(self):
        _, files = generate("""
            class Made
            class Guarded
              constructor conditional
            class Refused
              constructor none
            class Sub : Made
              ctor
              extend
        """)
        text = all_text(files)
        self.assertIn('js_probe_Made_constructor', text)
        self.assertIn('jsb_conditional_constructor<vexel::Guarded>', text)
        self.assertIn('jsb_Refused_class, jsb_no_constructor', text)
        self.assertIn('JS_FN("ctor", js_probe_Sub_ctor', text)
        self.assertIn('(function () { vxp.Sub.extend = vx.Class.extend; })()', text)
        self.assertIn('JS::RootedObject parent(cx, jsb_Made_prototype);', text)

    def test_a_refused_constructor_raises_its_name_and_parents_of_worded_modules(self):
        _, files = generate("""
            class Abstract
              constructor refused
            class Model : jsb.vx3d.Sprite3D
            class Plain : vx.Node
        """)
        text = all_text(files)
        self.assertIn('JS_ReportErrorUTF8(cx, "%s : the class cannot be constructed", "js_probe_Abstract_constructor");',
                      text)
        self.assertIn('jsb_Abstract_class, js_probe_Abstract_constructor', text)
        self.assertIn('JS::RootedObject parent(cx, jsb_vx3d_Sprite3D_prototype);', text)
        self.assertIn('JS::RootedObject parent(cx, jsb_Node_prototype);', text)

    def test_an_owned_result_belongs_to_its_script_object(self):
        _, files = generate("""
            class Reader
              owned
              static make   0  make()                    -> owned Reader
        """)
        text = all_text(files)
        self.assertIn('jsb::ownedValue<vexel::Reader>(cx, vexel::Reader::make())', text)

    def test_a_form_with_an_unconvertible_argument_never_calls_the_engine(self):
        _, files = generate("""
            class Thing
              method fill   2  fill(string, none)        -> bool
              method pick   1  pick(string)              -> bool
                  or           pick(none, int)           -> bool
        """)
        text = all_text(files)
        self.assertNotIn('cobj->fill(', text)
        self.assertIn('cobj->pick(a0)', text)
        self.assertEqual(text.count('cobj->pick('), 1, 'the form with "none" has no call')

    def test_records_have_field_accessors_and_constructors_have_forms_by_count(self):
        _, files = generate("""
            class Record
              owned
              property label   string
              property weight  number
            class Made
              constructor script @makeMade()
                  or             @makeMadeFrom(object Made)
              method snapshot  0  @snapshotOf()  -> value
        """)
        text = all_text(files)
        self.assertIn('args.rval().set(snapshotOf(cx, cobj));', text, 'a value helper gets the context first')
        self.assertIn('JS_PSGS("label", js_probe_Record_get_label, js_probe_Record_set_label', text)
        self.assertIn('jsb::newValueError(cx, __LINE__, "js_probe_Record_set_weight")', text)
        self.assertIn('jsb::adoptOwned<vexel::Record>(jsb::newNative<vexel::Record>())', text)
        self.assertIn('if (argc == 1) do {', text)
        self.assertIn('auto* cobj = makeMadeFrom(a0);', text)
        self.assertIn('return jsb::countError(cx, "js_probe_Made_constructor");', text)

    def test_refused_records_and_constructor_forms(self):
        cases = {
            'two forms of one count': """
                class A
                  constructor script @one(int)
                      or             @two(string)
            """,
            'a form without a helper constructor': """
                class A
                  constructor script
                      or             @two(string)
            """,
            'a property kind without an accessor': """
                class A
                  property size  Size
            """,
            'a value result of an engine call': """
                class A
                  method snapshot  0  getSnapshot()  -> value
            """,
            'a property twice': """
                class A
                  property size  int
                  property size  uint
            """,
        }
        for label, table in cases.items():
            with self.subTest(label):
                with self.assertRaises(bindtables.TableError):
                    generate(table)

    def test_options_change_the_failure_texts(self):
        _, files = generate("""
            class Thing
              method kids   0  getChildren()             -> array Thing  [plain-count]
              method clear  0  removeAll()               -> undefined  [wrapper=js_probe_Thing_removeAllWithCleanup]
              method each   1  each(function!<void()>)    -> undefined
        """)
        text = all_text(files)
        self.assertIn('return jsb::countError(cx, "js_probe_Thing_getChildren");', text)
        self.assertIn('JS_FN("clear", js_probe_Thing_removeAllWithCleanup, 0', text)
        self.assertIn('if (!a0) { ok = false; }', text, 'a required function that is none fails')

    def test_a_checked_helper_refuses_arguments_and_a_map_result_is_an_object_of_names(self):
        _, files = generate("""
            class Thing
              method insert  2  @insertChecked(object! Thing, int)   -> undefined [checked]
              method byName  0  getNamed()                           -> map Thing
              method skins   1  setSkins(StringMap)                  -> undefined
        """)
        text = all_text(files)
        self.assertIn('if (!insertChecked(cobj, a0, a1)) return jsb::argumentError(cx, __LINE__, '
                      '"js_probe_Thing_insert");', text)
        self.assertIn('jsb::mapValue<vexel::Thing>(cx, cobj->getNamed())', text)
        self.assertIn('std::map<std::string, std::string> a0{};', text)
        with self.assertRaisesRegex(bindtables.TableError, 'checked'):
            generate("""
                class Thing
                  method size  0  size()  -> undefined [checked]
            """)

    def test_a_method_by_count_fails_a_conversion_with_the_short_message(self):
        _, files = generate("""
            class Thing
              method put    2  put(object Thing, int)    -> undefined  [by-count]
        """)
        text = all_text(files)
        self.assertIn('if (!jsb::toInt32(cx, args[1], &a1)) { break; }', text)
        self.assertIn('return jsb::countError(cx, "js_probe_Thing_put");', text)

    def test_an_object_argument_is_held_before_a_later_argument_converts(self):
        _, files = generate("""
            class Thing
              method put    2  put(object Thing, int)    -> undefined
        """)
        text = all_text(files)
        hold = 'vexel::CallOutScope held0(jsb::heldForCall(a0));'
        self.assertIn(hold, text)
        self.assertLess(text.index(hold), text.index('jsb::toInt32(cx, args[1], &a1)'),
                        'a later valueOf may free the native')

    def test_a_vector_argument_converts_a_script_array(self):
        module, files = generate("""
            class Thing
              method setAll   1  setAll(vector Thing)                 -> undefined
              static make     0  create()                             -> object Thing
                  or             create(vector Thing, number)         -> object Thing
        """)
        self.assertEqual(module.classes[0].methods[0].forms[0].args[0].text(), 'vector Thing')
        text = all_text(files)
        self.assertIn('vexel::Vector<vexel::Thing*> a0;', text)
        self.assertIn('if (!jsb::toVector<vexel::Thing>(cx, args[0], &a0)) { ok = false; }', text)
        self.assertIn('if (!jsb::toVector<vexel::Thing>(cx, args[0], &a0)) { break; }', text,
                      'a list that does not convert abandons its form')

    def test_natives_that_await_init_are_bound_unready_until_an_init_method_succeeds(self):
        module, files = generate("""
            class Base
              ctor
              awaits-init
              method init     0  init()                               -> bool  [init]
              method count    2  take(size, point)                    -> undefined
            class Leaf : Base
              ctor
              constructor script @makeLeaf(int)
            class Free
        """)
        text = all_text(files)
        self.assertTrue(module.awaits_init(module.classes[1]), 'inherited from the parent')
        self.assertIn('if (!jsb::initThis(cx, args, &cobj, __LINE__, "js_probe_Base_init")) return false;', text)
        self.assertIn('args.rval().set(jsb::initResult(args, cobj->init()));', text)
        self.assertIn('return jsb::finishConstruction(cx, args, cobj, "vexel::Leaf", true);', text)
        self.assertIn('jsb::bindCtor(cx, args, makeLeaf(a0), "vexel::Leaf", "js_probe_Leaf_ctor", kJSBGeneratedSource, true)',
                      text, 'ctor converts the constructor arguments too')
        self.assertIn('jsb::finishConstruction(cx, args, cobj, "vexel::Free");', text)
        self.assertIn('if (!jsb::toSize(cx, args[0], &a0)) { ok = false; }', text)
        self.assertIn('if (!jsb::toPoint(cx, args[1], &a1)) { ok = false; }', text)
        with self.assertRaises(bindtables.TableError):
            generate("""
                class Thing
                  method init   0  init()   -> undefined  [init]
            """)

    def test_a_module_of_a_nested_namespace_names_its_own_source(self):
        module_text = MODULE.replace('module    probe', 'module    probe_ui') + (
            "cpp_namespace vexel::ui\nsource    vexel/probe/jsb_probe_ui_auto\n")
        with ModuleFolder("""
            class Panel : vx.Node
              ctor
              method hit   2  hitTest(object Panel, null)      -> bool
        """, module_text) as folder:
            module = bindtables.parse_module(folder)
            files = bindgen.output_files(module, '/out')
        text = all_text(files)
        self.assertIn('constexpr const char* kJSBModuleSource = "vexel/probe/jsb_probe_ui_auto";', text)
        self.assertIn('"js_probe_ui_Panel_hitTest", kJSBModuleSource)) return false;', text)
        self.assertIn('if (!args[1].isNull()) { ok = false; }', text, 'only null is taken for an out-slot')
        self.assertIn('cobj->hitTest(a0, nullptr)', text)
        self.assertIn('"vexel::ui::Panel", "js_probe_ui_Panel_ctor", kJSBModuleSource)', text)
        self.assertIn('using namespace vexel;\nusing namespace vexel::ui;', text)
        self.assertIn('JS::RootedObject parent(cx, jsb_Node_prototype);', text)
        # The core module keeps its texts: no source of its own.
        _, core = generate("""
            class Thing
              method hit   1  hitTest(null)                     -> bool
        """)
        self.assertNotIn('kJSBModuleSource', all_text(core))

    def test_classes_spread_over_the_requested_files(self):
        _, files = generate("""
            class A
            class B
            class C
        """)
        names = sorted(os.path.basename(p) for p in files)
        self.assertEqual(names, ['jsb_probe_auto.cpp', 'jsb_probe_auto.hpp',
                                 'jsb_probe_auto_0.cpp', 'jsb_probe_auto_1.cpp'])

    def test_two_blocks_can_share_one_script_class_name(self):
        module, files = generate("""
            class Emitter
              extend
            class EmitterQuad : Emitter
              name Emitter
              method setFrame 1 setDisplayFrame(object Thing) -> undefined
        """)
        text = all_text(files)
        self.assertEqual(text.count('{"Emitter", JSB_BOUND_CLASS_FLAGS'), 2, 'both classes are named Emitter')
        self.assertIn('js_probe_EmitterQuad_setDisplayFrame', text, 'wrappers keep the block name')
        self.assertIn('JS::RootedObject parent(cx, jsb_Emitter_prototype);', text)
        self.assertEqual(text.count('vxp.Emitter.extend'), 1)
        with self.assertRaises(bindtables.TableError):
            generate("""
                class Emitter
                  name not-a-name
            """)

    @unittest.skipUnless(os.environ.get('VEXEL_BINDGEN_CXX'), 'needs the compiler from CTest')
    def test_generated_code_compiles(self):
        table = """
            class Counter
              include     probe_counter.h
              ctor
              extend
              method add        1  add(int, number = 1.5)                  -> number
              method name       0  getName()                               -> string
              method rename     1  setName(cstring)                        -> undefined
              method pick       1  pick(object Counter)                    -> object Counter
                  or               pick(bool, string)                      -> object Counter
              method size       0  getSize()                               -> Size
              method onChange   1  setCallback(function<bool(vexel::Counter*)>) -> undefined
              method never      2  setRecords(none, ushort)                -> bool
              method pos        0  getSize()                               -> Size  [plain-count wrapper=js_probe_Counter_pos]
              method visit      1  @visitCounter(function!<void()>)        -> undefined
              method none       0  getNothing()                            -> null
              method many       1  setMany(vector Counter)                 -> undefined
              method snapshot   0  @snapshotCounter()                      -> value
              static make       1  create(uint as unsigned int)            -> object Counter
            class Guarded : Counter
              include     probe_counter.h
              constructor conditional
            class Record
              include     probe_counter.h
              owned
              property label    string
              property count    uint
              property weight   number
              property on       bool
            class Made
              include     probe_counter.h
              constructor script @makeMade()
                  or             @makeMadeFrom(object Counter)
                  or             @makeMadeOf(int, string)
        """
        header = """
            #pragma once
            #include <functional>
            #include <string>
            #include "vexel/core/VXRef.h"
            #include "vexel/core/VXVector.h"
            #include "vexel/math/VXGeometry.h"
            namespace vexel {
            class Counter : public Ref {
            public:
                static Counter* create(unsigned int start);
                float add(int step, float scale);
                std::string getName() const;
                void setName(const char* name);
                Counter* pick(Counter* other);
                Counter* pick(bool first, const std::string& key);
                Size getSize() const;
                void setCallback(const std::function<bool(Counter*)>& callback);
                bool setRecords(const void* records, unsigned short count);
                void setMany(const Vector<Counter*>& all);
            protected:
                Counter() = default;
            };
            }
            namespace vexel {
            class Guarded : public Counter {};
            }
            void visitCounter(vexel::Counter* counter, const std::function<void()>& step);
            JS::Value snapshotCounter(JSContext* cx, vexel::Counter* counter);
            namespace vexel {
            struct Record {
                std::string label;
                uint32_t count = 0;
                double weight = 0;
                bool on = false;
            };
            class Made : public Ref {};
            }
            vexel::Made* makeMade();
            vexel::Made* makeMadeFrom(vexel::Counter* counter);
            vexel::Made* makeMadeOf(int number, const std::string& text);
        """
        with ModuleFolder(table) as folder:
            out = os.path.join(folder, 'out')
            self.assertEqual(bindgen.main([folder, out]), 0)
            with open(os.path.join(out, 'probe_counter.h'), 'w') as f:
                f.write(textwrap.dedent(header))
            flags = os.environ.get('VEXEL_BINDGEN_FLAGS', '').split(';')
            for name in sorted(os.listdir(out)):
                if not name.endswith('.cpp'):
                    continue
                with self.subTest(name):
                    result = subprocess.run([os.environ['VEXEL_BINDGEN_CXX'], '-std=c++17', '-fsyntax-only',
                                             '-Wall', '-Wextra', '-Wno-unused-parameter', '-Werror', '-I' + out]
                                            + [f for f in flags if f] + [os.path.join(out, name)],
                                            capture_output=True, text=True)
                    self.assertEqual(result.returncode, 0, result.stderr[-4000:])


def generate_ordered(classes, order):
    with ModuleFolder(classes, MODULE + ''.join('order     %s\n' % line for line in order)) as folder:
        module = bindtables.parse_module(folder)
        return module, bindgen.output_files(module, '/out')


class Order(unittest.TestCase):
    def test_order_lines_fix_the_registration_order_and_pass_over_missing_names(self):
        module, files = generate_ordered("""
            class Late
            class Root
            class Leaf : Root
            class Free
        """, ['Root NotYetBound Leaf', 'Late'])
        self.assertEqual([c.script_name for c in module.ordered_classes()], ['Root', 'Leaf', 'Late', 'Free'])
        text = files['/out/jsb_probe_auto.cpp']
        self.assertLess(text.index('js_register_probe_Leaf(cx, ns)'), text.index('js_register_probe_Late(cx, ns)'))

    def test_a_shared_script_name_is_told_apart_by_its_native(self):
        module, files = generate_ordered("""
            class System
            class System : System
              native SystemQuad
            class Spiral : System
        """, ['System=System System=SystemQuad Spiral'])
        self.assertEqual([c.native for c in module.ordered_classes()], ['System', 'SystemQuad', 'Spiral'])
        text = all_text(files)
        self.assertIn('JS::RootedObject parent(cx, jsb_System_prototype);', text)
        self.assertIn('JS::RootedObject parent(cx, jsb_SystemQuad_prototype);', text, 'the later class is the parent')

    def test_refused_orders_and_twins(self):
        with self.assertRaises(bindtables.TableError):
            generate_ordered("""
                class Root
                class Leaf : Root
            """, ['Leaf Root'])
        with self.assertRaises(bindtables.TableError):
            generate("""
                class A
                class A
            """)


class Ids(unittest.TestCase):
    def test_a_class_id_names_the_wrappers_of_a_native_in_another_namespace(self):
        _, files = generate("""
            class Engine
              native Audio::Engine
              id     Engine
              plain
              method setLevel 1  setLevel(number)  -> undefined
        """)
        text = all_text(files)
        self.assertIn('Audio::Engine* cobj = nullptr;', text)
        self.assertIn('js_probe_Engine_setLevel', text)
        self.assertIn('void js_register_probe_Engine(JSContext* cx, JS::HandleObject ns)', text)


class Globals(unittest.TestCase):
    def test_a_globals_word_names_the_module_symbols_apart_from_another_module(self):
        module_text = MODULE + "globals   ext\nsource    vexel/probe/jsb_probe_ext_auto\n"
        with ModuleFolder("""
            class View : vx.Layer
            class Table : View
        """, module_text) as folder:
            module = bindtables.parse_module(folder)
            files = bindgen.output_files(module, '/out')
        text = all_text(files)
        self.assertIn('extern JS::Heap<JSObject*> jsb_ext_View_prototype;', text)
        self.assertIn('JS::RootedObject parent(cx, jsb_ext_View_prototype);', text, 'a parent of the module')
        self.assertIn('JS::RootedObject parent(cx, jsb_Layer_prototype);', text, 'a parent of the core module')
        self.assertIn('jsb::tracePrototype(&jsb_ext_Table_prototype);', text)
        self.assertIn('constexpr const char* kJSBExtSource = "vexel/probe/jsb_probe_ext_auto";', text)
        self.assertNotIn('kJSBModuleSource', text, 'its header can stand beside another module\'s')
        self.assertNotIn(' jsb_View_', text)


class ConstructorHelpers(unittest.TestCase):
    def test_a_helper_makes_the_native_from_the_converted_arguments(self):
        _, files = generate("""
            class Manager
              constructor script @newCheckedManager(string, int)
        """)
        text = all_text(files)
        self.assertIn('auto* cobj = newCheckedManager(a0, a1);', text)
        self.assertNotIn('jsb::newNative<vexel::Manager>', text)
        for refused in ('constructor none @make()', 'constructor script @make'):
            with self.assertRaises(bindtables.TableError, msg=refused):
                generate("""
                    class Manager
                      %s
                """ % refused)


class CoreModule(unittest.TestCase):
    def test_the_core_classes_register_in_the_fixed_order_each_after_its_parent(self):
        module = bindtables.parse_module(os.path.join(ROOT, 'vexel', 'scripting', 'js-bindings', 'auto', 'vexel'))
        self.assertEqual(len(module.order), 264)
        order = module.ordered_classes()
        position = {id(c): i for i, c in enumerate(order)}
        for c in order:
            parent = module.parent_of(c)
            if parent is not None:
                self.assertLess(position[id(parent)], position[id(c)], '%s after its parent' % c.script_name)
        listed = module.listed_classes()
        self.assertEqual(order[:len(listed)], listed, 'the listed classes come first, in the listed order')




FUN_MODULE = """
register  register_probe_functions
output    jsb_probe_functions
source    probe.cpp
fail      probe_fail
arg       float  float   probe_to_float
arg       body   Body*   probe_to_body  late
result    float  probe_float_value
this      body   Body*   probe_this_body  late
tables    probe.fun
"""


class FunctionTables(unittest.TestCase):
    def generate(self, table):
        folder = tempfile.mkdtemp(prefix='fungen-')
        try:
            with open(os.path.join(folder, 'module.fun'), 'w') as f:
                f.write(textwrap.dedent(FUN_MODULE))
            with open(os.path.join(folder, 'probe.fun'), 'w') as f:
                f.write(textwrap.dedent(table))
            module = fungen.parse_module(folder)
            return fungen.source_text(module)
        finally:
            shutil.rmtree(folder)

    def test_a_late_handle_converts_again_after_an_object_argument(self):
        text = self.generate("""
            fn  cpBodySetMass     body, float
            fn  cpBodyGetMass     body          -> float
            class Body body
              method setMass      float
        """)
        again = 'if ((args[1].isObject()) && !probe_to_body(cx, args[0], &a0)) return probe_fail('
        self.assertIn(again, text, 'a later valueOf may free the body')
        self.assertLess(text.index('probe_to_float(cx, args[1], &a1)'), text.index(again))
        self.assertEqual(text.count('probe_to_body(cx, args[0], &a0)'), 3,
                         'no second conversion where nothing converts after the handle')
        self.assertIn('if ((args[0].isObject()) && !probe_this_body(cx, args, "JSB_cpBody_setMass", &self)) '
                      'return false;', text)

    def test_a_late_kind_is_a_fourth_word(self):
        with self.assertRaises(fungen.TableError):
            folder = tempfile.mkdtemp(prefix='fungen-')
            try:
                with open(os.path.join(folder, 'module.fun'), 'w') as f:
                    f.write(textwrap.dedent(FUN_MODULE).replace('probe_to_body  late', 'probe_to_body  soon'))
                fungen.parse_module(folder)
            finally:
                shutil.rmtree(folder)


if __name__ == '__main__':
    unittest.main()
