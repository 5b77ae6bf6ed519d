#!/usr/bin/env python3
"""Makes small seed inputs for the fuzz targets: image files written by ImageMagick and hand-made
texture containers. Usage: make-seeds.py OUTPUT_DIR (one folder per target inside it). The first
byte of every reader seed is the GPU-support byte the targets take off (7: PVRTC, ATITC, NPOT)."""
import gzip
import os
import random
import struct
import subprocess
import sys
import tempfile
import zlib

out = sys.argv[1]
rng = random.Random(7)


def put(target, name, data, gpu=None):
    folder = os.path.join(out, target)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as f:
        f.write((bytes([gpu]) if gpu is not None else b"") + data)


def noise(n):
    return bytes(rng.randrange(256) for _ in range(n))


def pvr2(w, h, pixel_type, payload):
    header = struct.pack("<13I", 52, h, w, 0, pixel_type, len(payload), 32, 0, 0, 0, 0, 0, 1)
    return header[:44] + b"PVR!" + struct.pack("<I", 1) + payload


def pvr3(fmt, w, h, levels, payload, flags=0):
    return struct.pack("<4sIQIIIIIIIII", b"PVR\x03", flags, fmt, 0, 0, h, w, 1, 1, 1, levels, 0) + payload


def dds(w, h, levels, code, payload):
    header = bytearray(128)
    header[0:4] = b"DDS "
    struct.pack_into("<IIII", header, 4, 124, 0, h, w)
    struct.pack_into("<I", header, 28, levels)
    header[84:88] = code
    return bytes(header) + payload


def ktx(fmt, w, h, levels, payload):
    header = bytearray(64)
    header[0:12] = b"\xabKTX 11\xbb\r\n\x1a\n"
    struct.pack_into("<I", header, 12, 0x04030201)
    struct.pack_into("<I", header, 28, fmt)
    struct.pack_into("<II", header, 36, w, h)
    struct.pack_into("<II", header, 56, levels, 0)
    return bytes(header) + payload


def pkm(w, h, blocks):
    ew, eh = (w + 3) & ~3, (h + 3) & ~3
    return b"PKM 10" + struct.pack(">HHHHH", 0, ew, eh, w, h) + blocks


def tga(kind, w, h, depth, payload, descriptor=0):
    return struct.pack("<BBBHHBHHHHBB", 0, 0, kind, 0, 0, 0, 0, 0, w, h, depth, descriptor) + payload


def image_magick_seeds():
    seeds = {}
    with tempfile.TemporaryDirectory() as tmp:
        raw = os.path.join(tmp, "p.rgba")
        with open(raw, "wb") as f:
            f.write(bytes((x * 19 + y * 7 + c * 50) & 255 for y in range(8) for x in range(8) for c in range(4)))
        for name, options in [("p.png", []), ("grey.png", ["-colorspace", "Gray"]), ("p.jpg", ["-quality", "80"]),
                              ("p.tif", []), ("p.webp", []), ("lossless.webp", ["-define", "webp:lossless=true"]),
                              ("p.tga", []), ("rle.tga", ["-compress", "RLE"]),
                              ("p.dds", ["-define", "dds:compression=dxt5"])]:
            path = os.path.join(tmp, name)
            subprocess.run(["convert", "-size", "8x8", "-depth", "8", "rgba:" + raw] + options + [path],
                           check=True, stderr=subprocess.DEVNULL)
            with open(path, "rb") as f:
                seeds[name] = f.read()
    return seeds


containers = {
    "pvr2-rgba.pvr": pvr2(4, 4, 0x12, noise(84)),
    "pvr2-pvrtc4.pvr": pvr2(8, 8, 0x19, noise(32 + 32 + 32 + 32)),
    "pvr2-pvrtc2.pvr": pvr2(16, 8, 0x18, noise(32)),
    "pvr3-pvrtc4.pvr": pvr3(2, 8, 8, 2, noise(64), flags=2),
    "pvr3-etc.pvr": pvr3(6, 8, 8, 1, noise(32)),
    "pvr3-rgba.pvr": pvr3(ord("r") | ord("g") << 8 | ord("b") << 16 | ord("a") << 24 | 0x08080808 << 32, 2, 2, 2, noise(20)),
    "dxt1.dds": dds(8, 8, 4, b"DXT1", noise(32 + 8 + 8 + 8)),
    "dxt3.dds": dds(4, 4, 1, b"DXT3", noise(16)),
    "atc.ktx": ktx(0x8C92, 8, 8, 2, struct.pack("<I", 32) + noise(32) + struct.pack("<I", 8) + noise(8)),
    "atc-alpha.ktx": ktx(0x87EE, 4, 4, 1, struct.pack("<I", 16) + noise(16)),
    "etc.pkm": pkm(6, 6, noise(32)),
}
tgas = {
    "plain.tga": tga(2, 2, 2, 32, noise(16)),
    "grey.tga": tga(3, 3, 1, 8, noise(3), descriptor=0x20),
    "rle.tga": tga(10, 4, 2, 24, b"\x83" + noise(3) + b"\x03" + noise(12)),
}

images = image_magick_seeds()
for name, data in list(images.items()) + list(containers.items()) + list(tgas.items()):
    put("image", name, data, gpu=7)
