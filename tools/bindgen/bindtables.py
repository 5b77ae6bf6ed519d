"""Reader of the binding tables.

A module is a folder holding "module.bind" and the class tables it names. The module file:

    module    vexel                    # names the wrappers: js_vexel_<Class>_<method>
    namespace vx                       # the script object the classes are defined in
    register  register_all_vexel       # the registration callback that the script host runs
    output    jsb_vexel_auto           # base name of the generated sources
    cpp_namespace vexel                # the engine namespace of unqualified class names (default vexel)
    source    vexel/...                # optional: the file its failure lines name (default: the core's)
    globals   extension                # optional: a word for its globals (jsb_extension_<id>_class,
                                       # kJSBExtensionSource), so that two modules may bind one name
    files     4                        # the classes are spread over this many .cpp files
    tables    texture.bind light.bind  # class tables, in registration order
    order     Node Scene Sprite        # optional: the registration order by script name (see below)

A class table holds class blocks. A block starts with a "class" line; the lines below it, up to
the next "class", describe it:

"order" lines, when present, fix the registration order: the classes they name come first, in that
order ("Name=Native" picks one of two classes that share a script name), then every other class in
declaration order. A name no table declares yet is passed over; a listed class before its listed
parent is refused.

    class DirectionLight : BaseLight    # script name and script parent ("-" or nothing: none)
      native      DirectionLight        # engine class (default: the script name)
      include     vexel/scene/VXLight.h
      constructor script                # script [@helper][(kinds)] | conditional | none | refused; a
                                        # helper makes the native from the arguments in place of
                                        # `new`; "refused" raises "<constructor> : the class cannot
                                        # be constructed" where "none" fails without a message
      ctor                              # has the prototype method "ctor"
      name        ParticleSystem        # the script class name when it differs from the block's name
      extend                            # gets "<ns>.<Class>.extend = vx.Class.extend"
      plain                             # not reference counted
      owned                             # plain, and the natives its script constructor makes
                                        # belong to their objects: deleted when the engine ends
                                        # (an "owned T" result belongs to its object the same way)
      id          SimpleAudioEngine     # the name in wrappers and registration functions (default:
                                        # the native name made into an identifier)
      awaits-init                       # natives made by the script constructor or "ctor" (of this
                                        # class and its subclasses in the module) are refused by every
                                        # method until a method with the option [init] succeeds, but
                                        # those with the option [before-init]: they reach only state
                                        # that the constructor makes, in every subclass

      #      script name     len  native call (argument kinds)            result
      method getDirection      0  getDirection()                          -> Vec3
      static create            2  create(Vec3, Color3B)                   -> object DirectionLight
      method initWithImage     1  initWithImage(object Image)             -> bool
          or                      initWithImage(object Image, int as Texture2D::PixelFormat) -> bool
      method setFrames         1  setFrames(vector AnimationFrame)        -> undefined
      method getBones          0  getAllSubBonesMap()                     -> map BoneNode
      method insert            2  @insertChecked(object! Frame, int)      -> undefined [checked]

A plain record's fields are accessor properties of its prototype:

      property name          string     # getter js_<module>_<Class>_get_name, setter ..._set_name
      property maxInstances  uint       # (kinds: string, number, int, uint, bool)

"or" lines add further forms to the method above them (tried in order, by count, then by
conversion). A trailing argument written "kind = expression" has that native default, which makes
a method accept every count from its required arguments to all of them. Below a "constructor
script @helper(kinds)" line, "or @helper(kinds)" lines add constructor forms: each is tried for its own
count only, and a count none takes fails with "<constructor> : wrong number of arguments". "len" is the script
function's declared length: the smallest count the method accepts (checked here).

A native call is a method of the engine class (called on the native of `this`; for a static, on
the class), or "@function" for a hand-written helper that receives the native first. The result
"value" is a script value that a helper makes: it receives the context before the native.
A "map T" result is a plain object of an engine Map of names to T natives (entries with an empty
name left out). The option [checked] marks a helper that answers false for arguments the engine
cannot take: the call then fails with "Error processing arguments".
"""

