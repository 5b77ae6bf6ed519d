#!/usr/bin/env python3
"""Writes the C++ of a generated binding module from its tables (see bindtables.py).

    bindgen.py <module folder> <output folder>      writes <output>.hpp and <output>_<n>.cpp
    bindgen.py --list <module folder> <output folder>  prints the files it would write
    bindgen.py --inputs <module folder>              prints the tables it reads

Every wrapper has one shape; the helpers it calls (jsb::..., in VXBindingSupport.h) hold the
conversions and error texts, so this file only decides what is converted and called in what order.
A conversion can run script (valueOf, toString, getters, proxies), so no wrapper keeps a raw pointer
into anything a later conversion could free or move: every argument converts into a value of its
own (strings, numbers, engine values and vectors are copies, and a vector retains its natives),
and the native of an object argument is held until the wrapper returns.
Files are rewritten only when their text changes, so a table edit rebuilds only what it touches.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import bindtables  # noqa: E402

SUPPORT_HEADER = 'vexel/scripting/js-bindings/auto/VXBindingSupport.h'
FLAGS = 'JSPROP_ENUMERATE | JSPROP_PERMANENT'


def c_string(text):
    return '"' + text.replace('\\', '\\\\').replace('"', '\\"') + '"'


class Writer:
    def __init__(self):
        self.lines = []

    def __call__(self, text='', indent=0):
        for line in text.split('\n') if text else ['']:
            self.lines.append(('    ' * indent + line) if line else '')

    def text(self):
        return '\n'.join(self.lines) + '\n'


def source_constant(module):
    """The constant naming a module's own source. A module with a "globals" word names it with that
    word too, so that its header and another module's can be included together."""
    if module.globals:
        return 'kJSB%s%sSource' % (module.globals[0].upper(), module.globals[1:])
    return 'kJSBModuleSource'


def file_arg(module):
    """The trailing argument that names a module's own source in its failure lines (none for the
    core module, whose file is the helpers' default)."""
    return ', ' + source_constant(module) if module.source else ''


def root_name(cls, module):
    if module.cpp_namespace == 'vexel':
        return 'vexel::%s' % cls.native
    return native_type(cls, module)


def native_type(cls_or_name, module):
    name = cls_or_name if isinstance(cls_or_name, str) else cls_or_name.native
    if '::' in name or not module.cpp_namespace:
        return name
    return '%s::%s' % (module.cpp_namespace, name)


def object_type(name, module):
    return native_type(name, module)


def arg_local_type(arg, module):
    if arg.kind == 'object':
        return '%s*' % object_type(arg.object_type, module)
    if arg.kind == 'function':
        return 'std::function<%s>' % arg.callback
    if arg.kind == 'vector':
        return 'vexel::Vector<%s*>' % object_type(arg.object_type, module)
    return arg.cpp


def emit_conversion(w, arg, index, value, module, wrapper, on_fail, indent):
    """Declares a<index> and converts `value` into it. `on_fail` is the statement run when it fails
    ("ok = false;" to go on converting, "break;" to leave an overload form)."""
    name = 'a%d' % index
    local = arg_local_type(arg, module)
    if arg.kind == 'object':
        w('%s %s = nullptr;' % (local, name), indent)
        w('jsb::Conv c%d = jsb::toObject(cx, %s, &%s, %s);' % (index, value, name, 'true' if arg.nonnull else 'false'),
          indent)
        w('if (c%d == jsb::Conv::InvalidNative) return jsb::invalidNativeArgument(cx, __LINE__, %s%s);'
          % (index, c_string(wrapper), file_arg(module)), indent)
        w('if (c%d != jsb::Conv::Ok) { %s }' % (index, on_fail), indent)
        # Held until the wrapper returns: converting a later argument runs script, which may let go of
        # what held the native (its parent, the autorelease pool that a main loop drains).
        w('vexel::CallOutScope held%d(jsb::heldForCall(%s));' % (index, name), indent)
        return
    if arg.kind == 'vector':
        w('%s %s;' % (local, name), indent)
        w('if (!jsb::toVector<%s>(cx, %s, &%s)) { %s }' % (object_type(arg.object_type, module), value, name, on_fail),
          indent)
        return
    if arg.kind == 'function':
        w('%s %s = jsb::makeCallback<%s>(cx, self, %s);' % (local, name, arg.callback, value), indent)
        if arg.nonnull:
            # The engine calls this callback unconditionally: a value that is no function fails.
            w('if (!%s) { %s }' % (name, on_fail), indent)
        return
    if arg.kind == 'none':
        # No script conversion exists for this native type: the call can never be made.
        w('if (true) { %s }' % on_fail, indent)
        return
    if arg.kind == 'null':
        # An out-slot of the engine's that scripts cannot receive: only null is taken.
        w('if (!%s.isNull()) { %s }' % (value, on_fail), indent)
        return
    if arg.kind == 'bool':
        w('bool %s = jsb::toBool(%s);' % (name, value), indent)
        return
    w('%s %s{};' % (local, name), indent)
    converter = {
        'number': 'jsb::toNumber', 'int': 'jsb::toInt32', 'uint': 'jsb::toUint32', 'ushort': 'jsb::toUint16',
        'string': 'jsb::toString', 'cstring': 'jsb::toString', 'text': 'jsb::toText', 'long': 'jsb::toLong', 'ssize': 'jsb::toSsize',
        'size': 'jsb::toSize', 'point': 'jsb::toPoint',
        'named': 'jsb::fromScript',
    }[arg.kind]
    w('if (!%s(cx, %s, &%s)) { %s }' % (converter, value, name, on_fail), indent)


