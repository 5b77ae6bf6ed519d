#!/usr/bin/env python3
"""Writes the argument kinds of every generated binding, for the script fuzzer's table.

    apikinds.py OUTPUT [TABLES_FOLDER]

Reads the class tables (tools/bindgen, bindtables) and the function tables (fungen) of
vexel/scripting/js-bindings/auto with the generator's own readers, and writes one line per class,
constructor, method, static and function:

    C <class path> <parent path or ->
    N <class path> - - <form>...                 the script constructor
    M <class path> <name> <result> <form>...     a prototype method
    S <class path> <name> <result> <form>...     a static of the class
    F <object path> <name> <result> <form>...    a function of a plain object ("cp", "gl")
    H <name> <wrapper> <result> <form>           a hand-written registration (manual/**), its kinds
                                                 read from the conversions its wrapper makes

A form is its argument kinds joined by "," ("-" for none); a kind with "?" after it may be left out.
Kinds: num int uint bool str enum view floats ints any, obj:<class> (null taken), obj!:<class>,
vec:<class> (an array of them), fn (a function), handle:<class> (a Chipmunk handle of an object of the
class), named:<type> (a value type: Vec2, Size, Rect, Color4F...). A result is obj:<class>, vec:<class>
or "-".

The fuzzer finds what the script host registers by asking the host itself (every class, method and
function, the hand-written ones too); this file gives it the kinds where the tables know them, so a
class added to a table is fuzzed with its own kinds, and one added by hand with kinds of any sort.
"""

import os
import re
import sys

here = os.path.dirname(os.path.abspath(__file__))
root = os.path.abspath(os.path.join(here, '..', '..', '..'))
sys.path.insert(0, os.path.join(root, 'tools', 'bindgen'))
import bindtables  # noqa: E402
import fungen  # noqa: E402

SCALARS = {'number': 'num', 'int': 'int', 'uint': 'uint', 'ushort': 'uint', 'bool': 'bool', 'string': 'str',
           'cstring': 'str', 'long': 'int', 'ssize': 'int', 'size': 'uint', 'point': 'named:Vec2', 'none': 'any',
           'null': 'any'}

# Chipmunk and GL argument kinds of the function tables.
FUN_KINDS = {'float': 'num', 'int': 'int', 'bool': 'bool', 'layers': 'uint', 'timestamp': 'uint', 'group': 'uint',
             'ctype': 'uint', 'vect': 'named:Vec2', 'bb': 'named:cpBB', 'arbiter': 'any',
             'body': 'handle:cp.Body', 'body?': 'handle:cp.Body', 'shape': 'handle:cp.Shape',
             'shape?': 'handle:cp.Shape', 'anyshape': 'handle:cp.Shape', 'space': 'handle:cp.Space',
             'anyspace': 'handle:cp.Space', 'constraint': 'handle:cp.Constraint', 'obody': 'obj!:cp.Body',
             'oshape': 'obj!:cp.Shape', 'oconstraint': 'obj!:cp.Constraint',
             'enum': 'enum', 'uint_gl': 'uint', 'string': 'str', 'floats': 'floats', 'ints': 'ints', 'view': 'view'}
FUN_RESULTS = {'body': 'handle:cp.Body', 'shape': 'handle:cp.Shape', 'space': 'handle:cp.Space',
               'constraint': 'handle:cp.Constraint', 'shape?': 'handle:cp.Shape', 'rbody': 'obj:cp.Body',
               'rshape': 'obj:cp.Shape', 'rspace': 'obj:cp.Space'}
# The plain object each function module is defined on.
FUN_OWNERS = {'chipmunk': 'cp', 'opengl': 'gl'}


def short(name):
    return name.split('::')[-1]


def class_paths(modules):
    """Script paths by script name and by native name (first declaration wins)."""
    paths = {}
    for module in modules:
        for cls in module.classes:
            path = '%s.%s' % (module.namespace, cls.class_name)
            for key in (cls.script_name, cls.class_name, short(cls.native), cls.native):
                paths.setdefault((module.namespace, key), path)
                paths.setdefault((None, key), path)
    return paths


def resolve(paths, namespace, name):
    return paths.get((namespace, name)) or paths.get((namespace, short(name))) or paths.get((None, name)) or \
        paths.get((None, short(name)))


