#!/usr/bin/env python3
"""Writes the C++ of a module of plain script functions (a library's C functions, one wrapper each)
from its tables.

    fungen.py <module folder> <output folder>         writes <output>.hpp and <output>.cpp
    fungen.py --list <module folder> <output folder>  prints the files it would write
    fungen.py --inputs <module folder>                prints the tables it reads

The module file, "module.fun":

    register  register_vexel_chipmunk_functions   # defines every function on the object it is given
    output    js_bindings_chipmunk_functions      # base name of the generated sources
    source    vexel/.../js_bindings_chipmunk_functions.cpp  # the file its failure lines name
    include   vexel/.../js_bindings_chipmunk_manual.h       # headers of the converters (repeatable)
    call      cpcompat::                          # what precedes a native name in a call
    strip     cp                                  # the prefix a script name drops
    fail      jsb_cp_fail                         # bool (cx, file, line, wrapper, message)
    after     cpcompat::takeFault()               # optional: a text that fails the call once made
    arg       float  cpFloat  jsb_cp_to_float     # kind, C++ type, bool (cx, value, out*)
    arg       body   cpBody*  jsb_cp_to_body  late  # "late": a pointer to what a script can free
    result    float  jsb_cp_float_value           # kind, JS::Value (cx, native result)
    tables    arbiter.fun body.fun

A table holds one row per function, the native name, its argument kinds and its result kind:

    fn  cpArbiterGetDepth    arbiter, int            -> float
    or  cpPivotJointNew2     body?, body?, vect, vect     # another form, told apart by its count
    fn  glBufferData = checkedBufferData  enum, view, enum   # the wrapper of glBufferData calls another

Further module lines: "length glBufferData 4" declares another length than the argument count,
"readonly" defines the functions read-only as well; "order declared" registers the functions in the order of the tables (the
default is the byte order of the native names); "underscore glAttachShader ..." gives those
script names a leading underscore.

Class blocks give the methods of a script class, each calling the function named "cp", the class
and the method (first letter raised) with the handle of `this` first:

    class  GrooveJoint  constraint                # script class, the kind of `this` (a "this" line)
      new    cpGrooveJointNew   obody, obody, vect, vect, vect   # the constructor: owns what it makes
      or     cpPivotJointNew2   obody, obody, vect, vect
      method getAnchr2                       -> vect
      method init       = cpSpaceInit        -> self    # another native; "self" answers `this`
      hand   addBody    JSB_cpSpace_addBody  1          # a hand-written native, in table order

    this      body  cpBody*  jsb_cp_this_body    # module line: bool (cx, args, wrapper, out*) [late]
    construct jsb_cp_construct                   # module line: bool (cx, args, class name, handle)

The wrapper is "JSB_" and the native name; the script name is the native name without the strip
prefix, its first letter in lower case; the declared length is the first form's count. Functions
are registered in the byte order of their native names. A wrapper converts every argument (all of
them, also after a failure), fails with "Error processing arguments" when any failed and with
"Invalid number of arguments" for a count no form takes.

Converting an object runs script (valueOf, toString, getters), which can free what a converted
pointer names. A "late" kind (or `this` of a "late" kind) is a pointer to an object that scripts
can free: when an object argument converted after it, the wrapper converts it again once every
argument has converted, so that the call takes only a pointer that is still live (or fails with
"Error processing arguments").
"""

import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from bindgen import Writer, c_string, write_if_changed  # noqa: E402

IDENT = re.compile(r'^[A-Za-z_][A-Za-z0-9_]*$')
FLAGS = 'JSPROP_ENUMERATE | JSPROP_PERMANENT'
COUNT_TEXT = 'Invalid number of arguments'
ARGS_TEXT = 'Error processing arguments'


class TableError(Exception):
    def __init__(self, path, line, message):
        super().__init__('%s:%d: %s' % (path, line, message))


class Form:
    def __init__(self, native, args, result, line, callee=None):
        self.native = native
        self.callee = callee or native
        self.args = args
        self.result = result
        self.line = line


class Function:
    def __init__(self, form):
        self.forms = [form]

    @property
    def native(self):
        return self.forms[0].native

    @property
    def wrapper(self):
        return 'JSB_' + self.native

    @property
    def length(self):
        return len(self.forms[0].args)