put("image", "p.png.gz", gzip.compress(images["p.png"], mtime=0), gpu=0)
put("image", "p.vxz", b"VXZ!" + struct.pack(">HHII", 0, 2, 0, len(images["p.png"])) + zlib.compress(images["p.png"]), gpu=0)
for name, data in containers.items():
    target = {"pvr": "pvr", "dds": "dds", "ktx": "ktx", "pkm": "pkm"}[name.rsplit(".", 1)[1]]
    put(target, name, data, gpu=0)
    put(target, "gpu-" + name, data, gpu=15)
put("dds", "p.dds", images["p.dds"], gpu=0)
for name, data in list(tgas.items()) + [("im.tga", images["p.tga"]), ("im-rle.tga", images["rle.tga"])]:
    put("tga", name, data)
put("inflate", "zlib", zlib.compress(noise(300) * 3))
put("inflate", "gzip", gzip.compress(b"vexel " * 200, mtime=0))
put("inflate", "vxz", b"VXZ!" + struct.pack(">HHII", 0, 2, 0, 600) + zlib.compress(b"ab" * 300))
put("inflate", "vxzp", b"VXZp" + struct.pack(">HHII", 0, 0, 0, 600) + noise(100))


# Text and property-list readers.
def xml_plist(body):
    return ('<?xml version="1.0" encoding="UTF-8"?>\n<plist version="1.0">' + body + '</plist>').encode()


def bplist_int_dict():
    # {"a": 1} in the binary form, one-byte offsets and references.
    objects = [b"\xd1\x01\x02", b"\x51a", b"\x10\x01"]
    out = b"bplist00"
    offsets = []
    for o in objects:
        offsets.append(len(out))
        out += o
    table = len(out)
    out += bytes(offsets)
    return out + bytes(6) + bytes([1, 1]) + struct.pack(">QQQ", len(objects), 0, table)


put("plist", "dict.plist", xml_plist("<dict><key>n</key><integer>-9223372036854775808</integer><key>r</key><real>1.5</real>"
                                     "<key>a</key><array><string>x</string><true/><data>AAEC</data></array></dict>"))
put("plist", "array.plist", xml_plist("<array><dict/><integer>0x1F</integer></array>"))
put("plist", "binary.plist", bplist_int_dict())
put("properties", "material", b"material m {\n technique t {\n pass p {\n shader {\n vertexShader = a.vert\n"
    b" defines = A;B\n u_color = 1, 0, 0, 1\n }\n renderState {\n blend = true\n }\n }\n }\n}\n"
    b"n a : b {\n x = 1\n m b {\n y = 2\n }\n}\n")
put("sax", "doc.xml", b'<?xml version="1.0"?><a x="1" y="&amp;"><b>text &lt; more</b><c/><!-- c --></a>')
tileset = b'<tileset firstgid="1" name="t" tilewidth="8" tileheight="8" spacing="1" margin="1"><image source="t.png" width="32" height="32"/>' \
          b'<tile id="1"><properties><property name="k" value="v"/></properties></tile></tileset>'
gids = struct.pack("<4I", 1, 2, 0x80000003, 0)
for name, data in [("xml", b"<data><tile gid=\"1\"/><tile gid=\"2\"/><tile/><tile gid=\"3\"/></data>"),
                   ("base64", b'<data encoding="base64">' + __import__("base64").b64encode(gids) + b"</data>"),
                   ("zlib", b'<data encoding="base64" compression="zlib">' + __import__("base64").b64encode(zlib.compress(gids)) + b"</data>"),
                   ("gzip", b'<data encoding="base64" compression="gzip">' + __import__("base64").b64encode(gzip.compress(gids, mtime=0)) + b"</data>")]:
    put("tmx", name + ".tmx", b'<?xml version="1.0"?><map version="1.0" orientation="orthogonal" width="2" height="2" tilewidth="8" tileheight="8">'
        + tileset + b'<layer name="l" width="2" height="2" opacity="0.5">' + data + b"</layer>"
        b'<objectgroup name="o"><object name="a" x="1" y="2" width="3" height="4"><polygon points="0,0 1,1"/></object></objectgroup></map>')
put("fnt", "text.fnt", b'info face="T" size=32 padding=1,2,3,4 spacing=1,1\ncommon lineHeight=37 base=29 scaleW=256 scaleH=256 pages=1\n'
    b'page id=0 file="p.png"\nchars count=2\nchar id=65 x=1 y=2 width=3 height=4 xoffset=0 yoffset=1 xadvance=5 page=0\n'
    b'kernings count=1\nkerning first=65 second=66 amount=-2\n')
binary = b"BMF\x03" + b"\x01" + struct.pack("<I", 14) + bytes(14) + b"\x02" + struct.pack("<I", 15) + struct.pack("<HH", 37, 29) + bytes(11) \
         + b"\x03" + struct.pack("<I", 6) + b"p.png\x00" + b"\x04" + struct.pack("<I", 20) + struct.pack("<IHHHHhhhBB", 65, 1, 2, 3, 4, 0, 1, 5, 0, 15) \
         + b"\x05" + struct.pack("<I", 10) + struct.pack("<IIh", 65, 66, -2)
put("fnt", "binary.fnt", binary)
put("charmap", "charmap.plist", xml_plist("<dict><key>version</key><integer>1</integer><key>textureFilename</key><string>digits.png</string>"
                                          "<key>itemWidth</key><integer>8</integer><key>itemHeight</key><integer>8</integer>"
                                          "<key>firstChar</key><integer>48</integer></dict>"))