def pass_expr(arg, index):
    name = 'a%d' % index
    if arg.kind in ('none', 'null'):
        return 'nullptr'
    if arg.kind == 'cstring':
        return '%s.c_str()' % name
    if arg.cast:
        return 'static_cast<%s>(%s)' % (arg.cast, name)
    return name


def call_expr(cls, method, form, passed, module):
    args = ', '.join(passed)
    if form.call.startswith('@'):
        target = [] if method.static else ['cobj']
        if form.result.kind == 'value':
            target = ['cx'] + target
        return '%s(%s)' % (form.call[1:], ', '.join(target + passed))
    if method.static:
        return '%s::%s(%s)' % (native_type(cls, module), form.call, args)
    return 'cobj->%s(%s)' % (form.call, args)


# How a native result of each kind becomes a script value; {0} is the native call, {1} the type of
# an object result.
RESULT_VALUES = {
    'number': 'jsb::numberValue({0})',
    'int': 'JS::Int32Value(static_cast<int32_t>({0}))',
    'uint': 'jsb::uint32Value(static_cast<uint32_t>({0}))',
    'ushort': 'JS::Int32Value(static_cast<uint16_t>({0}))',
    'bool': 'JS::BooleanValue({0})',
    'string': 'jsb::stringValue(cx, {0})',
    'cstring': 'jsb::cStringValue(cx, {0})',
    'text': 'jsb::textValue(cx, {0})',
    'long': 'jsb::longValue(cx, {0})',
    'ssize': 'jsb::ssizeValue({0})',
    'object': 'jsb::objectValue<{1}>(cx, {0})',
    'array': 'jsb::arrayValue<{1}>(cx, {0})',
    'map': 'jsb::mapValue<{1}>(cx, {0})',
    'owned': 'jsb::ownedValue<{1}>(cx, {0})',
    'named': 'jsb::toScript(cx, {0})',
    'value': '{0}',
}


def result_value(result, expr, module):
    native = object_type(result.object_type, module) if result.object_type else None
    return RESULT_VALUES[result.kind].format(expr, native)


def emit_call(w, cls, method, form, count, module, indent):
    passed = [pass_expr(a, i) for i, a in enumerate(form.args[:count])]
    passed += [a.default for a in form.args[count:]]
    expr = call_expr(cls, method, form, passed, module)
    if method.options.get('init'):
        # An init that succeeds makes a native that awaited it usable.
        w('args.rval().set(jsb::initResult(args, %s));' % expr, indent)
    elif method.options.get('checked'):
        # The helper refuses arguments the engine cannot take.
        w('if (!%s) return jsb::argumentError(cx, __LINE__, %s%s);' % (expr, c_string(method.wrapper), file_arg(module)),
          indent)
        w('args.rval().setUndefined();', indent)
    elif form.result.kind == 'null':
        # The native result has no script form: the native is not called.
        w('args.rval().setNull();', indent)
    elif form.result.kind == 'undefined':
        w('%s;' % expr, indent)
        w('args.rval().setUndefined();', indent)
    else:
        w('args.rval().set(%s);' % result_value(form.result, expr, module), indent)
    w('return true;', indent)