class Module:
    def __init__(self, folder):
        self.folder = folder
        self.register = None
        self.output = None
        self.source = None
        self.includes = []
        self.call = ''
        self.strip = ''
        self.fail = None
        self.after = None
        self.args = {}      # kind -> (C++ type, converter)
        self.late = set()   # kinds converted again after a later object argument (arg and this)
        self.results = {}   # kind -> value maker
        self.tables = []
        self.functions = []
        self.this = {}      # kind -> (C++ type, converter)
        self.this_late = set()
        self.construct = None
        self.classes = []
        self.order = 'native'
        self.underscore = set()
        self.lengths = {}   # native -> declared length, where it is not the argument count
        self.readonly = False

    def script_name(self, native):
        name = native[len(self.strip):] if native.startswith(self.strip) else native
        return ('_' if native in self.underscore else '') + name[:1].lower() + name[1:]


def words(line):
    return line.split('#', 1)[0].split()


def parse_module(folder):
    path = os.path.join(folder, 'module.fun')
    module = Module(folder)
    with open(path, encoding='utf-8') as f:
        for n, line in enumerate(f, 1):
            w = words(line)
            if not w:
                continue
            key, rest = w[0], w[1:]
            if key in ('register', 'output', 'source', 'call', 'strip', 'fail', 'after') and len(rest) == 1:
                setattr(module, key, rest[0])
            elif key == 'include':
                module.includes += rest
            elif key == 'arg' and (len(rest) == 3 or rest[3:] == ['late']):
                module.args[rest[0]] = (rest[1], rest[2])
                if rest[3:]:
                    module.late.add(rest[0])
            elif key == 'result' and len(rest) == 2:
                module.results[rest[0]] = rest[1]
            elif key == 'tables':
                module.tables += rest
            elif key == 'this' and (len(rest) == 3 or rest[3:] == ['late']):
                module.this[rest[0]] = (rest[1], rest[2])
                if rest[3:]:
                    module.this_late.add(rest[0])
            elif key == 'construct' and len(rest) == 1:
                module.construct = rest[0]
            elif key == 'order' and rest in (['declared'], ['native']):
                module.order = rest[0]
            elif key == 'underscore':
                module.underscore.update(rest)
            elif key == 'length' and len(rest) == 2:
                module.lengths[rest[0]] = int(rest[1])
            elif key == 'readonly' and not rest:
                module.readonly = True
            else:
                raise TableError(path, n, 'unknown line: %s' % line.strip())
    for key in ('register', 'output', 'source', 'fail'):
        if not getattr(module, key):
            raise TableError(path, 1, 'missing "%s" line' % key)
    by_native = {}
    for table in module.tables:
        parse_table(module, os.path.join(folder, table), by_native)
    if module.order == 'declared':
        module.functions = list(by_native.values())
    else:
        module.functions = [by_native[k] for k in sorted(by_native)]
    return module


class Method:
    def __init__(self, name, native, args, result, hand=None, length=None):
        self.name = name
        self.native = native
        self.args = args
        self.result = result
        self.hand = hand
        self.length = length if length is not None else len(args)


class ClassBlock:
    def __init__(self, name, this):
        self.name = name
        self.this = this
        self.news = []          # Forms of the constructor
        self.methods = []


def parse_class_line(module, path, n, w, cls):
    key = w[0]
    if key == 'new' or (key == 'or' and cls.news):
        native, args, result = w[1], ' '.join(w[2:]), None
        arglist = [a.strip() for a in args.split(',')] if args.strip() else []
        for a in arglist:
            if a not in module.args:
                raise TableError(path, n, 'unknown argument kind "%s"' % a)
        cls.news.append(Form(native, arglist, 'none', n))
        return
    if key == 'hand' and len(w) == 4:
        cls.methods.append(Method(w[1], None, [], None, hand=w[2], length=int(w[3])))
        return
    if key == 'method':
        text = ' '.join(w[2:])
        result = 'none'
        if '->' in text:
            text, result = [t.strip() for t in text.split('->', 1)]
        native = 'cp%s%s%s' % (cls.name, w[1][:1].upper(), w[1][1:])
        if text.startswith('='):
            parts = text[1:].strip().split(None, 1)
            native = parts[0]
            text = parts[1] if len(parts) > 1 else ''
        arglist = [a.strip() for a in text.split(',')] if text.strip() else []
        for a in arglist:
            if a not in module.args:
                raise TableError(path, n, 'unknown argument kind "%s"' % a)
        if result not in ('none', 'self') and result not in module.results:
            raise TableError(path, n, 'unknown result kind "%s"' % result)
        cls.methods.append(Method(w[1], native, arglist, result))
        return
    raise TableError(path, n, 'unknown class line: %s' % ' '.join(w))