put("particles", "fire.plist", xml_plist("<dict><key>maxParticles</key><integer>20</integer><key>duration</key><real>-1</real>"
                                         "<key>particleLifespan</key><real>1</real><key>emitterType</key><integer>0</integer>"
                                         "<key>startParticleSize</key><real>8</real><key>speed</key><real>20</real>"
                                         "<key>textureImageData</key><string>" + __import__("base64").b64encode(gzip.compress(b"not an image", mtime=0)).decode() + "</string></dict>"))
put("particles", "radial.plist", xml_plist("<dict><key>maxParticles</key><integer>5</integer><key>emitterType</key><integer>1</integer>"
                                           "<key>particleLifespan</key><real>2</real><key>maxRadius</key><real>10</real></dict>"))
put("spritesheet", "format2.plist", xml_plist("<dict><key>frames</key><dict><key>a</key><dict><key>frame</key><string>{{0,0},{4,4}}</string>"
                                              "<key>offset</key><string>{0,0}</string><key>rotated</key><true/><key>sourceSize</key><string>{4,4}</string></dict></dict>"
                                              "<key>metadata</key><dict><key>format</key><integer>2</integer></dict></dict>"))
put("spritesheet", "format3.plist", xml_plist("<dict><key>frames</key><dict><key>a</key><dict><key>textureRect</key><string>{{0,0},{4,4}}</string>"
                                              "<key>spriteOffset</key><string>{1,1}</string><key>spriteSourceSize</key><string>{4,4}</string>"
                                              "<key>aliases</key><array><string>b</string></array><key>triangles</key><string>0 1 2</string>"
                                              "<key>vertices</key><string>0 0 4 0 4 4</string><key>verticesUV</key><string>0 0 4 0 4 4</string></dict></dict>"
                                              "<key>metadata</key><dict><key>format</key><integer>3</integer></dict></dict>"))
put("animation", "format1.plist", xml_plist("<dict><key>animations</key><dict><key>walk</key><dict><key>delay</key><real>0.1</real>"
                                            "<key>frames</key><array><string>a</string><string>b</string></array></dict></dict></dict>"))
put("animation", "format2.plist", xml_plist("<dict><key>properties</key><dict><key>format</key><integer>2</integer>"
                                            "<key>spritesheets</key><array><string>sheet.plist</string></array></dict>"
                                            "<key>animations</key><dict><key>run</key><dict><key>loops</key><integer>2</integer>"
                                            "<key>frames</key><array><dict><key>spriteframe</key><string>a</string><key>delayUnits</key><real>1</real></dict></array></dict></dict></dict>"))
put("inputscript", "script.txt", b"# taps\nframe 2 touch began 1 100 200 2 300 400\nframe 3 touch moved 1 110 210\n"
    b"frame 4 touch ended 1 110 210\nframe 5 accelerate -0.25 0.5 -0.8\nframe 6 background\nframe 7 text hello\nframe 8 quit\n")
put("inputscript", "controller.txt", b"frame 1 controller connect Pad One\nframe 2 controller disconnect Pad One\n")
put("manifest", "project.manifest", b'{"packageUrl":"http://127.0.0.1/pkg/","remoteManifestUrl":"http://127.0.0.1/project.manifest",'
    b'"remoteVersionUrl":"http://127.0.0.1/version.manifest","version":"1.0.2","engineVersion":"3",'
    b'"groupVersions":{"1":"1.0.1","2":"1.0.2"},"searchPaths":["res/","../out"],'
    b'"assets":{"a.png":{"md5":"0123","compressed":false},"p.zip":{"md5":"ab","compressed":true},"/abs":{"md5":"x"}}}')
# Deep nesting: refused past the manifest's nesting limit, without recursion in the reader.
put("manifest", "deep-arrays.manifest", b'{"version":"1","x":' + b"[" * 100000 + b"]" * 100000 + b"}")
put("manifest", "deep-objects.manifest", b'{"version":"1","x":' + b'{"a":' * 100000 + b"1" + b"}" * 100000 + b"}")
put("manifest", "deep-unclosed.manifest", b'{"assets":' + b"[{" * 50000)
put("manifest", "at-the-limit.manifest", b'{"version":"1","assets":{"a":{"md5":"m","x":' + b"[" * 28 + b"]" * 28 + b"}}}")
put("manifest", "version.manifest", b'{"version":"1.0.2","packageUrl":"http://127.0.0.1/","groupVersions":{"1":"1.0"}}')

# A storage path, a line feed, and the cached manifest found in that folder.
cached = (b'{"version":"1.0","packageUrl":"https://127.0.0.1/","assets":{"a":{"path":"a.txt","md5":"m"},'
          b'"b":{"path":"sub/b.txt","md5":"m"},"up":{"path":"../escaped.txt","md5":"m"},'
          b'"abs":{"path":"/etc/passwd","md5":"m"},"dir":{"path":"sub/","md5":"m"}},"searchPaths":["res"]}')
put("hotupdatestorage", "folder.bin", b"saves/\n" + cached)
put("hotupdatestorage", "absolute.bin", b"/tmp/saves/\n" + cached)
put("hotupdatestorage", "climbing.bin", b"saves/../../\n" + cached)
put("hotupdatestorage", "nested.bin", b"a/b/c/\n" + cached)
put("hotupdatestorage", "newer-cache.bin", b"saves/\n" + cached.replace(b'"1.0"', b'"1000"'))
put("socketio", "v09.txt", b"sid1:60:60:websocket,xhr-polling\n5::/chat:{\"name\":\"hello\",\"args\":[{\"a\":1},\"b\"]}")
put("socketio", "v10.txt", b'{"sid":"s","upgrades":["websocket"],"pingInterval":25000,"pingTimeout":60000}\n'
    b'42/chat,["hello",{"a":[1,2,{"b":null}]}]')