def emit_this(w, cls, method, module, wrapper):
    # `this` is rooted only for the callbacks made from `function` arguments, which keep it.
    keeps_this = any(a.kind == 'function' for f in method.forms for a in f.args)
    if keeps_this:
        w('JS::RootedObject self(cx, args.thisv().isObject() ? &args.thisv().toObject() : nullptr);', 1)
    if method.static:
        return
    w('%s* cobj = nullptr;' % native_type(cls, module), 1)
    if method.options.get('init') or method.options.get('before-init'):
        w('if (!jsb::initThis(cx, args, &cobj, __LINE__, %s%s)) return false;' % (c_string(wrapper), file_arg(module)),
          1)
        w('vexel::CallOutScope held(jsb::heldForCall(cobj));', 1)
        return
    w('if (!jsb::thisNative(cx, %s, &cobj, __LINE__, %s%s)) return false;'
      % ('self' if keeps_this else 'args', c_string(wrapper), file_arg(module)), 1)
    # The call may let go of what held the object (initialising again lets go of all it had), and
    # the object's own code goes on after that.
    w('vexel::CallOutScope held(jsb::heldForCall(cobj));', 1)


def never_converts(form, count):
    """A form with an argument that has no script conversion: it converts what it can and fails,
    and the engine is never called (nor need the call compile)."""
    return any(a.kind == 'none' for a in form.args[:count])


def emit_unused(w, form, count, indent):
    """What a form that never converts declared and leaves unread: the booleans it converted, and
    the call's arguments when no conversion read them."""
    args = form.args[:count]
    for i, arg in enumerate(args):
        if arg.kind == 'bool':
            w('(void)a%d;' % i, indent)
    if all(a.kind == 'none' for a in args):
        w('(void)args;', indent)


def emit_converting_branch(w, cls, method, form, count, module, wrapper, indent):
    """Converts every argument present (all run), then fails or calls."""
    if count:
        w('bool ok = true;', indent)
        for i, arg in enumerate(form.args[:count]):
            emit_conversion(w, arg, i, 'args[%d]' % i, module, wrapper, 'ok = false;', indent)
        if never_converts(form, count):
            w('(void)ok;', indent)
            emit_unused(w, form, count, indent)
            w('return jsb::argumentError(cx, __LINE__, %s%s);' % (c_string(wrapper), file_arg(module)), indent)
            return
        w('if (!ok) return jsb::argumentError(cx, __LINE__, %s%s);' % (c_string(wrapper), file_arg(module)), indent)
    emit_call(w, cls, method, form, count, module, indent)


# Value types whose results are plain objects of at most four number properties: a getter of one,
# taking no arguments, gets a script form that makes its result in place (see emit_in_place).
IN_PLACE_RESULTS = {'Vec2', 'Vec3', 'Vec4', 'Size', 'Rect', 'Color3B', 'Color4B', 'Color4F', 'Quaternion',
                    'BlendFunc'}


def in_place(method):
    if method.static or len(method.forms) != 1:
        return False
    form = method.forms[0]
    return form.counts == [0] and form.result.kind == 'named' and form.result.cpp in IN_PLACE_RESULTS


def emit_in_place(w, cls, method, module):
    """The native of a getter's script form, called as (this, result, count of the call's arguments):
    the same checks in the same order as the wrapper, with the result made in the object given."""
    wrapper = method.wrapper
    form = method.forms[0]
    w('static bool %s_in_place(JSContext* cx, unsigned argc, JS::Value* vp) {' % wrapper)
    w('JS::CallArgs args = JS::CallArgsFromVp(argc, vp);', 1)
    w('%s* cobj = nullptr;' % native_type(cls, module), 1)
    w('if (!jsb::selfNative(cx, args, &cobj, __LINE__, %s%s)) return false;' % (c_string(wrapper), file_arg(module)),
      1)
    w('unsigned count = jsb::callCount(args);', 1)
    w('if (count == 0) {', 1)
    expr = call_expr(cls, method, form, [], module)
    w('if (!jsb::toScriptInPlace(cx, args.get(1), %s)) return false;' % expr, 2)
    w('args.rval().setUndefined();', 2)
    w('return true;', 2)
    w('}', 1)
    if method.options.get('plain-count'):
        w('return jsb::countError(cx, %s);' % c_string(wrapper), 1)
    else:
        w('return jsb::countError(cx, %s, count, %d);' % (c_string(wrapper), form.required), 1)
    w('}')
    w()