import os
import re

ARG_SCALARS = {
    'number': 'double',
    'int': 'int32_t',
    'uint': 'uint32_t',
    'ushort': 'uint16_t',
    'bool': 'bool',
    'string': 'std::string',
    'cstring': 'std::string',  # converted as a string, passed to the engine as a C string
    'text': 'std::string',  # a string kept whole, zero characters included (file text)
    'long': 'long',
    'ssize': 'ssize_t',
    'size': 'size_t',  # jsval_to_size_t: the value's string form read as a decimal count
    'point': 'vexel::Vec2',  # jsval_to_Point: {x, y}, NaN components taken as they are
}

# Engine value types with their own conversion in both directions (jsb::fromScript / toScript).
NAMED = {
    'Vec2': 'Vec2',
    'Vec3': 'Vec3',
    'Vec4': 'Vec4',
    'Size': 'Size',
    'Rect': 'Rect',
    'Color3B': 'Color3B',
    'Color4B': 'Color4B',
    'Color4F': 'Color4F',
    'Quaternion': 'Quaternion',
    'Mat4': 'Mat4',
    'AffineTransform': 'AffineTransform',
    'BlendFunc': 'BlendFunc',
    'FontDefinition': 'FontDefinition',
    'Acceleration': 'Acceleration',
    'ValueMap': 'ValueMap',
    'ValueVector': 'ValueVector',
    'Value': 'Value',
    'StringVector': 'std::vector<std::string>',
    'ValueMapIntKey': 'ValueMapIntKey',
    'Ray': 'Ray',
    'TerrainData': 'Terrain::TerrainData',
    'NavMeshAgentParam': 'NavMeshAgentParam',
    'OffMeshLinkData': 'OffMeshLinkData',
    'StringMap': 'std::map<std::string, std::string>',
    'AnimationInfo': 'vexelstudio::timeline::AnimationInfo',
    'Vec3List': 'std::vector<Vec3>',
    'Physics3DRigidBodyDes': 'Physics3DRigidBodyDes',
    'IntVector': 'std::vector<int>',
}

RESULT_SCALARS = {'value', 'null', 'undefined', 'number', 'int', 'uint', 'ushort', 'bool', 'string', 'cstring', 'text', 'long', 'ssize'}

IDENT = re.compile(r'^[A-Za-z_][A-Za-z0-9_]*$')
QUALIFIED = re.compile(r'^[A-Za-z_][A-Za-z0-9_:<>, *]*$')


class TableError(Exception):
    def __init__(self, path, line, message):
        super().__init__('%s:%d: %s' % (path, line, message))


class Arg:
    """One argument: its kind, the C++ type it converts to and how it reaches the engine."""

    def __init__(self, kind, cpp, cast=None, default=None, object_type=None, nonnull=False, callback=None):
        self.kind = kind            # number, int, ..., object, vector, function, named, none
        self.cpp = cpp              # type of the converted local
        self.cast = cast            # static_cast<cast>(local) when passed on
        self.default = default      # C++ expression for an omitted trailing argument
        self.object_type = object_type
        self.nonnull = nonnull
        self.callback = callback    # std::function signature of a function argument

    def text(self):
        if self.kind == 'object':
            return ('object! ' if self.nonnull else 'object ') + self.object_type
        if self.kind == 'function':
            return 'function<%s>' % self.callback
        if self.kind == 'vector':
            return 'vector ' + self.object_type
        return self.kind


class Result:
    def __init__(self, kind, object_type=None, cpp=None):
        self.kind = kind            # undefined, number, ..., object, named
        self.object_type = object_type
        self.cpp = cpp


class Form:
    def __init__(self, call, args, result):
        self.call = call            # engine method name, or "@helper"
        self.args = args
        self.result = result

    @property
    def required(self):
        return sum(1 for a in self.args if a.default is None)

    @property
    def counts(self):
        return list(range(self.required, len(self.args) + 1))


