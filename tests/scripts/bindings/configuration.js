// vx.Configuration and vx.Properties.

var files = vx.FileUtils.getInstance();

(function configurationValues() {
    var c = vx.Configuration.getInstance();
    assert(c === vx.Configuration.getInstance(), 'one script object for the singleton');
    assertEq([c.supportsETC(), c.supportsS3TC(), c.getMaxModelviewStackDepth()], [false, false, 0]);
    c.gatherGPUInfo();
    assert(c.getMaxTextureSize() > 0, 'the GL limits are read');
    assertEq(c.getValue('gl.max_texture_size'), c.getMaxTextureSize());
    assertEq([c.getMaxSupportDirLightInShader(), c.getMaxSupportPointLightInShader(),
              c.getMaxSupportSpotLightInShader(), c.getAnimate3DQuality()], [1, 1, 1, 1]);
    assertEq(typeof c.checkForGLExtension('GL_OES_'), 'boolean');
    assertEq([c.getValue('no.such.key'), c.getValue('no.such.key', 5)], [null, 5]);
    c.setValue('list', [1, 'two']);
    var list = c.getValue('list');
    assertEq(list, [1, 'two']);
    assert(list !== c.getValue('list'), 'a new array on every call');
    c.setValue('list', {a: true});
    assertEq(c.getValue('list'), {a: true}, 'setValue replaces');
    assertThrows(function () { c.getValue(); },
                 'js_vexel_Configuration_getValue : wrong number of arguments: 0, was expecting 1');
    assertThrows(function () { vx.Configuration.getInstance(1); },
                 'js_vexel_Configuration_getInstance : wrong number of arguments');
    __bind.log(true);
    var info = c.dumpInfo();
    assert(typeof info === 'string' && info.length > 0, 'the description comes back');
    assertEq(__bind.log(), '', 'and nothing is logged');
})();

(function configurationFilesMerge() {
    var c = vx.Configuration.getInstance();
    c.setValue('kept.key', 3);
    var path = files.getWritablePath() + 'config.plist';
    assert(files.writeToFile({metadata: {format: 1}, data: {'kept.key': 9, 'new.key': 'v'}}, path));
    var heard = 0;
    var l = vx.Director.getInstance().getEventDispatcher().addCustomListener('config_file_loaded', function () { ++heard; });
    c.loadConfigFile(path);
    assertEq([c.getValue('new.key'), c.getValue('kept.key'), heard], ['v', 3, 1], 'new keys only, then the event');
    assert(files.writeToFile({metadata: {format: 2}, data: {'other.key': 1}}, path));
    c.loadConfigFile(path);
    c.loadConfigFile('no-such-config.plist');
    __bind.log(true);
    c.loadConfigFile('/etc/passwd');
    assert(__bind.log().indexOf('scripts may not read') >= 0, 'files outside the places scripts read are refused');
    assertEq([c.getValue('other.key'), heard], [null, 1], 'a file of another format changes nothing');
    vx.Director.getInstance().getEventDispatcher().removeListener(l);
})();

(function destroyingTheSingleton() {
    var old = vx.Configuration.getInstance();
    vx.Configuration.destroyInstance();
    assertThrows(function () { old.getMaxTextureSize(); },
                 'js_vexel_Configuration_getMaxTextureSize : Invalid Native Object');
    var fresh = vx.Configuration.getInstance();
    assert(fresh !== old, 'a new script object for the new singleton');
    assert(fresh.getValue('vexel.x.version') !== null, 'the engine keys are there');
    assertEq(fresh.getValue('gl.max_texture_size'), null, 'the GL keys wait for gatherGPUInfo');
    fresh.gatherGPUInfo();
    assert(fresh.getValue('gl.max_texture_size') > 0);
})();

var material = [
    'material hero',
    '{',
    '    name = knight',
    '    position = 1, 2, 3',
    '    flat = 1, 2',
    '    quad = 0, 1, 0, 90',
    '    tint = #ff00ff80',
    '    short = #ff00ff',
    '    matrix = 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1',
    '    depth = -12.5',
    '    version = 1.2.3',
    '    big = 12345678901',
    '    lit = true',
    '    ${weapon} = sword',
    '    held = ${weapon}',
    '    technique main',
    '    {',
    '        pass first',
    '        {',
    '            depth = 1',
    '        }',
    '    }',
    '    technique backup',
    '    {',
    '    }',
    '}',
    ''
].join('\n');
var materialPath = files.getWritablePath() + 'hero.material';
assert(files.writeStringToFile(material, materialPath), 'the fixture is written');