# A ".jsc" seed needs the stencil compiler of the same library build, next to the seeds folder.
compiler = os.path.join(os.path.dirname(os.path.abspath(out)), "tools", "vexel-jsc")
if os.path.exists(compiler):
    with tempfile.TemporaryDirectory() as tmp:
        source = os.path.join(tmp, "main.js")
        with open(source, "w") as f:
            f.write("var vx = {}; function add(a, b) { return [a + b, `${a}`, {k: /x+/g}]; }\n"
                    "class C { constructor() { this.v = 1n; } *g() { yield* [1, 2]; } }\n")
        if subprocess.run([compiler, source, os.path.join(tmp, "main.jsc")], stderr=subprocess.DEVNULL).returncode == 0:
            with open(os.path.join(tmp, "main.jsc"), "rb") as f:
                put("jsc", "main.jsc", f.read())
put("jsc", "noise", noise(64))


# Sound files for the audio engine's decoding: sox's sines, and the damaged kinds that once stalled
# or crashed it (rates no device plays, a cut Ogg file, an Ogg file with damaged codebooks).
def sox_sine(path, seconds, options=()):
    subprocess.run(["sox", "-n", "-r", "44100", "-c", "2"] + list(options) + [path, "synth", str(seconds), "sine", "440",
                   "vol", "0.5"], check=True, stderr=subprocess.DEVNULL)
    with open(path, "rb") as f:
        return f.read()


def ogg_crc(page):
    crc = 0
    for byte in page:
        crc ^= byte << 24
        for _ in range(8):
            crc = ((crc << 1) ^ 0x04C11DB7) & 0xFFFFFFFF if crc & 0x80000000 else (crc << 1) & 0xFFFFFFFF
    return crc


def fix_ogg_page(data, page):
    segments = data[page + 26]
    length = 27 + segments + sum(data[page + 27:page + 27 + segments])
    data[page + 22:page + 26] = b"\0\0\0\0"
    data[page + 22:page + 26] = struct.pack("<I", ogg_crc(bytes(data[page:page + length])))


with tempfile.TemporaryDirectory() as tmp:
    wav = sox_sine(os.path.join(tmp, "s.wav"), 0.1, ["-b", "16"])
    put("sound", "s16.wav", wav)
    put("sound", "f32.wav", sox_sine(os.path.join(tmp, "f.wav"), 0.05, ["-e", "floating-point", "-b", "32"]))
    put("sound", "f64.aifc", sox_sine(os.path.join(tmp, "f.aifc"), 0.05, ["-e", "floating-point", "-b", "64"]))
    put("sound", "s.flac", sox_sine(os.path.join(tmp, "s.flac"), 0.1))
    put("sound", "s.mp3", sox_sine(os.path.join(tmp, "s.mp3"), 0.2))
    fmt = wav.find(b"fmt ")
    for name, rate in [("rate-max.wav", 0x7FFFFFFF), ("rate-2.wav", 2)]:
        patched = bytearray(wav)
        patched[fmt + 12:fmt + 20] = struct.pack("<II", rate, (rate * 4) & 0xFFFFFFFF)
        put("sound", name, bytes(patched))
    short_ogg = sox_sine(os.path.join(tmp, "s.ogg"), 0.5)
    put("sound", "s.ogg", short_ogg)
    put("sound", "cut.ogg", short_ogg[:-40])
    patched = bytearray(short_ogg)
    header = patched.find(b"\x01vorbis")
    patched[header + 12:header + 16] = struct.pack("<I", 0x7FFFFFFF)
    fix_ogg_page(patched, 0)
    put("sound", "rate-max.ogg", bytes(patched))
    # Seven seconds: more than a mebibyte of sound, so it is streamed.
    long_ogg = bytearray(sox_sine(os.path.join(tmp, "l.ogg"), 7))
    put("sound", "long.ogg", bytes(long_ogg))
    second = long_ogg.find(b"OggS", 4)
    long_ogg[second + 2715] = 0xD8
    fix_ogg_page(long_ogg, second)
    put("sound", "setup-damaged.ogg", bytes(long_ogg))

# Movies for the video player, made by ffmpeg, and the lists of other files it refuses.
with tempfile.TemporaryDirectory() as tmp:
    for name, options in [("clip.mp4", []), ("clip.ts", []), ("clip.mkv", []), ("clip.avi", []),
                          ("clip.webm", ["-c:v", "libvpx"])]:
        path = os.path.join(tmp, name)
        codec = options or ["-c:v", "mpeg4"]
        if subprocess.run(["ffmpeg", "-nostdin", "-loglevel", "error", "-y", "-f", "lavfi", "-i",
                           "testsrc=duration=0.3:size=16x16:rate=10"] + codec + ["-pix_fmt", "yuv420p", path],
                          stderr=subprocess.DEVNULL).returncode == 0:
            with open(path, "rb") as f:
                put("video", name, f.read())
    same = os.path.join(tmp, "same.mkv")
    if subprocess.run(["ffmpeg", "-nostdin", "-loglevel", "error", "-y", "-i", os.path.join(tmp, "clip.mkv"), "-c",
                       "copy", "-bsf:v", "setts=ts=0", same], stderr=subprocess.DEVNULL).returncode == 0:
        with open(same, "rb") as f:
            put("video", "one-time.mkv", f.read())
