#!/usr/bin/env python3
"""Holds the include order of layers.txt: every source folder is in the table, a file includes only
folders on lines above its own, and inside an "[apart A B ...]" ... "[end]" block a folder under A
never includes one of the block's folders under B. Prints each offending include and exits 1."""
import argparse
import os
import re
import sys

SOURCE_ROOTS = ("platform", "framework", "world", "shell", "board", "ui", "meta", "devtools",
                "tools", "app")
SUFFIXES = (".h", ".hpp", ".cpp", ".inc")
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')


def read_table(path, apart=None):
    """Folder -> (level, line number); a line is one level, bottom first. apart, when given, is
    filled with folder -> (block number, the top folder it is kept apart under)."""
    levels = {}
    errors = []
    level = 0
    block = None
    blocks = 0
    apart = {} if apart is None else apart
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            folders = line.split("#", 1)[0].split()
            if not folders:
                continue
            if folders[0].startswith("["):
                words = " ".join(folders).strip("[]").split()
                if words[:1] == ["apart"] and block is None and len(words) > 2:
                    blocks += 1
                    block = (blocks, words[1:])
                elif words == ["end"] and block is not None:
                    block = None
                else:
                    errors.append(f"{path}:{number}: expected [apart A B ...] or [end]")
                continue
            for folder in folders:
                if folder in levels:
                    errors.append(f"{path}:{number}: {folder} is listed twice")
                levels[folder] = (level, number)
                if block is not None:
                    group = folder.split("/", 1)[0]
                    if group not in block[1]:
                        errors.append(f"{path}:{number}: {folder} is in an [apart] block that does not name {group}")
                    apart[folder] = (block[0], group)
            level += 1
    if block is not None:
        errors.append(f"{path}: an [apart] block has no [end]")
    return levels, errors


class Owner:
    """Maps a file's folder to its table entry. An entry owns the folders below it unless the
    table lists some of them itself; then it owns only its own files, so a new sub-folder must be
    added to the table."""

    def __init__(self, levels):
        self.levels = levels
        self.flat = {e for e in levels if any(o.startswith(e + "/") for o in levels)}

    def of(self, directory):
        entry = directory
        while entry:
            if entry in self.levels:
                if entry in self.flat and entry != directory:
                    return None
                return entry
            entry = entry.rpartition("/")[0]
        return None


def sources(tree):
    """(path relative to tree, full path) of every source file under the tree's top folders."""
    for top in SOURCE_ROOTS:
        for dirpath, dirnames, filenames in os.walk(os.path.join(tree, top)):
            dirnames.sort()
            for filename in sorted(filenames):
                if filename.endswith(SUFFIXES):
                    full = os.path.join(dirpath, filename)
                    yield os.path.relpath(full, tree).replace(os.sep, "/"), full


def check(root, table, generated=None):
    """generated: the build's folder of generated sources (the entity world's), checked too."""
    apart = {}
    levels, errors = read_table(table, apart)
    name = os.path.relpath(table, root)
    owner = Owner(levels)
    present = set()
    trees = [root] + ([generated] if generated else [])
    for tree in trees:
        for path, full in sources(tree):
            directory = os.path.dirname(path)
            source = owner.of(directory)
            if source is None:
                errors.append(f"{path}: its folder {directory} is not in {name}")
                continue
            present.add(source)
            with open(full, encoding="utf-8", errors="replace") as f:
                for number, line in enumerate(f, 1):
                    m = INCLUDE.match(line)
                    if not m or m.group(1).split("/", 1)[0] not in SOURCE_ROOTS:
                        continue
                    included = m.group(1)
                    target = owner.of(os.path.dirname(included))
                    if target is None:
                        errors.append(f"{path}:{number}: includes \"{included}\", whose folder "
                                      f"is not in {name}")
                    elif (target in apart and source in apart and apart[target][0] == apart[source][0]
                          and apart[target][1] != apart[source][1]):
                        errors.append(
                            f"{path}:{number}: includes \"{included}\": {source} "
                            f"(line {levels[source][1]}) may not include {target} "
                            f"(line {levels[target][1]}): {apart[source][1]} and "
                            f"{apart[target][1]} are kept apart")
                    elif target != source and levels[target][0] >= levels[source][0]:
                        way = "up" if levels[target][0] > levels[source][0] else "across"
                        errors.append(
                            f"{path}:{number}: includes \"{included}\": {source} "
                            f"(line {levels[source][1]}) may not include {target} "
                            f"(line {levels[target][1]}), which is {way}")
    # Without the generated tree, folders that exist only there cannot be told from stale entries.
    for entry in sorted(set(levels) - present) if generated else []:
        if not any(os.path.isdir(os.path.join(tree, entry)) for tree in trees):
            errors.append(f"{name}:{levels[entry][1]}: {entry} has no source folder")
    return errors


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--root", default=os.path.join(os.path.dirname(__file__), "..", ".."))
    parser.add_argument("--table", default=None, help="default: <root>/layers.txt")
    parser.add_argument("--generated", default=None,
                        help="the build's generated sources (<build>/generated), checked as well")
    args = parser.parse_args()
    root = os.path.normpath(args.root)
    table = args.table or os.path.join(root, "layers.txt")
    if args.generated is None and os.path.isdir(os.path.join(root, "build", "test", "generated")):
        args.generated = os.path.join(root, "build", "test", "generated")
    errors = check(root, table, args.generated)
    for e in errors:
        print(e)
    if errors:
        print(f"{len(errors)} include(s) or folder(s) break the layer order of {os.path.relpath(table, root)}")
        return 1
    print(f"every include follows {os.path.relpath(table, root)}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