def emit_method(w, cls, method, module):
    wrapper = method.wrapper
    w('static bool %s(JSContext* cx, unsigned argc, JS::Value* vp) {' % wrapper)
    w('JS::CallArgs args = JS::CallArgsFromVp(argc, vp);', 1)
    emit_this(w, cls, method, module, wrapper)
    shape = method.shape
    if shape == 'single' or shape == 'defaults':
        form = method.forms[0]
        for count in form.counts:
            w('if (argc == %d) {' % count, 1)
            emit_converting_branch(w, cls, method, form, count, module, wrapper, 2)
            w('}', 1)
        if method.static or method.options.get('plain-count'):
            w('return jsb::countError(cx, %s);' % c_string(wrapper), 1)
        else:
            w('return jsb::countError(cx, %s, argc, %d);' % (c_string(wrapper), form.required), 1)
    else:
        for n, form in enumerate(method.forms):
            count = len(form.args)
            w('if (argc == %d) do {' % count, 1)
            for i, arg in enumerate(form.args):
                emit_conversion(w, arg, i, 'args[%d]' % i, module, wrapper, 'break;', 2)
            if never_converts(form, count):
                emit_unused(w, form, count, 2)
            else:
                emit_call(w, cls, method, form, count, module, 2)
            w('} while (false);', 1)
        w('return jsb::countError(cx, %s);' % c_string(wrapper), 1)
    w('}')
    w()


def emit_native_maker(w, cls, module, wrapper):
    """Converts the constructor's arguments (read as undefined when missing) and returns the
    expression that makes the native from them: a hand-written maker's new native (not autoreleased)
    or null, as `new` gives."""
    passed = []
    if cls.constructor_args:
        w('bool ok = true;', 1)
        for i, arg in enumerate(cls.constructor_args):
            emit_conversion(w, arg, i, 'args.get(%d)' % i, module, wrapper, 'ok = false;', 1)
            passed.append(pass_expr(arg, i))
        w('if (!ok) return jsb::argumentError(cx, __LINE__, %s%s);' % (c_string(wrapper), file_arg(module)), 1)
    if cls.constructor_call:
        return '%s(%s)' % (cls.constructor_call[1:], ', '.join(passed))
    return 'jsb::newNative<%s>(%s)' % (native_type(cls, module), ', '.join(passed))


def emit_constructor(w, cls, module):
    name = '%s%s_constructor' % (module.wrapper_prefix(), cls.cpp_id)
    root = root_name(cls, module)
    w('static bool %s(JSContext* cx, unsigned argc, JS::Value* vp) {' % name)
    w('JS::CallArgs args = JS::CallArgsFromVp(argc, vp);', 1)
    if cls.constructor_forms:
        # One form per count: a value that does not convert leaves its form, as in an overloaded method.
        forms = [(cls.constructor_call, cls.constructor_args)] + cls.constructor_forms
        for helper, form_args in forms:
            w('if (argc == %d) do {' % len(form_args), 1)
            for i, arg in enumerate(form_args):
                emit_conversion(w, arg, i, 'args[%d]' % i, module, name, 'break;', 2)
            passed = ', '.join(pass_expr(arg, i) for i, arg in enumerate(form_args))
            w('auto* cobj = %s;' % adopt(cls, module, '%s(%s)' % (helper[1:], passed)), 2)
            w('return jsb::finishConstruction(cx, args, cobj, %s);' % c_string(root), 2)
            w('} while (false);', 1)
        w('return jsb::countError(cx, %s);' % c_string(name), 1)
        w('}')
        w()
        return name
    w('auto* cobj = %s;' % adopt(cls, module, emit_native_maker(w, cls, module, name)), 1)
    awaits = ', true' if module.awaits_init(cls) else ''
    w('return jsb::finishConstruction(cx, args, cobj, %s%s);' % (c_string(root), awaits), 1)
    w('}')
    w()
    return name


def adopt(cls, module, made):
    """The native a constructor makes; an owned class's natives are kept to be deleted at the end."""
    return 'jsb::adoptOwned<%s>(%s)' % (native_type(cls, module), made) if cls.owned else made


