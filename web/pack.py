#!/usr/bin/env python3
"""Packs the game's files for the page in two groups of pieces of at most 512 KiB: "home" (what
the home screen needs: the fonts, every sound, the art a headless run of the splash and home
opened, the small art of no later scene; not the music),
fetched before the game starts, and "rest" (the art of the other scenes), fetched while the
child is at home. Each group is one stream of files end to end, cut into pieces; the list of
files and the sizes go into the page (index.html's @BOOT@), which writes each file into the
game's file system as soon as its bytes are in.

  pack.py [--home-also NAMES-FILE] OUT-DIR INDEX-HTML VERSION FOLDER=MOUNT...

NAMES-FILE: one art file name a line (what the home screen opened).
"""
import json
import os
import re
import sys

PIECE = 512 * 1024
SMALL = 20 * 1024
LONG_SOUND = 100 * 1024
# Art of the scenes after home: the making scene's machine, shapes, sticks, flavours and cotton,
# the decorations, the eating scene. Anything else (new art included) comes with home.
LATER = re.compile(r'^(heartflower|flavor|toy|pearl|fruitcake|bag|background|bow|cotton|stick|shape|machine|tool|'
                   r'sugar|wrapping|particle|group|item)[_.]')
# The scenes the home pieces are enough for.
HOME_SCENES = ['IntroLoading', 'Splash', 'TransitionScene', 'HomeScene']


def main(argv):
    home_also = set()
    if len(argv) >= 2 and argv[0] == '--home-also':
        with open(argv[1]) as f:
            home_also = {line.strip() for line in f if line.strip()}
        argv = argv[2:]
    out, index, version = argv[0], argv[1], argv[2]
    folders = [a.split('=', 1) for a in argv[3:]]
    groups = {'home': [], 'rest': []}
    for src, mount in folders:
        for name in sorted(os.listdir(src)):
            path = os.path.join(src, name)
            # The desktop's menu icons: the page has its own (icons/), the game draws none.
            if not os.path.isfile(path) or name.endswith('.txt') or name.startswith('app_icon_'):
                continue
            art = mount.endswith('/art') and name.endswith('.png')
            # What a headless run of the home screen opened comes first; so does the small
            # art of no later scene (buttons, pop-ups: a home pop-up the run did not open).
            small = os.path.getsize(path) <= SMALL
            later = art and name not in home_also and (LATER.match(name) or not small)
            # The music follows, first of the rest: the game starts it when it is in.
            later = later or (mount.endswith('/sound') and os.path.getsize(path) > LONG_SOUND)
            groups['rest' if later else 'home'].append((path, mount + '/' + name))
    # The sounds first: the music is waited for at home.
    groups['rest'].sort(key=lambda f: not f[1].startswith('/assets/sound/'))
    os.makedirs(out, exist_ok=True)
    boot = {'version': version, 'homeScenes': HOME_SCENES, 'groups': {}}
    for group, files in groups.items():
        stream = bytearray()
        listed = []
        for path, mounted in files:
            with open(path, 'rb') as f:
                data = f.read()
            listed.append([mounted, len(stream), len(data)])
            stream += data
        pieces = []
        for i in range(0, len(stream), PIECE):
            name = f'{group}-{i // PIECE}.pack'
            with open(os.path.join(out, name), 'wb') as f:
                f.write(stream[i:i + PIECE])
            pieces.append('packs/' + name)
        boot['groups'][group] = {'pieces': pieces, 'bytes': len(stream), 'files': listed}
    boot['wasm'] = os.path.getsize(os.path.join(os.path.dirname(out), 'sugarcloud.wasm'))
    with open(index) as f:
        page = f.read()
    if '@BOOT@' not in page:
        sys.exit('pack.py: no @BOOT@ in ' + index)
    with open(index, 'w') as f:
        f.write(page.replace('@BOOT@', json.dumps(boot, separators=(',', ':'))))
    for group, g in boot['groups'].items():
        print(f"pack.py: {group}: {len(g['files'])} files, {g['bytes'] // 1024} KiB in {len(g['pieces'])} pieces")


if __name__ == '__main__':
    main(sys.argv[1:])