def arg_kind(arg, paths, namespace):
    if arg.kind in SCALARS:
        kind = SCALARS[arg.kind]
    elif arg.kind == 'named':
        kind = 'named:' + short(arg.cpp).replace('std_vector<', '').replace('>', '')
        kind = 'named:' + {'std::vector<std::string>': 'StringVector', 'std::vector<Vec3>': 'Vec3List',
                           'std::vector<int>': 'IntVector', 'std::map<std::string, std::string>': 'StringMap'}.get(
                               arg.cpp, short(arg.cpp))
    elif arg.kind == 'object':
        target = resolve(paths, namespace, arg.object_type)
        kind = ('obj!:' if arg.nonnull else 'obj:') + (target or 'any')
        if not target:
            kind = 'any'
    elif arg.kind == 'vector':
        target = resolve(paths, namespace, arg.object_type)
        kind = 'vec:' + target if target else 'any'
    elif arg.kind == 'function':
        kind = 'fn'
    else:
        kind = 'any'
    return kind + ('?' if arg.default is not None else '')


def result_kind(result, paths, namespace):
    if result.kind in ('object', 'owned', 'array'):
        target = resolve(paths, namespace, result.object_type)
        if target:
            return ('vec:' if result.kind == 'array' else 'obj:') + target
    return '-'


def form_text(kinds):
    return ','.join(kinds) if kinds else '-'


# The conversions of the hand-written wrappers, by the converter's name.
MANUAL_CONVERTERS = [
    (r'jsval_to_(?:std_string|charptr|string)\b|jsb::toString|ToString\b|textOf', 'str'),
    (r'jsval_to_(?:int32|int|long|long_long|ssize|int32_alias)\b|JS::ToInt32', 'int'),
    (r'jsval_to_(?:uint32|uint16|ushort|size_t|uint)\b|JS::ToUint32', 'uint'),
    (r'ToNumber\b|jsb::toNumber|toNumber\(\)', 'num'),
    (r'ToBoolean\b|toBoolean\(\)', 'bool'),
    (r'jsval_to_(?:Point|Vec2|cpVect)\b', 'named:Vec2'),
    (r'jsval_to_(Vec3|Vec4|Size|Rect|Mat4|Quaternion|Color3B|Color4B|Color4F|AffineTransform|Ray|cpBB|'
     r'TerrainData|Physics3DRigidBodyDes|NavMeshAgentParam|FontDefinition|ValueMap|ValueVector|Value|'
     r'ValueMapIntKey|TTFConfig|OBB)\b', None),
    (r'jsval_to_std_vector_Vec3\b', 'named:Vec3List'),
    (r'jsval_to_(?:string_vector|std_vector_string)\b', 'named:StringVector'),
    (r'jsval_to_std_vector_int\b', 'named:IntVector'),
    (r'jsval_to_std_map_string_string\b', 'named:StringMap'),
    (r'jsval_to_(?:array_of_cpvect|Point_array)\b', 'named:Vec2List'),
    (r'jsval_to_std_vector_float\b', 'floats'),
    (r'JS::IsCallable|isCallable|JS_ObjectIsFunction', 'fn'),
]
REGISTRATION = re.compile(r'(?:JS_FN|JS_FS|JS_DefineFunction|[^A-Za-z_]fn)\(\s*(?:cx,\s*[A-Za-z_:()]+,\s*)?'
                          r'"([A-Za-z_$][A-Za-z0-9_$]*)"\s*,\s*([A-Za-z_][A-Za-z0-9_:]*)\s*,\s*(\d+)')


def wrapper_bodies(texts):
    """The body of every function of the hand-written sources, by name."""
    bodies = {}
    head = re.compile(r'^(?:static\s+)?bool\s+([A-Za-z_][A-Za-z0-9_:]*)\s*\(\s*JSContext\s*\*', re.M)
    for text in texts:
        for m in head.finditer(text):
            end = text.find('\n}', m.end())
            bodies.setdefault(m.group(1).split('::')[-1], text[m.end():end if end >= 0 else len(text)])
    return bodies