put("video", "live.m3u8", b"#EXTM3U\n#EXT-X-TARGETDURATION:10\n#EXTINF:10.0,\n/tmp/outside.ts\n")
put("video", "self.m3u8", b"#EXTM3U\n#EXT-X-STREAM-INF:BANDWIDTH=1\nmovie\n")
put("video", "list.ffconcat", b"ffconcat version 1.0\nfile a.mp4\nfile missing.mp4\n")

# The editor's older binary UI form, written by our own writer from the editor fixtures, deflated
# and stored plain.
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "fixtures", "editor"))
import json as _json  # noqa: E402
import vsbwriter  # noqa: E402
with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "fixtures", "editor", "panel.json")) as f:
    panel = _json.load(f)
put("binarytree", "panel.vsb", vsbwriter.write(panel))
put("binarytree", "panel-plain.vsb", vsbwriter.write(panel, plain=True))
put("binarytree", "array-root.vsb", vsbwriter.write([1, "two", None, True, [{"k": "v"}]], plain=True))

# Editor UI files, JSON (first byte 0) and the older binary form (first byte 1), from the editor
# fixtures.
for name in ("actions.json", "widgets.json", "screen.json"):
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "fixtures", "editor", name)
    with open(path, "rb") as f:
        text = f.read()
    stem = name.rsplit(".", 1)[0]
    put("uifile", stem + ".json", b"\0" + text)
    put("uifile", stem + ".vsb", b"\1" + vsbwriter.write(_json.loads(text)))

# Editor component records: the first byte is the form (bit 0 binary) and the kind (render 0,
# audio 2, attribute 4).
for first, record in [
        (0, {"classname": "VXSprite", "name": "art", "fileData": {"path": "a.png", "plistFile": "", "resourceType": 0}}),
        (0, {"classname": "VXSprite", "fileData": {"path": "frame", "plistFile": "s.plist", "resourceType": 1}}),
        (0, {"classname": "GUIComponent", "fileData": {"path": "ui.json", "resourceType": 0}}),
        (0, {"classname": "VXArmature", "selectedactionname": "walk", "fileData": {"path": "hero.json", "resourceType": 0}}),
        (2, {"classname": "VXBackgroundAudio", "loop": 1, "fileData": {"path": "m.wav", "resourceType": 0}}),
        (4, {"classname": "ComAttribute", "fileData": {"path": "a.json", "resourceType": 0}})]:
    put("components", "record%d-%s.json" % (first, record["classname"]), bytes([first]) + _json.dumps(record).encode())
for first, record in [(1, ["", "VXSprite", "art", "", ["a.png", "", "0"], "", "walk"]),
                      (3, ["", "VXComAudio", "fx", "", ["e.wav", "", "0"], "1"]),
                      (5, ["", "ComAttribute", "stats", ["a.json", "", "0"]])]:
    put("components", "record%d-%s.vsb" % (first, record[1]), bytes([first]) + vsbwriter.write(record))

# Editor XML elements for the widget option tables.
put("widgetoptions", "node.xml", b'\0<AbstractNodeData Name="panel" ActionTag="-12" Tag="5" ZOrder="2" Alpha="300" '
    b'VisibleForFrame="True" FlipX="True" TouchEnable="True" UserData="hp" CallBackType="Click" CallBackName="go" '
    b'HorizontalEdge="BothEdge" VerticalEdge="TopEdge" LeftMargin="1.5" PercentWidthEnabled="True">'
    b'<Position X="10" Y="20"/><Scale ScaleX="2"/><AnchorPoint ScaleX="0.5" ScaleY="1"/><CColor A="1" R="2" G="3" B="4"/>'
    b'<Size X="30" Y="40"/><PrePosition X="0.1"/><PreSize X="0.5" Y="0.25"/></AbstractNodeData>')
put("widgetoptions", "empty.xml", b"\0<N/>")
# The plain-node readers (indexes 14 to 18: node, single node, sprite, particle, tile map).
for index, element in [(14, b'<AbstractNodeData Name="n" VisibleForFrame="False" HorizontalEdge="BothEdge"><Position X="1" Y="2"/></AbstractNodeData>'),
                       (15, b'<AbstractNodeData Name="s"><AnchorPoint ScaleX="0.5" ScaleY="0.5"/></AbstractNodeData>'),
                       (16, b'<AbstractNodeData FlipX="True"><FileData Type="MarkedSubImage" Path="f.png" Plist="s.plist"/><BlendFunc Src="770" Dst="1"/></AbstractNodeData>'),
                       (17, b'<AbstractNodeData><FileData Path="fx.plist"/><BlendFunc Src="1"/></AbstractNodeData>'),
                       (18, b'<AbstractNodeData><FileData Path="map.tmx" Plist=""/></AbstractNodeData>')]:
    put("widgetoptions", "node-reader%d.xml" % index, bytes([index]) + element)