class Method:
    def __init__(self, script_name, length, static, forms, line):
        self.script_name = script_name
        self.length = length
        self.static = static
        self.forms = forms
        self.line = line
        self.wrapper = None         # set by the module: js_<module>_<Class>_<first native name>
        self.options = {}           # plain-count: count failures without numbers; wrapper=<name>;
                                    # by-count: one form that fails like one of several (a failed
                                    # conversion reports the short count message)

    @property
    def shape(self):
        """single (one count), defaults (one form, several counts) or overloads."""
        if len(self.forms) > 1 or self.options.get('by-count'):
            return 'overloads'
        return 'defaults' if self.forms[0].required != len(self.forms[0].args) else 'single'

    @property
    def min_count(self):
        return min(f.required for f in self.forms)


class Class:
    def __init__(self, script_name, parent, line, path):
        self.script_name = script_name
        self.parent = parent
        self.native = script_name
        self.js_name = None         # "name": the script class name, when two blocks share one
        self.includes = []
        self.constructor = 'script'
        self.constructor_args = []
        self.constructor_call = None  # "@helper" that makes the native, when not its constructor
        self.ctor = False
        self.extend = False
        self.plain = False
        self.owned = False
        self.properties = []        # (script name, kind, line) of a plain record's fields
        self.constructor_forms = []  # further (helper, args) forms of a script constructor
        self.awaits_init = False
        self.id = None
        self.methods = []
        self.statics = []
        self.line = line
        self.path = path

    @property
    def class_name(self):
        """The name scripts see: a later registration under a name already used replaces it."""
        return self.js_name or self.script_name

    @property
    def cpp_id(self):
        """The native name made into an identifier (RenderState::StateBlock -> RenderState_StateBlock)."""
        if self.id:
            return self.id
        return re.sub(r'[^A-Za-z0-9_]', '_', self.native.replace('::', '_'))


class Module:
    def __init__(self):
        self.name = None
        self.namespace = None
        self.register = None
        self.output = None
        self.files = 1
        self.cpp_namespace = 'vexel'
        self.source = None          # the file named in failure lines, when not the core module's
        self.globals = None         # the word in the names of the classes' globals, when any
        self.includes = []
        self.classes = []
        self.tables = []
        self.order = []

    def wrapper_prefix(self):
        return 'js_%s_' % self.name

    def ordered_classes(self):
        """Declaration order, each class after its script parent of the same module."""
        done, order = set(), []

        def visit(c, chain):
            if id(c) in done:
                return
            if id(c) in chain:
                raise TableError(c.path, c.line, 'class %s is its own ancestor' % c.script_name)
            parent = self.parent_of(c)
            if parent is not None:
                visit(parent, chain | {id(c)})
            done.add(id(c))
            order.append(c)

        for c in self.listed_classes():
            visit(c, set())
        for c in self.classes:
            visit(c, set())
        return order

    def parent_of(self, cls):
        """The class of this module that `cls` names as its parent: the last one declared with that
        script name, other than `cls` itself (a class may extend one that shares its script name)."""
        if not cls.parent:
            return None
        named = [c for c in self.classes if c.script_name == cls.parent and c is not cls]
        return named[-1] if named else None

    def awaits_init(self, cls):
        """Whether the natives that scripts construct of `cls` wait for an init method (its own
        "awaits-init" or one of an ancestor in this module)."""
        seen = set()
        while cls is not None and id(cls) not in seen:
            if cls.awaits_init:
                return True
            seen.add(id(cls))
            cls = self.parent_of(cls)
        return False

    def listed_classes(self):
        """The classes that the "order" lines name, in that order (names not declared are passed over)."""
        listed, taken = [], set()
        for entry in self.order:
            name, _, native = entry.partition('=')
            for c in self.classes:
                if id(c) not in taken and c.class_name == name and (not native or c.native == native):
                    listed.append(c)
                    taken.add(id(c))
                    break
        return listed


def split_top(text, sep=','):
    """Splits at `sep` outside (), <> and {}."""
    parts, depth, cur = [], 0, ''
    for ch in text:
        if ch in '(<{':
            depth += 1
        elif ch in ')>}':
            depth -= 1
        if ch == sep and depth == 0:
            parts.append(cur)
            cur = ''
        else:
            cur += ch
    if cur.strip():
        parts.append(cur)
    return [p.strip() for p in parts]