ROW = re.compile(r'^(fn|or)\s+([A-Za-z_][A-Za-z0-9_]*)\s*(.*?)\s*(?:->\s*([A-Za-z_][A-Za-z0-9_?]*))?\s*$')


def parse_table(module, path, by_native):
    last = None
    cls = None
    with open(path, encoding='utf-8') as f:
        for n, line in enumerate(f, 1):
            text = line.split('#', 1)[0].strip()
            if not text:
                continue
            w = text.split()
            if w[0] == 'class':
                if len(w) != 3 or w[2] not in module.this:
                    raise TableError(path, n, 'a class line names the class and the kind of this')
                cls = ClassBlock(w[1], w[2])
                module.classes.append(cls)
                continue
            if cls is not None:
                parse_class_line(module, path, n, w, cls)
                continue
            m = ROW.match(text)
            if not m:
                raise TableError(path, n, 'not a row: %s' % text)
            key, native, arg_text, result = m.groups()
            callee = None
            if arg_text.startswith('='):
                parts = arg_text[1:].strip().split(None, 1)
                callee = parts[0]
                arg_text = parts[1] if len(parts) > 1 else ''
            args = [a.strip() for a in arg_text.split(',')] if arg_text.strip() else []
            for a in args:
                if a not in module.args:
                    raise TableError(path, n, 'unknown argument kind "%s"' % a)
            if key == 'fn':
                result = result or 'none'
                if result != 'none' and result not in module.results:
                    raise TableError(path, n, 'unknown result kind "%s"' % result)
                if native in by_native:
                    raise TableError(path, n, '%s is declared twice' % native)
                last = Function(Form(native, args, result, n, callee))
                by_native[native] = last
            else:
                if last is None:
                    raise TableError(path, n, '"or" before any "fn"')
                if any(len(f.args) == len(args) for f in last.forms):
                    raise TableError(path, n, 'two forms of %s take %d arguments' % (last.native, len(args)))
                last.forms.append(Form(native, args, result or last.forms[0].result, n, callee))


def later_objects(count, after):
    """The test that an argument after `after` (-1: any) is an object, whose conversion ran script."""
    return ' || '.join('args[%d].isObject()' % j for j in range(after + 1, count))


def emit_late(w, module, kinds, fail, indent):
    """Converts each late argument again when an object argument converted after it."""
    for i, kind in enumerate(kinds):
        test = later_objects(len(kinds), i)
        if kind not in module.late or not test:
            continue
        converter = module.args[kind][1]
        w('if ((%s) && !%s(cx, args[%d], &a%d)) return %s;' % (test, converter, i, i, fail % c_string(ARGS_TEXT)),
          indent)


def emit_form(w, module, fn, form):
    name = c_string(fn.wrapper)
    fail = '%s(cx, kSource, __LINE__, %s, %%s)' % (module.fail, name)
    w('if (argc == %d) {' % len(form.args), 1)
    if form.args:
        w('bool ok = true;', 2)
        for i, kind in enumerate(form.args):
            cpp, converter = module.args[kind]
            w('%s a%d{};' % (cpp, i), 2)
            w('if (!%s(cx, args[%d], &a%d)) ok = false;' % (converter, i, i), 2)
        w('if (!ok) return %s;' % (fail % c_string(ARGS_TEXT)), 2)
        emit_late(w, module, form.args, fail, 2)
    call = '%s%s(%s)' % (module.call, form.callee, ', '.join('a%d' % i for i in range(len(form.args))))
    if form.result == 'none':
        w('%s;' % call, 2)
    else:
        w('auto result = %s;' % call, 2)
    if module.after:
        w('if (const char* text = %s) return %s;' % (module.after, fail % 'text'), 2)
    if form.result == 'none':
        w('args.rval().setUndefined();', 2)
    else:
        w('args.rval().set(%s(cx, result));' % module.results[form.result], 2)
    w('return true;', 2)
    w('}', 1)