# One element for each widget reader, the first byte naming it.
for index, element in enumerate([
        b'<Button Scale9Enable="True" ButtonText="go" FontSize="12" DisplayState="False" OutlineEnabled="True" '
        b'ShadowEnabled="True"><Size X="40" Y="30"/><TextColor R="1" G="2" B="3"/>'
        b'<NormalFileData Path="a.png" Type="MarkedSubImage" Plist="s.plist"/><FontResource Path="f.ttf"/>'
        b'<OutlineColor A="255" R="9"/><ShadowColor A="3"/></Button>',
        b'<CheckBox CheckedState="True" DisplayState="False"><NormalBackFileData Path="a.png" Type="Normal"/>'
        b'<NodeNormalFileData Path="b" Type="MarkedSubImage"/></CheckBox>',
        b'<Slider PercentInfo="30"><BackGroundData Path="bar.png"/><BallNormalData Path="b" Type="Default"/></Slider>',
        b'<ImageView Scale9Enable="True" Scale9Width="4"><Size X="8" Y="9"/><FileData Path="x.png"/></ImageView>',
        b'<LoadingBar ProgressType="Right_To_Left" ProgressInfo="40"><ImageFileData Path="x.png"/></LoadingBar>',
        b'<Text LabelText="hi" FontSize="20" HorizontalAlignmentType="HT_Center" IsCustomSize="True" '
        b'OutlineEnabled="True"><FontResource Path="f.ttf"/><OutlineColor A="255"/></Text>',
        b'<TextAtlas LabelText="12" CharWidth="8" CharHeight="9" StartChar="0">'
        b'<LabelAtlasFileImage_CNB Path="d.png"/></TextAtlas>',
        b'<TextBMFont LabelText="ab"><LabelBMFontFile_CNB Path="g.fnt"/></TextBMFont>',
        b'<Panel ClipAble="True" ComboBoxIndex="2" BackColorAlpha="90" Scale9Enable="True" Scale9Width="3">'
        b'<Size X="40" Y="30"/><SingleColor R="1"/><FirstColor G="2"/><EndColor B="3"/>'
        b'<ColorVector ScaleX="1" ScaleY="0.5"/><FileData Path="bg.png" Type="MarkedSubImage" Plist="p.plist"/></Panel>',
        b'<ScrollView ScrollDirectionType="Vertical_Horizontal" IsBounceEnabled="True">'
        b'<InnerNodeSize Width="300" Height="400"/></ScrollView>',
        b'<ListView DirectionType="Vertical" HorizontalType="Align_Right" ItemMargin="5"><InnerNodeSize Width="9"/>'
        b'</ListView>',
        b'<PageView ComboBoxIndex="1"><SingleColor R="9"/></PageView>',
        b'<TextField PlaceHolderText="who" LabelText="me" MaxLengthEnable="True" MaxLengthText="3" '
        b'PasswordEnable="True" PasswordStyleText="#"><FontResource Path="f.ttf"/><Size X="70" Y="20"/></TextField>'],
        start=1):
    put("widgetoptions", "reader%d.xml" % index, bytes([index]) + element)

# Scene-builder documents, from the fixture writer.
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "fixtures"))
import vxbi_writer  # noqa: E402

put("vxbi", "animated.vxbi", vxbi_writer.animated_scene())
put("vxbi", "animated-js.vxbi", vxbi_writer.animated_scene(js=True))
put("vxbi", "menu.vxbi", vxbi_writer.menu_scene())

# Nested and self-referring scene-builder documents (vxbinested.cpp): the document count, then for
# each document its padding (16 KB strings), sound byte (odd: a keyframe, the rest picks its name),
# chain depth, placeholder count and one byte a placeholder (below 0xC0: a document by index).
def vxb_family(*documents):
    out = bytes([len(documents) - 1])
    for padding, sound, depth, includes in documents:
        out += bytes([padding, sound, depth, len(includes)]) + bytes(includes)
    return out


put("vxbinested", "fan-out", vxb_family(*[(0, 0, 0, [i + 1] * 10) for i in range(7)] + [(0, 0, 0, [])]))
put("vxbinested", "includes-itself", vxb_family((0, 0, 0, [0])))
put("vxbinested", "include-each-other", vxb_family((0, 0, 2, [1, 1]), (0, 0, 0, [0, 1])))
put("vxbinested", "large-documents", vxb_family((0, 0, 0, [1] * 15), (0, 0, 0, [2] * 15), (0, 0, 0, [3] * 15),
                                                (4, 0, 0, [])))
put("vxbinested", "names-outside", vxb_family((0, 5, 1, [0xC0, 0xC1, 0xC2, 0xC6, 1]), (0, 3, 0, [])))

# Generated editor UI trees (uifilenested.cpp): the form byte, the texture count and names, then per
# widget its class, file name, resource type and shape byte (high bit: a chain three levels a unit
# deep; otherwise the child count); the binary form then takes one byte an array (odd: share).
def ui_widget(cls, name, shape, children=()):
    out = bytes([cls, name, 0, shape])
    for child in children:
        out += child
    return out


_wide = ui_widget(0, 6, 7, [ui_widget(0, 6, 7, [ui_widget(1, 6, 0)] * 7)] * 7)
put("uifilenested", "deep.json", bytes([0, 0]) + ui_widget(0, 0, 0x80 | 107))
put("uifilenested", "deep.vsb", bytes([1, 0]) + ui_widget(0, 0, 0x80 | 107))
put("uifilenested", "shared-children.vsb", bytes([1, 0]) + _wide + bytes([1, 3, 5, 7, 9, 11, 13, 15] * 8))
put("uifilenested", "shared-once.vsb", bytes([1, 0]) + _wide + bytes([0, 3]))
put("uifilenested", "deep-within.json", bytes([0, 0]) + ui_widget(0, 0, 0x80 | 40))
put("uifilenested", "names.json", bytes([0, 3, 0, 2, 3]) + ui_widget(2, 3, 2, [ui_widget(2, 2, 0), ui_widget(3, 7, 0)]))

# 3D models from the fixture writer: the first byte picks the form (0 binary, 1 text, 2 OBJ).
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "fixtures", "3d"))
import model_bundle_writer  # noqa: E402