def parse_arg(text, where):
    default = None
    if '=' in text and not text.startswith('function'):
        text, default = [t.strip() for t in text.split('=', 1)]
        if not default:
            raise TableError(*where, 'empty default in "%s"' % text)
    cast = None
    m = re.match(r'^(.*?)\s+as\s+(.+)$', text)
    if m:
        text, cast = m.group(1).strip(), m.group(2).strip()
    if text in ARG_SCALARS:
        return Arg(text, ARG_SCALARS[text], cast=cast, default=default)
    if text == 'none':
        return Arg('none', None, default=default)
    if text == 'null':
        return Arg('null', None, default=default)
    if text in NAMED:
        return Arg('named', NAMED[text], cast=cast, default=default)
    m = re.match(r'^object(!?)\s+([A-Za-z_][A-Za-z0-9_:]*)$', text)
    if m:
        return Arg('object', None, default=default, object_type=m.group(2), nonnull=bool(m.group(1)))
    m = re.match(r'^vector\s+([A-Za-z_][A-Za-z0-9_:]*)$', text)
    if m:
        # A script array as an engine Vector of the elements' natives.
        return Arg('vector', None, default=default, object_type=m.group(1))
    m = re.match(r'^function(!?)<(.+)>$', text)
    if m:
        return Arg('function', None, default=default, callback=m.group(2), nonnull=bool(m.group(1)))
    raise TableError(*where, 'unknown argument kind "%s"' % text)


def parse_result(text, where):
    text = text.strip()
    if text in RESULT_SCALARS:
        return Result(text)
    if text in NAMED:
        return Result('named', cpp=NAMED[text])
    m = re.match(r'^(object|array|owned|map)\s+([A-Za-z_][A-Za-z0-9_:]*)$', text)
    if m:
        return Result(m.group(1), object_type=m.group(2))
    raise TableError(*where, 'unknown result kind "%s"' % text)


def parse_options(text, where):
    """Splits "call(kinds) -> result [option ...]" into the form text and its options."""
    m = re.match(r'^(.*?)\s*\[([^\]]*)\]\s*$', text)
    if not m:
        return text, {}
    options = {}
    for word in m.group(2).split():
        key, _, value = word.partition('=')
        if key not in ('plain-count', 'wrapper', 'init', 'before-init', 'checked', 'by-count'):
            raise TableError(*where, 'unknown option "%s"' % key)
        options[key] = value or True
    return m.group(1), options


def parse_form(text, where):
    m = re.match(r'^(@?[A-Za-z_][A-Za-z0-9_]*)\((.*)\)\s*->\s*(.+)$', text)
    if not m:
        raise TableError(*where, 'expected "call(kinds) -> result", got "%s"' % text)
    args = [parse_arg(a, where) for a in split_top(m.group(2))]
    seen_default = False
    for a in args:
        if a.default is not None:
            seen_default = True
        elif seen_default:
            raise TableError(*where, 'a required argument follows a defaulted one')
    return Form(m.group(1), args, parse_result(m.group(3), where))


def strip_comment(line):
    return line.split('#', 1)[0].rstrip()