PROPERTY_CONVERTERS = {'number': 'jsb::toNumber', 'int': 'jsb::toInt32', 'uint': 'jsb::toUint32',
                       'string': 'jsb::toString'}


def emit_properties(w, cls, module):
    """The getter and setter of each field of a plain record."""
    t = native_type(cls, module)
    for prop, kind, _ in cls.properties:
        base = '%s%s' % (module.wrapper_prefix(), cls.cpp_id)
        getter, setter = '%s_get_%s' % (base, prop), '%s_set_%s' % (base, prop)
        w('static bool %s(JSContext* cx, unsigned argc, JS::Value* vp) {' % getter)
        w('JS::CallArgs args = JS::CallArgsFromVp(argc, vp);', 1)
        w('%s* cobj = nullptr;' % t, 1)
        w('if (!jsb::thisNative(cx, args, &cobj, __LINE__, %s%s)) return false;' % (c_string(getter), file_arg(module)), 1)
        w('args.rval().set(%s);' % RESULT_VALUES[kind].format('cobj->%s' % prop), 1)
        w('return true;', 1)
        w('}')
        w()
        w('static bool %s(JSContext* cx, unsigned argc, JS::Value* vp) {' % setter)
        w('JS::CallArgs args = JS::CallArgsFromVp(argc, vp);', 1)
        w('%s* cobj = nullptr;' % t, 1)
        w('if (!jsb::thisNative(cx, args, &cobj, __LINE__, %s%s)) return false;' % (c_string(setter), file_arg(module)), 1)
        if kind == 'bool':
            w('cobj->%s = jsb::toBool(args.get(0));' % prop, 1)
        else:
            w('%s value{};' % bindtables.ARG_SCALARS[kind], 1)
            w('if (!%s(cx, args.get(0), &value)) return jsb::newValueError(cx, __LINE__, %s%s);'
              % (PROPERTY_CONVERTERS[kind], c_string(setter), file_arg(module)), 1)
            w('cobj->%s = value;' % prop, 1)
        w('args.rval().setUndefined();', 1)
        w('return true;', 1)
        w('}')
        w()


def emit_ctor(w, cls, module):
    name = '%s%s_ctor' % (module.wrapper_prefix(), cls.cpp_id)
    root = root_name(cls, module)
    w('static bool %s(JSContext* cx, unsigned argc, JS::Value* vp) {' % name)
    w('JS::CallArgs args = JS::CallArgsFromVp(argc, vp);', 1)
    # "ctor" takes the constructor's arguments and makes the native the same way.
    native = emit_native_maker(w, cls, module, name)
    file = file_arg(module)
    if module.awaits_init(cls):
        file = ', %s, true' % (source_constant(module) if module.source else 'kJSBGeneratedSource')
    w('return jsb::bindCtor(cx, args, %s, %s, %s%s);' % (native, c_string(root), c_string(name), file), 1)
    w('}')
    w()
    return name


def symbol(cls, module):
    """The base name of a class's two globals (jsb_<id>_class and jsb_<id>_prototype); a module with
    a "globals" line puts its word in them, so that two modules may bind classes of one name."""
    return 'jsb_%s%s' % (module.globals + '_' if module.globals else '', cls.cpp_id)


def parent_prototype(cls, module):
    if not cls.parent:
        return 'nullptr'
    if '.' in cls.parent:
        # A class of another module: "module.Class" names its prototype global, "module.word.Class"
        # that of a module whose globals carry a word.
        parts = cls.parent.split('.')
        return 'jsb_%s_prototype' % '_'.join(parts[1:])
    parent = module.parent_of(cls)
    if parent is None:
        raise bindtables.TableError(cls.path, cls.line, 'unknown script parent %s' % cls.parent)
    return '%s_prototype' % symbol(parent, module)