(function propertiesTreesAndNamespaces() {
    var root = vx.Properties.createNonRefCounted(materialPath);
    assert(root instanceof vx.Properties);
    assertEq(typeof root.getNamespace(), 'string');
    var hero = root.getNamespace('hero');
    assertEq([hero.getNamespace(), hero.getId()], ['material', 'hero']);
    assert(root.getNamespace('hero') === hero, 'a namespace keeps its script object');
    assertEq(root.getNamespace('missing'), null);
    assertEq(hero.getNamespace('pass', true).getId(), 'first', 'names are searched in every depth');
    assertEq(hero.getNamespace('pass', true, false), null, 'or in the direct children only');
    assertEq(hero.getNamespace('technique', true, false).getId(), 'main');
    assertThrows(function () { hero.getNamespace({}); }, 'js_vexel_Properties_getNamespace : wrong number of arguments');

    var ids = [];
    hero.rewind();
    for (var ns = hero.getNextNamespace(); ns; ns = hero.getNextNamespace()) ids.push(ns.getId());
    assertEq(ids, ['main', 'backup']);
    assertEq(hero.getNextNamespace().getId(), 'main', 'the walk starts again after its end');

    assertEq(vx.Properties.createNonRefCounted(materialPath + '#hero/main').getId(), 'main');
    assertEq(vx.Properties.createNonRefCounted(materialPath + '#nope'), null);
    assertEq(vx.Properties.createNonRefCounted(''), null);
    var empty = vx.Properties.createNonRefCounted(files.getWritablePath() + 'missing.material');
    assertEq([empty.getNextProperty(), empty.getNextNamespace()], [null, null], 'a missing file is an empty tree');
    assertThrows(function () { vx.Properties.createNonRefCounted(); },
                 'js_vexel_Properties_createNonRefCounted : wrong number of arguments');
})();

(function propertiesValues() {
    var hero = vx.Properties.createNonRefCounted(materialPath).getNamespace('hero');
    hero.rewind();
    assertEq(hero.getString(), null, 'no current property right after rewind');
    assertEq(hero.getNextProperty(), 'name');
    assertEq(hero.getString(), 'knight');
    assertEq([hero.getString('missing'), hero.getString('missing', 'dflt')], [null, 'dflt']);
    [['matrix', 6], ['depth', 2], ['version', 1], ['missing', 0], ['position', 4], ['flat', 3], ['quad', 5],
     ['name', 1]].forEach(function (c) {
        assertEq(hero.getType(c[0]), c[1], 'type of ' + c[0]);
    });
    assertEq([hero.getInt('depth'), hero.getFloat('depth'), hero.getInt('name')], [-12, -12.5, 0]);
    assertEq([hero.getLong('big'), hero.getLong('missing')], ['12345678901', '0']);
    assertEq([hero.getBool('lit'), hero.getBool('name'), hero.getBool('missing', true)], [true, false, true]);
    assertThrows(function () { hero.getInt('a', 'b'); },
                 'js_vexel_Properties_getInt : wrong number of arguments: 2, was expecting 0');

    assertEq([hero.getVec3('position', null), hero.getVec3('flat', null), hero.getVec2('flat', null),
              hero.getVec4('quad', null), hero.getMat4('matrix', null), hero.getQuaternionFromAxisAngle('quad', null)],
             [true, false, true, true, true, true]);
    assertEq([hero.getColor('tint', null), hero.getColor('short', null)], [true, false], 'colours have eight digits');
    assertEq([vx.Properties.parseVec2('3, 4', null), vx.Properties.parseVec3('3, 4', null),
              vx.Properties.parseVec4('1,2,3,4 tail', null), vx.Properties.parseAxisAngle('1, 0, 0, 45', null),
              vx.Properties.parseColor('#00000000', null), vx.Properties.parseColor('#000000', null)],
             [true, false, true, true, true, false]);
    assertThrows(function () { hero.getVec3('position', {}); }, 'Invalid Native Object');
    assertThrows(function () { hero.getVec3('position', new vx.Node()); },
                 'js_vexel_Properties_getVec3 : Error processing arguments', 'a node is no vector to write into');
    assertThrows(function () { hero.getColor('tint', new vx.Node()); },
                 'js_vexel_Properties_getColor : wrong number of arguments');
    assertThrows(function () { hero.getPath('name', null); }, 'js_vexel_Properties_getPath : Error processing arguments');
    assertThrows(function () { hero.getPath('name'); },
                 'js_vexel_Properties_getPath : wrong number of arguments: 1, was expecting 2');

    assertEq([hero.setString('name', 'mage'), hero.getString('name')], [true, 'mage']);
    assertEq([hero.exists('added'), hero.setString('added', 'v'), hero.exists('added')], [false, true, true]);

    assertEq([hero.getString('held'), hero.getVariable('weapon'), hero.getVariable('none'),
              hero.getVariable('none', 'd')], ['sword', 'sword', null, 'd']);
    var main = hero.getNamespace('main');
    assertEq(main.getVariable('weapon'), 'sword', 'variables are inherited');
    main.setVariable('weapon', 'axe');
    assertEq(hero.getVariable('weapon'), 'axe', 'setVariable changes the defining namespace');
    main.setVariable('own', 'x');
    assertEq([main.getVariable('own'), hero.getVariable('own')], ['x', null]);
})();

(function propertiesConstructor() {
    assertThrows(function () { new vx.Properties(); },
                 'Constructor for the requested class is not available, please refer to the API reference.');
    initializing = true;
    try {
        var bare = new vx.Properties();
        assertThrows(function () { bare.getId(); }, 'js_vexel_Properties_getId : Invalid Native Object');
    } finally {
        initializing = false;
    }
})();