for _name, _data in model_bundle_writer.fixture_set().items():
    _form = {".v3b": 0, ".v3t": 1, ".obj": 2}.get(os.path.splitext(_name)[1])
    if _form is not None:
        put("model", _name, bytes([_form]) + _data)

# Terrain height maps: grey and RGB PNG files of 2^n + 1 and 2^n samples a side, each after the byte
# that picks the chunk size, crack-fix mode and scale.
def png(w, h, channels, sample):
    kind = {1: 0, 3: 2}[channels]
    rows = b"".join(b"\x00" + bytes(sample(x, y, c) for x in range(w) for c in range(channels)) for y in range(h))

    def chunk(tag, body):
        return struct.pack(">I", len(body)) + tag + body + struct.pack(">I", zlib.crc32(tag + body) & 0xFFFFFFFF)

    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, kind, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b""))


put("terrain", "ridge-17.png", bytes([0x03]) + png(17, 17, 1, lambda x, y, c: max(0, 200 - 20 * abs(x - 8))))
put("terrain", "noise-33.png", bytes([0x84 | 0x08]) + png(33, 33, 1, lambda x, y, c: rng.randrange(256)))
put("terrain", "checker-9.png", bytes([0x02 | 0x10]) + png(9, 9, 1, lambda x, y, c: (x + y) % 2 * 255))
put("terrain", "rgb-16.png", bytes([0x23]) + png(16, 16, 3, lambda x, y, c: (x * 16 + c * 40) & 255))
put("terrain", "wide-33x17.png", bytes([0x45]) + png(33, 17, 1, lambda x, y, c: (x * 7 + y * 3) & 255))
put("terrain", "grey-8.png", bytes([0x01]) + images["grey.png"])
# Terrain descriptions as scripts give them to jsb.Terrain.create.
put("terraindescription", "plain.json", b'{"heightMap": "h.png", "alphaMap": "", "chunkSize": {"width": 8, "height": 8},'
    b' "mapHeight": 10, "mapScale": 1}')
put("terraindescription", "detail-maps.json", b'{"heightMap": "h.png", "alphaMap": "a.png", "chunkSize": {"width": 4,'
    b' "height": 16}, "mapHeight": 2, "mapScale": 0.5, "detailMap": [{"file": "d.png", "size": 3}, 7, {"file": 1},'
    b' {"file": "e.png", "size": 1}, {"file": "f.png", "size": 2}, {"file": "g.png", "size": 9}]}')
put("terraindescription", "odd-sizes.json", b'{"heightMap": 5, "alphaMap": "", "chunkSize": {"width": 0.5, "height": 1e9},'
    b' "detailMap": {"length": 3}}')


# Navigation meshes: two bytes giving the geometry file's length, the geometry file, then the
# tile-cache file, whose tiles are flat walkable layers of 32 x 32 cells stored as FastLZ literal runs.
def fastlz_literals(data):
    return b"".join(bytes([len(data[i:i + 32]) - 1]) + data[i:i + 32] for i in range(0, len(data), 32))


def flat_layer(tx, ty, size=32, cs=0.3):
    offsets = ((-1, 0), (0, 1), (1, 0), (0, -1))
    cons = bytes(sum(1 << d for d, (dx, dy) in enumerate(offsets) if 0 <= x + dx < size and 0 <= y + dy < size)
                 for y in range(size) for x in range(size))
    grid = bytes(size * size) + bytes([63]) * (size * size) + cons
    header = struct.pack("<iiiii3f3fHHBBBBBB", 0x44544C52, 1, tx, ty, 0, tx * size * cs, 0, ty * size * cs,
                         (tx + 1) * size * cs, 2, (ty + 1) * size * cs, 0, 0, size, size, 0, size - 1, 0, size - 1)
    return header + b"\0\0" + fastlz_literals(grid)


def tile_cache_file(layers, max_obstacles=8):
    header = struct.pack("<4sii", b"TEST", 1, len(layers))
    header += struct.pack("<3fffii", 0, 0, 0, 9.6, 9.6, 16, 1024)
    header += struct.pack("<3fffiiffffii", 0, 0, 0, 0.3, 0.2, 32, 32, 2.0, 0.6, 0.9, 1.3, 16, max_obstacles)
    return header + b"".join(struct.pack("<Ii", i + 1, len(layer)) + layer for i, layer in enumerate(layers))


def navmesh_seed(geometry, layers):
    return struct.pack("<H", len(geometry)) + geometry + tile_cache_file(layers)


put("navmesh", "one-tile", navmesh_seed(b"c 1 0 1 8 0 8 0.6 1 0 1\n", [flat_layer(0, 0)]))
put("navmesh", "two-tiles", navmesh_seed(b"v 0 0 0\r\n  c 2 0 2 14 0 5 0.5 0 3 1\nc 1 2 3\n",
                                         [flat_layer(0, 0), flat_layer(1, 0)]))