def emit_class(w, cls, module):
    t = native_type(cls, module)
    w('// ---- %s.%s (%s) ----' % (module.namespace, cls.script_name, t))
    w()
    for m in cls.methods + cls.statics:
        emit_method(w, cls, m, module)
        if in_place(m):
            emit_in_place(w, cls, m, module)
    emit_properties(w, cls, module)
    if cls.constructor == 'script':
        ctor_fn = emit_constructor(w, cls, module)
    elif cls.constructor == 'conditional':
        ctor_fn = 'jsb_conditional_constructor<%s>' % t
    elif cls.constructor == 'refused':
        ctor_fn = '%s%s_constructor' % (module.wrapper_prefix(), cls.cpp_id)
        w('static bool %s(JSContext* cx, unsigned, JS::Value*) {' % ctor_fn)
        # Raised, so that a script can catch it: "none" ends the script without a message.
        w('JS_ReportErrorUTF8(cx, "%%s : the class cannot be constructed", %s);' % c_string(ctor_fn), 1)
        w('return false;', 1)
        w('}')
        w()
    else:
        ctor_fn = 'jsb_no_constructor'
    ctor_method = emit_ctor(w, cls, module) if cls.ctor else None
    fin = '%s%s_finalize' % (module.wrapper_prefix(), cls.cpp_id)
    w('static void %s(JS::GCContext*, JSObject*) {}' % fin)
    w()
    w('static const JSClassOps %s_classOps = {' % fin[:-len('_finalize')])
    w('nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, %s, nullptr, nullptr, nullptr,' % fin, 1)
    w('};')
    w('static const JSClass %s_jsclass = {%s, JSB_BOUND_CLASS_FLAGS | JSCLASS_FOREGROUND_FINALIZE, &%s_classOps,'
      ' nullptr, nullptr, nullptr};'
      % (fin[:-len('_finalize')], c_string(cls.class_name), fin[:-len('_finalize')]))
    w()
    reg = 'js_register_%s_%s' % (module.name, cls.cpp_id)
    w('void %s(JSContext* cx, JS::HandleObject ns) {' % reg)
    w('static const JSFunctionSpec methods[] = {', 1)
    for m in cls.methods:
        w('JS_FN(%s, %s, %d, %s),' % (c_string(m.script_name), m.wrapper, m.length, FLAGS), 2)
    if ctor_method:
        w('JS_FN("ctor", %s, 0, %s),' % (ctor_method, FLAGS), 2)
    w('JS_FS_END,', 2)
    w('};', 1)
    if cls.statics:
        w('static const JSFunctionSpec statics[] = {', 1)
        for m in cls.statics:
            w('JS_FN(%s, %s, %d, %s),' % (c_string(m.script_name), m.wrapper, m.length, FLAGS), 2)
        w('JS_FS_END,', 2)
        w('};', 1)
    w('JS::RootedObject parent(cx, %s);' % parent_prototype(cls, module), 1)
    sym = symbol(cls, module)
    w('%s_class = &%s_jsclass;' % (sym, fin[:-len('_finalize')]), 1)
    w('%s_prototype = jsb::initClass<%s>(cx, ns, parent, %s_class, %s, methods, %s);'
      % (sym, t, sym, ctor_fn, 'statics' if cls.statics else 'nullptr'), 1)
    if cls.properties:
        w('static const JSPropertySpec properties[] = {', 1)
        base = '%s%s' % (module.wrapper_prefix(), cls.cpp_id)
        for prop, _, _ in cls.properties:
            w('JS_PSGS(%s, %s_get_%s, %s_set_%s, %s),' % (c_string(prop), base, prop, base, prop, FLAGS), 2)
        w('JS_PS_END,', 2)
        w('};', 1)
        w('JS::RootedObject proto(cx, %s_prototype);' % sym, 1)
        w('if (proto) JS_DefineProperties(cx, proto, properties);', 1)
    in_place_methods = [m for m in cls.methods if in_place(m)]
    if in_place_methods:
        w('static const jsb::InPlaceMethod inPlace[] = {', 1)
        for m in in_place_methods:
            w('{%s, %s_in_place},' % (c_string(m.script_name), m.wrapper), 2)
        w('};', 1)
        w('jsb::installInPlaceMethods(cx, %s_prototype, %s, inPlace, %d);'
          % (sym, c_string(cls.class_name), len(in_place_methods)), 1)
    if cls.extend:
        snippet = '(function () { %s.%s.extend = vx.Class.extend; })()' % (module.namespace, cls.class_name)
        w('jsb::inheritExtend(cx, %s, %s, %s);'
          % (c_string(module.namespace), c_string(cls.class_name), c_string(snippet)), 1)
    w('}')
    w()