def emit_method(w, module, cls, m):
    wrapper = 'JSB_cp%s_%s' % (cls.name, m.name)
    name = c_string(wrapper)
    fail = '%s(cx, kSource, __LINE__, %s, %%s)' % (module.fail, name)
    cpp, this_conv = module.this[cls.this]
    w('bool %s(JSContext* cx, unsigned argc, JS::Value* vp)' % wrapper)
    w('{')
    w('JS::CallArgs args = JS::CallArgsFromVp(argc, vp);', 1)
    w('if (argc != %d) return %s;' % (len(m.args), fail % c_string(COUNT_TEXT)), 1)
    w('%s self{};' % cpp, 1)
    w('if (!%s(cx, args, %s, &self)) return false;' % (this_conv, name), 1)
    if m.args:
        w('bool ok = true;', 1)
        for i, kind in enumerate(m.args):
            acpp, converter = module.args[kind]
            w('%s a%d{};' % (acpp, i), 1)
            w('if (!%s(cx, args[%d], &a%d)) ok = false;' % (converter, i, i), 1)
        w('if (!ok) return %s;' % (fail % c_string(ARGS_TEXT)), 1)
        emit_late(w, module, m.args, fail, 1)
        if cls.this in module.this_late and later_objects(len(m.args), -1):
            w('if ((%s) && !%s(cx, args, %s, &self)) return false;' % (later_objects(len(m.args), -1), this_conv, name),
              1)
    call = '%s%s(%s)' % (module.call, m.native, ', '.join(['self'] + ['a%d' % i for i in range(len(m.args))]))
    if m.result in ('none', 'self'):
        w('%s;' % call, 1)
    else:
        w('auto result = %s;' % call, 1)
    if module.after:
        w('if (const char* text = %s) return %s;' % (module.after, fail % 'text'), 1)
    if m.result == 'none':
        w('args.rval().setUndefined();', 1)
    elif m.result == 'self':
        w('args.rval().set(args.thisv());', 1)
    else:
        w('args.rval().set(%s(cx, result));' % module.results[m.result], 1)
    w('return true;', 1)
    w('}')
    w()
    return wrapper


def emit_constructor(w, module, cls):
    wrapper = 'JSB_cp%s_constructor' % cls.name
    name = c_string(wrapper)
    fail = '%s(cx, kSource, __LINE__, %s, %%s)' % (module.fail, name)
    w('bool %s(JSContext* cx, unsigned argc, JS::Value* vp)' % wrapper)
    w('{')
    w('JS::CallArgs args = JS::CallArgsFromVp(argc, vp);', 1)
    for form in sorted(cls.news, key=lambda f: len(f.args)):
        w('if (argc == %d) {' % len(form.args), 1)
        if form.args:
            w('bool ok = true;', 2)
            for i, kind in enumerate(form.args):
                acpp, converter = module.args[kind]
                w('%s a%d{};' % (acpp, i), 2)
                w('if (!%s(cx, args[%d], &a%d)) ok = false;' % (converter, i, i), 2)
            w('if (!ok) return %s;' % (fail % c_string(ARGS_TEXT)), 2)
            emit_late(w, module, form.args, fail, 2)
        w('auto made = %s%s(%s);' % (module.call, form.native, ', '.join('a%d' % i for i in range(len(form.args)))), 2)
        if module.after:
            w('if (const char* text = %s) return %s;' % (module.after, fail % 'text'), 2)
        w('return %s(cx, args, %s, made);' % (module.construct, c_string(cls.name)), 2)
        w('}', 1)
    w('return %s;' % (fail % c_string(COUNT_TEXT)), 1)
    w('}')
    w()
    return wrapper


def emit_classes(w, module):
    for cls in module.classes:
        wrappers = []
        for m in cls.methods:
            wrappers.append(m.hand if m.hand else emit_method(w, module, cls, m))
        if cls.news:
            emit_constructor(w, module, cls)
        w('const JSFunctionSpec k%sMethods[] = {' % cls.name)
        for m, wrapper in zip(cls.methods, wrappers):
            w('JS_FN(%s, %s, %d, %s),' % (c_string(m.name), wrapper, m.length, FLAGS), 1)
        w('JS_FS_END,', 1)
        w('};')
        w()


def emit_class_lookup(w, module):
    w('const JSFunctionSpec* %s_methods(const char* className)' % module.register)
    w('{')
    for cls in module.classes:
        w('if (std::strcmp(className, %s) == 0) return k%sMethods;' % (c_string(cls.name), cls.name), 1)
    w('return nullptr;', 1)
    w('}')
    w()
    w('JSNative %s_constructor(const char* className)' % module.register)
    w('{')
    for cls in module.classes:
        if cls.news:
            w('if (std::strcmp(className, %s) == 0) return JSB_cp%s_constructor;' % (c_string(cls.name), cls.name), 1)
    w('return nullptr;', 1)
    w('}')
    w()