# Armature exports in the three forms (first byte 0 XML, 1 JSON, 2 binary), written by our own writer
# from one small model.
import armature_writer  # noqa: E402
_armature = {
    "name": "hero",
    "bones": [{"name": "body", "displays": [{"type": 0, "name": "body.png"}]},
              {"name": "arm", "parent": "body", "z": 1, "displays": [{"type": 1, "name": "sword"}]}],
    "movements": [{"name": "walk", "dr": 4, "tracks": [
        {"name": "body", "frames": [{"dr": 2, "x": 1.0, "kX": 0.5, "kY": -0.5, "evt": "step"}, {"dr": 2, "y": 3.0}]},
        {"name": "arm", "dl": 0.5, "frames": [{"dr": 2, "cX": 2.0}, {"dr": 2, "blend": [770, 1]}]}]}],
    "textures": [{"name": "body.png", "width": 32, "height": 64, "pX": 0.5, "pY": 0.5, "contours": [[[0, 0], [4, 0], [4, 4]]]}],
    "sheets": ["sheet.png"],
}
put("armature", "hero.xml", b"\0" + armature_writer.write_xml(_armature).encode())
put("armature", "hero.json", b"\1" + _json.dumps(armature_writer.json_tree(_armature)).encode())
put("armature", "hero-new.json", b"\1" + _json.dumps(armature_writer.json_tree(_armature, version=1.1)).encode())
put("armature", "hero.vsb", b"\2" + vsbwriter.write(armature_writer.json_tree(_armature)))
put("armature", "hero-plain.vsb", b"\2" + vsbwriter.write(armature_writer.json_tree(_armature, version=0.35), plain=True))

# Text field input: flags, limit, count, then the text (the script tests' cases).
put("textfield", "ascii.txt", bytes([0, 0, 3]) + b"abc")
put("textfield", "limited-utf8.txt", bytes([2, 4, 255]) + "héllo wörld".encode())
put("textfield", "password-cut.txt", bytes([1 | 4, 0, 2]) + "é#x".encode())
put("textfield", "newline.txt", bytes([3, 1, 1]) + b"\n")

# "cp" vertex lists: a mode byte (bit 0 appends null, bit 1 undefined), then doubles x0, y0, x1, ...
put("cpvertices", "square", b"\x00" + struct.pack("<8d", 0, 0, 0, 10, 10, 10, 10, 0))
put("cpvertices", "concave", b"\x00" + struct.pack("<8d", 0, 0, 10, 10, 0, 10, 5, 5))
put("cpvertices", "odd", b"\x01" + struct.pack("<3d", 1, 2, 3))
put("cpvertices", "nan", b"\x00" + struct.pack("<4d", float("nan"), 0, float("inf"), 1))

# Spine skeleton JSON and atlas text: the fixtures the Spine tests read, and small variations.
_spine = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "fixtures", "spine")
for _name in sorted(os.listdir(_spine)):
    with open(os.path.join(_spine, _name), "rb") as f:
        _data = f.read()
    if _name.endswith(".json"):
        put("spinejson", _name, _data)
        put("spinejson", "cut-" + _name, _data[: len(_data) // 2])
    elif _name.endswith(".atlas"):
        put("spineatlas", _name, _data)
        put("spineatlas", "cut-" + _name, _data[: len(_data) * 2 // 3])

# "gl" sizes: width, height, format, type, alignment (little-endian 32-bit each).
put("glsizes", "rgba-4x4", struct.pack("<iiIIi", 4, 4, 0x1908, 0x1401, 4))
put("glsizes", "rgb-odd", struct.pack("<iiIIi", 3, 5, 0x1907, 0x1401, 8))
put("glsizes", "huge", struct.pack("<iiIIi", 0x7fffffff, 0x7fffffff, 0x1908, 0x1406, 1))

# Particle and material scripts: the fixtures written for the particle tests.
fixtures = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "fixtures", "particle3d")
for folder, _, names in os.walk(fixtures):
    for name in sorted(names):
        with open(os.path.join(folder, name), "rb") as f:
            put("particlescript", name, f.read())

# 3D collision shapes: kind, width, length, the byte length claimed (two bytes), flags, then samples
# or points.
def shape_seed(kind, width, length, claimed, flags, payload):
    return bytes([kind, width, length, claimed & 255, claimed >> 8, flags]) + payload


put("physics3dshape", "floats-4x3", shape_seed(0, 4, 3, 48, 1, struct.pack("<12f", *[0.5 * (i % 4) for i in range(12)])))
put("physics3dshape", "bytes-5x5", shape_seed(0, 5, 5, 25, 6, bytes(range(0, 250, 10))))
put("physics3dshape", "short-floats", shape_seed(0, 4, 4, 60, 1, struct.pack("<15f", *([1.0] * 15))))
put("physics3dshape", "hull", shape_seed(1, 0, 0, 0, 0, struct.pack("<12f", 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1)))
put("physics3dshape", "mesh", shape_seed(2, 0, 0, 0, 0, struct.pack("<18f", -5, 0, -5, -5, 0, 5, 5, 0, 5,
                                                                     -5, 0, -5, 5, 0, 5, 5, 0, -5)))

# The size-naming arguments of the 3D physics bindings: width, length, flags, triangle count, one
# spare byte, then doubles (the heights, and the mesh corners three at a time).
def physics_args(width, length, flags, triangles, numbers):
    return bytes([width & 255, length & 255, flags, triangles & 255, 0]) + struct.pack("<%dd" % len(numbers), *numbers)


put("physics3dargs", "floats-3x3", physics_args(3, 3, 1, 3, [0, 1, 2, 3, 4, 5, 6, 7, 8]))
put("physics3dargs", "bytes-3x3-diamond", physics_args(3, 3, 12, 1, [0, 100, 200, 300, -5, 5, 6, 7, 8]))
put("physics3dargs", "short", physics_args(4, 4, 17, 2, [1, 0, 0, 0, 1, 0]))
put("physics3dargs", "negative", physics_args(-3, 2, 16, -1, [float("nan"), float("inf"), 1]))
