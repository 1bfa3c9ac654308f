#!/usr/bin/env python3
"""Cases of check_layers.py over small trees."""
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(__file__))
import check_layers  # noqa: E402

TABLE = """# bottom first
platform/core
shell/constants ui/binding
meta
meta/shop
"""


def tree(files, table=TABLE):
    root = tempfile.mkdtemp()
    with open(os.path.join(root, "layers.txt"), "w") as f:
        f.write(table)
    for path, text in files.items():
        os.makedirs(os.path.join(root, os.path.dirname(path)), exist_ok=True)
        with open(os.path.join(root, path), "w") as f:
            f.write(text)
    return root, os.path.join(root, "layers.txt")


def errors(files, table=TABLE, generated=None):
    root, path = tree(files, table)
    gen = None
    if generated is not None:
        gen = tempfile.mkdtemp()
        for p, text in generated.items():
            os.makedirs(os.path.join(gen, os.path.dirname(p)), exist_ok=True)
            with open(os.path.join(gen, p), "w") as f:
                f.write(text)
    return check_layers.check(root, path, gen)


BASE = {
    "platform/core/Event.h": "#pragma once\n",
    "shell/constants/Constants.h": '#include "platform/core/Event.h"\n',
    "ui/binding/Binder.h": "#include <string>\n",
    "meta/MetaServices.h": '#include "shell/constants/Constants.h"\n',
    "meta/shop/Shop.cpp": '#include "meta/MetaServices.h"\n#include "meta/shop/Shop.h"\n',
    "meta/shop/Shop.h": "",
}


class CheckLayersTest(unittest.TestCase):
    def test_downward_includes_pass(self):
        self.assertEqual(errors(BASE), [])

    def test_offending_includes_name_the_file_line_and_direction(self):
        cases = [
            ("platform/core/Up.h", '\n#include "shell/constants/Constants.h"\n',
             'platform/core/Up.h:2: includes "shell/constants/Constants.h"', "which is up"),
            ("ui/binding/Across.h", '#include "shell/constants/Constants.h"\n',
             'ui/binding/Across.h:1: includes "shell/constants/Constants.h"', "which is across"),
            ("meta/Parent.cpp", '#include "meta/shop/Shop.h"\n',
             'meta/Parent.cpp:1: includes "meta/shop/Shop.h"', "which is up"),
        ]
        for path, text, start, way in cases:
            with self.subTest(path=path):
                found = errors({**BASE, path: text})
                self.assertEqual(len(found), 1, found)
                self.assertTrue(found[0].startswith(start), found[0])
                self.assertTrue(found[0].endswith(way), found[0])

    def test_folders_missing_from_the_table(self):
        # A new folder under a listed parent that lists sub-folders of its own is not owned by it.
        found = errors({**BASE, "meta/daily/Daily.h": ""})
        self.assertEqual(len(found), 1, found)
        self.assertIn("meta/daily is not in", found[0])
        found = errors({**BASE, "board/rules/Rules.h": ""})
        self.assertIn("board/rules is not in", found[0])
        # An unlisted folder reached only through an include is named too.
        found = errors({**BASE, "meta/shop/Shop.h": '#include "meta/daily/Daily.h"\n'})
        self.assertTrue(any("whose folder is not in" in e for e in found), found)

    def test_a_folder_without_sub_entries_owns_its_sub_folders(self):
        self.assertEqual(errors({**BASE, "meta/shop/views/ShopView.h": '#include "meta/shop/Shop.h"\n'}), [])

    def test_table_faults(self):
        found = errors(BASE, TABLE + "ui/binding\n")
        self.assertTrue(any("ui/binding is listed twice" in e for e in found), found)
        found = errors(BASE, TABLE + "ui/gone\n", generated={})
        self.assertEqual(found, ["layers.txt:6: ui/gone has no source folder"])

    def test_folders_of_an_apart_block_keep_to_their_own_group(self):
        table = TABLE + "[apart board devtools]\nboard/rules\ndevtools/console\nboard/systems\n[end]\n"
        files = {**BASE, "board/rules/Rules.h": '#include "meta/shop/Shop.h"\n',
                 "devtools/console/Console.h": '#include "meta/MetaServices.h"\n',
                 "board/systems/Systems.h": '#include "board/rules/Rules.h"\n'}
        self.assertEqual(errors(files, table), [])
        files["board/systems/Systems.h"] = '#include "devtools/console/Console.h"\n'
        found = errors(files, table)
        self.assertEqual(len(found), 1, found)
        self.assertTrue(found[0].endswith("board and devtools are kept apart"), found[0])
        for bad in ("[apart board]\n[end]\n", "[apart board devtools]\n", "[apart board devtools]\nmeta/x\n[end]\n", "[begin]\n"):
            with self.subTest(table=bad):
                self.assertTrue(errors(BASE, TABLE + bad), bad)

    def test_generated_sources_are_held_to_the_table_too(self):
        table = TABLE.replace("meta\n", "world/events\nmeta\n")
        self.assertEqual(errors(BASE, table, generated={"world/events/Events.cpp": ""}), [])
        found = errors(BASE, table, generated={"world/events/Events.cpp": '#include "meta/MetaServices.h"\n'})
        self.assertEqual(len(found), 1, found)
        self.assertTrue(found[0].startswith('world/events/Events.cpp:1: includes "meta/MetaServices.h"'), found)


if __name__ == "__main__":
    unittest.main()