def source_text(module):
    w = Writer()
    w('// Generated by tools/bindgen/fungen.py from the tables of %s; do not edit.' % os.path.basename(
        os.path.normpath(module.folder)))
    w('#include "%s.hpp"' % module.output)
    w()
    w('#include <js/PropertyAndElement.h>')
    w('#include <js/PropertySpec.h>')
    w()
    w('#include <cstring>')
    w()
    for inc in module.includes:
        w('#include "%s"' % inc)
    w()
    w('namespace {')
    w()
    w('// The file named in the "jsb: ERROR" line of these wrappers.')
    w('constexpr const char* kSource = %s;' % c_string(module.source))
    w()
    for fn in module.functions:
        w('bool %s(JSContext* cx, unsigned argc, JS::Value* vp)' % fn.wrapper)
        w('{')
        w('JS::CallArgs args = JS::CallArgsFromVp(argc, vp);', 1)
        for form in sorted(fn.forms, key=lambda f: len(f.args)):
            emit_form(w, module, fn, form)
        w('return %s(cx, kSource, __LINE__, %s, %s);' % (module.fail, c_string(fn.wrapper), c_string(COUNT_TEXT)), 1)
        w('}')
        w()
    emit_classes(w, module)
    w('const JSFunctionSpec kFunctions[] = {')
    flags = FLAGS + (' | JSPROP_READONLY' if module.readonly else '')
    for fn in module.functions:
        length = module.lengths.get(fn.native, fn.length)
        w('JS_FN(%s, %s, %d, %s),' % (c_string(module.script_name(fn.native)), fn.wrapper, length, flags), 1)
    w('JS_FS_END,', 1)
    w('};')
    w()
    w('} // namespace')
    w()
    if module.classes:
        emit_class_lookup(w, module)
    w('void %s(JSContext* cx, JS::HandleObject target)' % module.register)
    w('{')
    w('JS_DefineFunctions(cx, target, kFunctions);', 1)
    w('}')
    w()
    w('const JSFunctionSpec* %s_specs()' % module.register)
    w('{')
    w('return kFunctions;', 1)
    w('}')
    w()
    w('size_t %s_count()' % module.register)
    w('{')
    w('return %d;' % len(module.functions), 1)
    w('}')
    return w.text()


def header_text(module):
    w = Writer()
    w('// Generated by tools/bindgen/fungen.py; do not edit.')
    w('#pragma once')
    w()
    w('#include <jsapi.h>')
    w()
    w('#include <cstddef>')
    w()
    w('// Defines the %d generated functions on the object, enumerable and permanent, in the byte order'
      % len(module.functions))
    w('// of their native names.')
    w('void %s(JSContext* cx, JS::HandleObject target);' % module.register)
    w('size_t %s_count();' % module.register)
    w('// The table itself (ending in JS_FS_END), for a registration that interleaves other functions.')
    w('const JSFunctionSpec* %s_specs();' % module.register)
    if module.classes:
        w('// The method table of a class of the tables (null for another name), and its constructor')
        w('// (null for a class that has none).')
        w('const JSFunctionSpec* %s_methods(const char* className);' % module.register)
        w('JSNative %s_constructor(const char* className);' % module.register)
    return w.text()


def output_files(module, out):
    return {
        os.path.join(out, module.output + '.hpp'): header_text(module),
        os.path.join(out, module.output + '.cpp'): source_text(module),
    }


def module_inputs(folder):
    module = parse_module(folder)
    return [os.path.join(folder, 'module.fun')] + [os.path.join(folder, t) for t in module.tables]


def main(argv):
    try:
        if argv[:1] == ['--inputs']:
            print(';'.join(module_inputs(argv[1])))
            return 0
        listing = argv[:1] == ['--list']
        if listing:
            argv = argv[1:]
        folder, out = argv
        files = output_files(parse_module(folder), out)
        if listing:
            print(';'.join(sorted(files)))
            return 0
        os.makedirs(out, exist_ok=True)
        for path, text in files.items():
            write_if_changed(path, text)
        return 0
    except (TableError, OSError) as e:
        print('fungen: %s' % e, file=sys.stderr)
        return 1


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
