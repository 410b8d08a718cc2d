#!/usr/bin/env python3
"""Holds every #include to the layer table the build is made of.

A layer may include headers of its own folders and of the layers to its left (its
dependencies, and theirs); nothing else of the project, by any path: "render/X.h",
"../render/X.h" and a name found beside the file all count by the folder the header lies
in. The linker cannot see a wrong-way use of an inline function or a template, so this
check is what refuses those. A layer of several folders names the headers each folder
publishes: only those may be included from outside the folder, by the layer's other folders
as by everything beyond it, so that a folder reaches its siblings through their interfaces
alone. Qt's headers are for the Qt shell, the picture layer's sources (never its headers)
and the program entry only.

Tests are held to the layer of the executable they are built into, through the test
support headers they include.

  check_layers.py LAYERS.json SOURCE_ROOT [--files FILE=LAYER[+LAYER…],…]

Prints one line per fault, "file:line: ..." and exits 1 when there is one.
"""
import json
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
QT_HEADER = re.compile(r'^(Q[A-Z]\w*(\.h)?|Qt\w*/.*|qpa/.*)$')
# Headers the build generates into every layer's include path.
GENERATED = {"Version.h"}
# Layers whose sources may include Qt, and whether their headers may too.
QT_LAYERS = {"ui": True, "picture": False}


def closure(layers, name, seen=None):
    seen = set() if seen is None else seen
    if name in seen:
        return seen
    seen.add(name)
    for dep in layers[name]["deps"]:
        closure(layers, dep, seen)
    return seen


class Checker:
    def __init__(self, layers, root):
        self.layers = layers
        self.root = os.path.realpath(root)
        self.src = os.path.join(self.root, "src")
        self.layer_of_dir = {}
        for name, layer in layers.items():
            for d in layer["dirs"]:
                self.layer_of_dir[d] = name
        # Each folder's published headers, for the folders of a layer that names them.
        self.published = {}
        for layer in layers.values():
            if layer.get("publishes"):
                for d in layer["dirs"]:
                    self.published[d] = {h for h in layer["publishes"] if h.split("/")[0] == d}
        self.faults = []

    def layer_of(self, path):
        """The layer a file of the project lies in, or None outside src/."""
        rel = os.path.relpath(os.path.realpath(path), self.src)
        if rel.startswith(".."):
            return None
        return self.layer_of_dir.get(rel.split(os.sep)[0], "<unknown folder>")

    def folder_of(self, path):
        """The folder under src/ a file of the project lies in, or None outside src/."""
        rel = os.path.relpath(os.path.realpath(path), self.src)
        return None if rel.startswith("..") else rel.split(os.sep)[0]

    def unpublished(self, including, target):
        """The folder whose unpublished header `target` is, when `including` lies outside
        it; else None."""
        folder = self.folder_of(target)
        if folder not in self.published or self.folder_of(including) == folder:
            return None
        rel = os.path.relpath(target, self.src).replace(os.sep, "/")
        return None if rel in self.published[folder] else folder

    def resolve(self, including, quote, name):
        """The file an include names: beside the including file first (for "…"), then
        under src/, then in the test support folder. None for a system header."""
        candidates = []
        if quote == '"':
            candidates.append(os.path.join(os.path.dirname(including), name))
        candidates.append(os.path.join(self.src, name))
        candidates.append(os.path.join(self.root, "tests", "support", name))
        candidates.append(os.path.join(self.root, "app", name))
        for c in candidates:
            if os.path.isfile(c):
                return os.path.realpath(c)
        return None

    def includes(self, path):
        with open(path, encoding="utf-8", errors="replace") as f:
            for number, line in enumerate(f, 1):
                m = INCLUDE.match(line)
                if m:
                    yield number, m.group(1), m.group(2)

    def fault(self, path, number, text):
        self.faults.append(f"{os.path.relpath(path, self.root)}:{number}: {text}")

    def check_file(self, path, layer, visited=None, qt_linked=False):
        """Checks one file as part of `layer`, following includes of files outside src/
        (test support headers) so that what they include counts too."""
        visited = set() if visited is None else visited
        if path in visited:
            return
        visited.add(path)
        allowed = set()
        for name in layer.split("+"):
            closure(self.layers, name, allowed)
        is_header = path.endswith((".h", ".hpp"))
        for number, quote, name in self.includes(path):
            if QT_HEADER.match(name):
                rules = [QT_LAYERS.get(name) for name in layer.split("+")]
                rule = True if True in rules else (False if False in rules else None)
                # A test or tool whose program links Qt may use it to make its fixtures.
                if qt_linked:
                    rule = True
                if rule is None or (rule is False and is_header):
                    self.fault(path, number, f"Qt header <{name}> in the {layer} layer")
                continue
            target = self.resolve(path, quote, name)
            if target is None:
                if quote == '"' and name not in GENERATED:
                    self.fault(path, number, f'"{name}" is no file of the project')
                continue
            target_layer = self.layer_of(target)
            if target_layer is None:
                self.check_file(target, layer, visited, qt_linked)
            elif target_layer not in allowed:
                self.fault(path, number,
                           f'the {layer} layer includes "{name}" of the {target_layer} layer, '
                           f'which is not to its left')
            elif (folder := self.unpublished(path, target)) is not None:
                here = self.folder_of(path)
                who = f"the {here} folder" if here else f"the {layer} layer"
                self.fault(path, number, f'{who} includes "{name}", which the {folder} folder does not publish')

    def check_sources(self):
        for dirpath, _, files in os.walk(self.src):
            for f in sorted(files):
                if not f.endswith((".cpp", ".h", ".hpp")):
                    continue
                path = os.path.join(dirpath, f)
                layer = self.layer_of(path)
                if layer == "<unknown folder>":
                    # Code that is no layer's (the Atari program's folder holds no C++).
                    self.fault(path, 1, "a C++ file in a folder of no layer")
                    continue
                self.check_file(os.path.realpath(path), layer)

    def check_assigned(self, assigned):
        """Files outside src/ built into a program: {file: "layer" or "layer+layer…"}, the
        layers the program links."""
        for rel, layers in assigned.items():
            path = os.path.realpath(os.path.join(self.root, rel))
            if not os.path.isfile(path):
                self.fault(path, 1, "listed in the layer table but missing")
                continue
            allowed = set()
            for name in layers.split("+"):
                closure(self.layers, name, allowed)
            self.check_file(path, layers, qt_linked=bool(allowed & set(QT_LAYERS)))


def main(argv):
    if len(argv) < 3:
        print(__doc__, file=sys.stderr)
        return 2
    with open(argv[1]) as f:
        table = json.load(f)
    checker = Checker(table["layers"], argv[2])
    checker.check_sources()
    checker.check_assigned(table.get("files", {}))
    if "--files" in argv:
        listed = argv[argv.index("--files") + 1]
        checker.check_assigned(dict(entry.split("=", 1) for entry in listed.split(",") if entry))
    for fault in checker.faults:
        print(fault)
    return 1 if checker.faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