def header_text(module):
    w = Writer()
    w('// Generated by tools/bindgen from the %s tables; do not edit.' % module.name)
    w('#pragma once')
    w()
    w('#include "%s"' % SUPPORT_HEADER)
    w()
    if module.source:
        w('// The file named in the "jsb: ERROR" line of this module\'s wrappers.')
        w('constexpr const char* %s = %s;' % (source_constant(module), c_string(module.source)))
        w()
    for cls in module.ordered_classes():
        w('extern const JSClass* %s_class;' % symbol(cls, module))
        w('extern JS::Heap<JSObject*> %s_prototype;' % symbol(cls, module))
        w('void js_register_%s_%s(JSContext* cx, JS::HandleObject ns);' % (module.name, cls.cpp_id))
    w()
    w('// Defines every class of the module in the script object "%s" of the global.' % module.namespace)
    w('void %s(JSContext* cx, JS::HandleObject global);' % module.register)
    return w.text()


def source_texts(module):
    classes = module.ordered_classes()
    count = max(1, min(module.files, len(classes)))
    groups = [[] for _ in range(count)]
    for i, cls in enumerate(classes):
        groups[i * count // len(classes)].append(cls) if classes else None
    texts = []
    for n, group in enumerate(groups):
        w = Writer()
        w('// Generated by tools/bindgen from the %s tables; do not edit.' % module.name)
        w('#include "%s.hpp"' % module.output)
        w()
        includes = list(module.includes)
        for cls in group:
            includes += [i for i in cls.includes if i not in includes]
        for inc in includes:
            w('#include "%s"' % inc)
        w()
        if '::' in module.cpp_namespace:
            # A nested namespace: the engine's own names are used unqualified too.
            parts = module.cpp_namespace.split('::')
            for n in range(1, len(parts)):
                w('using namespace %s;' % '::'.join(parts[:n]))
        if module.cpp_namespace and module.cpp_namespace.split('::')[0] != 'vexel':
            # A namespace beside the engine's (the editor formats): the engine's value types unqualified.
            w('using namespace vexel;')
        w('using namespace %s;' % module.cpp_namespace if module.cpp_namespace else '')
        w()
        for cls in group:
            w('const JSClass* %s_class = nullptr;' % symbol(cls, module))
            w('JS::Heap<JSObject*> %s_prototype;' % symbol(cls, module))
        w()
        for cls in group:
            emit_class(w, cls, module)
        texts.append(w.text())
    w = Writer()
    w('// Generated by tools/bindgen from the %s tables; do not edit.' % module.name)
    w('#include "%s.hpp"' % module.output)
    w()
    w('void %s(JSContext* cx, JS::HandleObject global) {' % module.register)
    w('JS::RootedObject ns(cx, jsb::namespaceObject(cx, global, %s));' % c_string(module.namespace), 1)
    w('if (!ns) return;', 1)
    w('jsb::beginRegistration(cx);', 1)
    w('jsb::deferScriptForms();', 1)
    for cls in classes:
        w('jsb::tracePrototype(&%s_prototype);' % symbol(cls, module), 1)
        w('js_register_%s_%s(cx, ns);' % (module.name, cls.cpp_id), 1)
    w('jsb::makeDeferredScriptForms(cx);', 1)
    w('}')
    texts.append(w.text())
    return texts


def output_files(module, out):
    files = {os.path.join(out, module.output + '.hpp'): header_text(module)}
    texts = source_texts(module)
    for n, text in enumerate(texts[:-1]):
        files[os.path.join(out, '%s_%d.cpp' % (module.output, n))] = text
    files[os.path.join(out, module.output + '.cpp')] = texts[-1]
    return files


def write_if_changed(path, text):
    try:
        with open(path, encoding='utf-8') as f:
            if f.read() == text:
                return
    except OSError:
        pass
    tmp = path + '.tmp'
    with open(tmp, 'w', encoding='utf-8') as f:
        f.write(text)
    os.replace(tmp, path)


def main(argv):
    try:
        if argv[:1] == ['--inputs']:
            print(';'.join(bindtables.module_inputs(argv[1])))
            return 0
        listing = argv[:1] == ['--list']
        if listing:
            argv = argv[1:]
        folder, out = argv
        module = bindtables.parse_module(folder)
        files = output_files(module, out)
        if listing:
            print(';'.join(sorted(files)))
            return 0
        os.makedirs(out, exist_ok=True)
        for path, text in files.items():
            write_if_changed(path, text)
        return 0
    except bindtables.TableError as e:
        print('bindgen: %s' % e, file=sys.stderr)
        return 1


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
