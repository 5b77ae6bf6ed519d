// The TMX descriptions: vx.TMXObjectGroup, vx.TMXLayerInfo, vx.TMXTilesetInfo and vx.TMXMapInfo.

(function aParsedMapDescribesItsLayersTilesetsAndGroups() {
    var info = vx.TMXMapInfo.create('map.tmx');
    assert(info instanceof vx.TMXMapInfo);
    assertEq(info.getMapSize(), {width: 3, height: 2});
    assertEq(info.getTileSize(), {width: 16, height: 16});
    assertEq(info.getOrientation(), 0);
    assertEq(info.getProperties(), {level: '7'});
    var layers = info.getLayers();
    assertEq(layers.length, 1);
    assert(layers[0] instanceof vx.TMXLayerInfo);
    assert(info.getLayers()[0] === layers[0], 'one script object per description');
    assertEq(layers[0].getProperties(), {depth: '2'});
    var tilesets = info.getTilesets();
    assertEq(tilesets[0].getRectForGID(2), {x: 16, y: 0, width: 16, height: 16});
    assertEq(tilesets[0].getRectForGID(0x80000002), {x: 16, y: 0, width: 16, height: 16}, 'flip bits ignored');
    var group = info.getObjectGroups()[0];
    assertEq(group.getGroupName(), 'spawns');
    assertEq(group.getProperty('team'), 'red');
    assertEq(group.getProperty('absent'), null);
    assertEq(group.getObject('start').name, 'start');
    assertEq(group.getObject('nobody'), {});
    assertEq(group.getObjects().length, 1);
    assertEq(info.getTileProperties()['2'], {kind: 'water'});
    assertEq(info.getTMXFileName().indexOf('map.tmx') >= 0, true);
})();

(function factoriesAnswerNullForMapsThatCannotBeRead() {
    assertEq(vx.TMXMapInfo.create('nowhere.tmx'), null);
    assertEq(vx.TMXMapInfo.create('broken.tmx'), null);
    assertEq(vx.TMXMapInfo.createWithXML('<map', ''), null);
    assertThrows(function () { vx.TMXMapInfo.create(); }, 'js_vexel_TMXMapInfo_create : wrong number of arguments');
    assertThrows(function () { vx.TMXMapInfo.createWithXML(null, ''); },
                 'js_vexel_TMXMapInfo_createWithXML : Error processing arguments');
    var info = new vx.TMXMapInfo();
    assertEq(info.initWithTMXFile('nowhere.tmx'), false);
    assertThrows(function () { info.initWithXML(undefined, null); },
                 'js_vexel_TMXMapInfo_initWithXML : Error processing arguments');
})();

(function listSettersKeepOnlyBoundDescriptionsAndReleaseTheOldOnes() {
    var info = __core.keep(new vx.TMXMapInfo());
    assertEq(info.getLayers(), [], 'a fresh description has no layers');
    assertThrows(function () { info.getLayers(1); }, 'js_vexel_TMXMapInfo_getLayers : wrong number of arguments');
    var kept = new vx.TMXLayerInfo();
    info.setLayers([kept, 5, {}, vx.TMXLayerInfo.prototype]);
    assertEq(info.getLayers().length, 1);
    assert(info.getLayers()[0] === kept);
    ['text', null].forEach(function (value) {
        assertThrows(function () { info.setLayers(value); }, 'js_vexel_TMXMapInfo_setLayers : Error processing arguments');
    });
    assertEq(info.getLayers().length, 1, 'a failed call leaves the list');
    __bind.drain();
    info.setLayers([]);
    assertThrows(function () { kept.getProperties(); }, 'js_vexel_TMXLayerInfo_getProperties : Invalid Native Object',
                 'only the list held it: released with the list');
    var group = new vx.TMXObjectGroup();
    info.setObjectGroups([group]);
    assert(info.getObjectGroups()[0] === group);
    info.setTilesets([new vx.TMXTilesetInfo()]);
    assertEq(info.getTilesets().length, 1);
})();

(function fieldsAndParserStateRoundTrip() {
    var info = new vx.TMXMapInfo();
    info.setTileSize({width: 8, height: 4});
    info.setMapSize({width: 10, height: 20});
    info.setOrientation(1);
    info.setParentElement(3);
    info.setParentGID(-7);
    info.setLayerAttribs(6);
    info.setTMXFileName('x.tmx');
    info.setCurrentString('chars');
    [['', false], [{}, true]].forEach(function (c) {
        info.setStoringCharacters(c[0]);
        assertEq(info.isStoringCharacters(), c[1]);
    });
    assertEq([info.getTileSize(), info.getMapSize(), info.getOrientation(), info.getParentElement(), info.getParentGID(),
              info.getLayerAttribs(), info.getTMXFileName(), info.getCurrentString()],
             [{width: 8, height: 4}, {width: 10, height: 20}, 1, 3, -7, 6, 'x.tmx', 'chars']);
    info.setTileProperties({'5': {a: 1}});
    assertEq(info.getTileProperties(), {'5': {a: 1}});
    info.setProperties(null);
    assertEq(info.getProperties(), {}, 'null is an empty property map');
    assertThrows(function () { vx.TMXMapInfo.prototype.getMapSize.call({}); },
                 'js_vexel_TMXMapInfo_getMapSize : Invalid Native Object');
    assertEq(info.parseXMLString('<map version="1.0" width="2" height="1" tilewidth="4" tileheight="4"/>'), true);
    assertEq(info.getMapSize(), {width: 2, height: 1});
})();

(function objectGroupsAndLayerInfos() {
    var group = new vx.TMXObjectGroup();
    group.setGroupName('g');
    group.setPositionOffset({x: 3, y: 4});
    group.setProperties({a: 'b'});
    group.setObjects([{name: 'one', x: 1}]);
    assertEq([group.getGroupName(), group.getPositionOffset(), group.getProperties(), group.getObject('one').x],
             ['g', {x: 3, y: 4}, {a: 'b'}, 1]);
    assertThrows(function () { group.setObjects(null); }, 'js_vexel_TMXObjectGroup_setObjects : Error processing arguments');
    // A value that its arrays share is converted each time it is reached: 2^20 values from 21 arrays,
    // and an object holding itself twice (2^64 before its depth ends it), are refused, the last set kept.
    var shared = [1];
    for (var i = 0; i < 20; ++i) shared = [shared, shared];
    assertThrows(function () { group.setObjects(shared); }, 'is beyond what a conversion makes');
    var twice = {name: 'twice'};
    twice.a = twice;
    twice.b = twice;
    assertThrows(function () { group.setObjects([twice]); }, 'is beyond what a conversion makes');
    assertThrows(function () { group.setProperties(twice); }, 'is beyond what a conversion makes');
    assertEq([group.getObjects().length, group.getProperties()], [1, {a: 'b'}]);
    assertThrows(function () { group.getObjects(1); }, 'js_vexel_TMXObjectGroup_getObjects : wrong number of arguments');
    assertThrows(function () { new vx.TMXTilesetInfo().getRectForGID(); },
                 'js_vexel_TMXTilesetInfo_getRectForGID : wrong number of arguments: 0, was expecting 1');
    var seen = null;
    vx.TMXLayerInfo.prototype._ctor = function (a, b) { seen = [a, b]; };
    var layerInfo = new vx.TMXLayerInfo(1, 'two');
    delete vx.TMXLayerInfo.prototype._ctor;
    assertEq(seen, [1, 'two'], 'the constructor hands its arguments to _ctor');
    layerInfo.setProperties(undefined);
    assertEq(layerInfo.getProperties(), {});
})();