def parse_class_table(path, module, text=None):
    if text is None:
        with open(path, encoding='utf-8') as f:
            text = f.read()
    cls, last = None, None
    for number, raw in enumerate(text.splitlines(), 1):
        line = strip_comment(raw)
        if not line.strip():
            continue
        where = (path, number)
        words = line.split()
        key = words[0]
        if key == 'class':
            m = re.match(r'^\s*class\s+([A-Za-z_][A-Za-z0-9_]*)\s*(?::\s*([A-Za-z_][A-Za-z0-9_.]*|-))?\s*$', line)
            if not m:
                raise TableError(*where, 'expected "class Name [: Parent]"')
            parent = m.group(2) if m.group(2) not in (None, '-') else None
            cls = Class(m.group(1), parent, number, path)
            module.classes.append(cls)
            last = None
            continue
        if cls is None:
            raise TableError(*where, '"%s" outside a class block' % key)
        rest = line.split(None, 1)[1].strip() if len(words) > 1 else ''
        if key == 'native':
            cls.native = rest
        elif key == 'name':
            if not IDENT.match(rest):
                raise TableError(*where, 'name needs an identifier')
            cls.js_name = rest
        elif key == 'id':
            if not IDENT.match(rest):
                raise TableError(*where, 'id needs an identifier')
            cls.id = rest
        elif key == 'include':
            cls.includes.extend(rest.split())
        elif key == 'constructor':
            m = re.match(r'^(script|conditional|none|refused)\s*(@[A-Za-z_][A-Za-z0-9_]*)?\s*(?:\((.*)\))?$', rest)
            if not m or (m.group(2) and (m.group(1) != 'script' or m.group(3) is None)):
                raise TableError(*where, 'constructor is script [@helper][(kinds)], conditional, none or refused')
            cls.constructor = m.group(1)
            cls.constructor_call = m.group(2)
            cls.constructor_args = [parse_arg(a, where) for a in split_top(m.group(3) or '')]
            last = 'constructor'
        elif key in ('ctor', 'extend', 'plain', 'owned'):
            setattr(cls, key, True)
            if key == 'owned':
                cls.plain = True
        elif key == 'property':
            m = re.match(r'^([A-Za-z_][A-Za-z0-9_]*)\s+(string|number|int|uint|bool)$', rest)
            if not m:
                raise TableError(*where, 'expected "property name kind" (string, number, int, uint or bool)')
            cls.properties.append((m.group(1), m.group(2), number))
        elif key == 'awaits-init':
            cls.awaits_init = True
        elif key in ('method', 'static'):
            m = re.match(r'^([A-Za-z_$][A-Za-z0-9_$]*)\s+(\d+)\s+(.+)$', rest)
            if not m:
                raise TableError(*where, 'expected "%s name len call(kinds) -> result"' % key)
            text, options = parse_options(m.group(3).strip(), where)
            form = parse_form(text, where)
            last = Method(m.group(1), int(m.group(2)), key == 'static', [form], number)
            last.options = options
            (cls.statics if key == 'static' else cls.methods).append(last)
        elif key == 'or':
            if last == 'constructor':
                m = re.match(r'^(@[A-Za-z_][A-Za-z0-9_]*)\((.*)\)$', rest)
                if not m or not cls.constructor_call:
                    raise TableError(*where, 'a constructor form is "or @helper(kinds)" below "constructor script @helper(kinds)"')
                cls.constructor_forms.append((m.group(1), [parse_arg(a, where) for a in split_top(m.group(2))]))
                continue
            if last is None:
                raise TableError(*where, '"or" without a method above it')
            last.forms.append(parse_form(rest, where))
        else:
            raise TableError(*where, 'unknown line "%s"' % key)
    return module