def manual_kinds(body, count, paths):
    """The kinds a wrapper converts its arguments to, by argument index, and its result class."""
    kinds = ['any'] * count
    for m in re.finditer(r'([A-Za-z_][A-Za-z0-9_:<>]*)\s*\(\s*(?:cx\s*,\s*)?args(?:\.get\(|\[)\s*(\d)', body):
        name, index = m.group(1), int(m.group(2))
        if index >= count or kinds[index] != 'any':
            continue
        for pattern, kind in MANUAL_CONVERTERS:
            found = re.search(pattern, name)
            if found:
                kinds[index] = kind or 'named:' + found.group(1).replace('cpBB', 'cpBB')
                break
    for m in re.finditer(r'nativeAs<([A-Za-z_][A-Za-z0-9_:]*)>\s*\(\s*&?\s*args(?:\.get\(|\[)\s*(\d)', body):
        index = int(m.group(2))
        target = resolve(paths, None, m.group(1))
        if index < count and kinds[index] == 'any' and target:
            kinds[index] = 'obj:' + target
    result = '-'
    m = re.search(r'objectValue<([A-Za-z_][A-Za-z0-9_:]*)>', body)
    if m and resolve(paths, None, m.group(1)):
        result = 'obj:' + resolve(paths, None, m.group(1))
    return kinds, result


def manual_lines(manual, paths):
    texts = []
    for folder, _, files in os.walk(manual):
        for name in sorted(files):
            if name.endswith('.cpp'):
                with open(os.path.join(folder, name), encoding='utf-8') as f:
                    texts.append(f.read())
    bodies = wrapper_bodies(texts)
    lines, seen = [], set()
    for text in texts:
        for m in REGISTRATION.finditer(text):
            name, wrapper, count = m.group(1), m.group(2).split('::')[-1], int(m.group(3))
            if (name, wrapper) in seen:
                continue
            seen.add((name, wrapper))
            kinds, result = manual_kinds(bodies.get(wrapper, ''), min(count, 8), paths)
            lines.append('H %s %s %s %s' % (name, wrapper, result, form_text(kinds)))
    return lines


def main():
    out = sys.argv[1]
    auto = sys.argv[2] if len(sys.argv) > 2 else os.path.join(root, 'vexel', 'scripting', 'js-bindings', 'auto')
    modules, functions = [], []
    for name in sorted(os.listdir(auto)):
        folder = os.path.join(auto, name)
        if os.path.exists(os.path.join(folder, 'module.bind')):
            modules.append(bindtables.parse_module(folder))
        elif os.path.exists(os.path.join(folder, 'module.fun')):
            functions.append((name, fungen.parse_module(folder)))
    paths = class_paths(modules)
    lines = []
    for module in modules:
        ns = module.namespace
        for cls in module.classes:
            path = '%s.%s' % (ns, cls.class_name)
            parent = resolve(paths, ns, cls.parent) if cls.parent else None
            lines.append('C %s %s' % (path, parent or '-'))
            if cls.constructor == 'script':
                forms = [cls.constructor_args] + [args for _, args in cls.constructor_forms]
                lines.append('N %s - - %s' % (path, ' '.join(form_text([arg_kind(a, paths, ns) for a in f])
                                                            for f in forms)))
            for methods, tag in ((cls.methods, 'M'), (cls.statics, 'S')):
                for m in methods:
                    forms = ' '.join(form_text([arg_kind(a, paths, ns) for a in f.args]) for f in m.forms)
                    lines.append('%s %s %s %s %s' % (tag, path, m.script_name, result_kind(m.forms[0].result, paths, ns),
                                                     forms))
    for folder, module in functions:
        owner = FUN_OWNERS.get(folder, folder)
        for fn in module.functions:
            forms = ' '.join(form_text([FUN_KINDS.get(a, 'any') for a in f.args]) for f in fn.forms)
            lines.append('F %s %s %s %s' % (owner, module.script_name(fn.native),
                                            FUN_RESULTS.get(fn.forms[0].result, '-'), forms))
        for cls in module.classes:
            path = '%s.%s' % (owner, cls.name)
            lines.append('C %s -' % path)
            for form in cls.news:
                lines.append('N %s - - %s' % (path, form_text([FUN_KINDS.get(a, 'any') for a in form.args])))
            for m in cls.methods:
                if m.hand:
                    continue
                lines.append('M %s %s %s %s' % (path, m.name, FUN_RESULTS.get(m.result, '-'),
                                                form_text([FUN_KINDS.get(a, 'any') for a in m.args])))
    lines += manual_lines(os.path.join(os.path.dirname(auto), 'manual'), paths)
    text = '\n'.join(lines) + '\n'
    if not os.path.exists(out) or open(out, encoding='utf-8').read() != text:
        with open(out + '.part', 'w', encoding='utf-8') as f:
            f.write(text)
        os.replace(out + '.part', out)


if __name__ == '__main__':
    main()