def check(module, path):
    seen = {}
    for cls in module.classes:
        # Two classes may share a script name (the later one's constructor replaces the earlier's in
        # the namespace) only when they bind different natives.
        key = (cls.script_name, cls.native)
        if key in seen:
            raise TableError(cls.path, cls.line, 'class %s is declared twice' % cls.script_name)
        seen[key] = cls
    check_order(module, path)
    for cls in module.classes:
        if cls.ctor and cls.constructor != 'script':
            raise TableError(cls.path, cls.line, 'class %s: "ctor" needs a script constructor' % cls.script_name)
        if cls.constructor_forms:
            forms = [cls.constructor_args] + [args for _, args in cls.constructor_forms]
            counts = [len(args) for args in forms]
            if len(set(counts)) != len(counts) or any(a.default is not None for args in forms for a in args):
                raise TableError(cls.path, cls.line, 'class %s: constructor forms need distinct counts and no defaults'
                                 % cls.script_name)
        if len({p[0] for p in cls.properties}) != len(cls.properties):
            raise TableError(cls.path, cls.line, 'class %s: a property is declared twice' % cls.script_name)
        names = set()
        for m in cls.methods + cls.statics:
            key = (m.static, m.script_name)
            if key in names:
                raise TableError(cls.path, m.line, '%s.%s is declared twice' % (cls.script_name, m.script_name))
            names.add(key)
            if m.options.get('init') and (m.static or any(f.result.kind != 'bool' for f in m.forms)):
                raise TableError(cls.path, m.line, '%s.%s: an [init] method is an instance method with a bool result'
                                 % (cls.script_name, m.script_name))
            if m.options.get('checked') and any(not f.call.startswith('@') or f.result.kind != 'undefined'
                                                 for f in m.forms):
                raise TableError(cls.path, m.line, '%s.%s: a [checked] method calls helpers with an undefined result'
                                 % (cls.script_name, m.script_name))
            if m.length != m.min_count:
                raise TableError(cls.path, m.line, '%s.%s: len %d, but the smallest accepted count is %d'
                                 % (cls.script_name, m.script_name, m.length, m.min_count))
            if m.shape == 'overloads':
                for f in m.forms:
                    if f.required != len(f.args):
                        raise TableError(cls.path, m.line, '%s.%s: a form of an overloaded method has a default'
                                         % (cls.script_name, m.script_name))
            for f in m.forms:
                if f.result.kind == 'value' and not f.call.startswith('@'):
                    raise TableError(cls.path, m.line, '%s.%s: a "value" result needs a helper'
                                     % (cls.script_name, m.script_name))
            # A hand-written helper takes the script name; an engine call its native name.
            call = m.forms[0].call
            first = m.script_name if call.startswith('@') else call
            m.wrapper = m.options.get('wrapper') or '%s%s_%s' % (module.wrapper_prefix(), cls.cpp_id, first)
        wrappers = [m.wrapper for m in cls.methods + cls.statics]
        for w in wrappers:
            if wrappers.count(w) > 1:
                raise TableError(cls.path, cls.line, '%s: two script methods share the wrapper %s'
                                 % (cls.script_name, w))
    return module


def check_order(module, path):
    """A class that the "order" lines name comes after its parent when they name the parent too."""
    listed = module.listed_classes()
    position = {id(c): i for i, c in enumerate(listed)}
    for c in listed:
        parent = module.parent_of(c)
        if parent is not None and position.get(id(parent), -1) > position[id(c)]:
            raise TableError(path, 0, 'order: %s comes before its parent %s' % (c.script_name, c.parent))


def parse_module(folder):
    module = Module()
    path = os.path.join(folder, 'module.bind')
    with open(path, encoding='utf-8') as f:
        lines = f.read().splitlines()
    for number, raw in enumerate(lines, 1):
        line = strip_comment(raw)
        if not line.strip():
            continue
        key, _, rest = line.strip().partition(' ')
        rest = rest.strip()
        if key in ('module', 'namespace', 'register', 'output', 'globals'):
            if not IDENT.match(rest):
                raise TableError(path, number, '%s needs an identifier' % key)
            setattr(module, 'name' if key == 'module' else key, rest)
        elif key == 'cpp_namespace':
            module.cpp_namespace = rest
        elif key == 'source':
            module.source = rest
        elif key == 'files':
            module.files = max(1, int(rest))
        elif key == 'include':
            module.includes.extend(rest.split())
        elif key == 'tables':
            module.tables.extend(rest.split())
        elif key == 'order':
            module.order.extend(rest.split())
        else:
            raise TableError(path, number, 'unknown line "%s"' % key)
    for key in ('name', 'namespace', 'register', 'output'):
        if getattr(module, key) is None:
            raise TableError(path, 0, 'module.bind lacks "%s"' % ('module' if key == 'name' else key))
    for table in module.tables:
        parse_class_table(os.path.join(folder, table), module)
    return check(module, path)


def module_inputs(folder):
    """The files a module is made from (for the build's dependencies)."""
    module = Module()
    with open(os.path.join(folder, 'module.bind'), encoding='utf-8') as f:
        for raw in f:
            line = strip_comment(raw).strip()
            if line.startswith('tables '):
                module.tables.extend(line.split()[1:])
    return [os.path.join(folder, 'module.bind')] + [os.path.join(folder, t) for t in module.tables]
