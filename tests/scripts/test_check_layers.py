"""The layer check of the framework's folders (scripts/check-layers.sh): a
file may include from its own folder and the folders below it (base, core,
controls, forms, lowest first), never from one above."""
import os
import shutil
import subprocess
import tempfile
import unittest

REPO = os.path.abspath(os.path.join(os.path.dirname(__file__), '..', '..'))
CHECK = os.path.join(REPO, 'scripts', 'check-layers.sh')


def check(root=None):
    args = ['bash', CHECK] + ([root] if root else [])
    return subprocess.run(args, capture_output=True, text=True, timeout=120)


def tree(files):
    """A framework root of the given {path: text}, removed at exit."""
    root = tempfile.mkdtemp()
    TREES.append(root)
    for path, text in files.items():
        os.makedirs(os.path.join(root, os.path.dirname(path)), exist_ok=True)
        with open(os.path.join(root, path), 'w') as out:
            out.write(text)
    return root


TREES = []

LOWER_ONLY = {
    'base/Text.h': '#pragma once\n#include <windows.h>\n',
    'core/Engine.h': '#include "base/Text.h"\n#include "Engine2.h"\n',
    'core/Engine2.h': '#include "core/Engine.h"\n',
    'controls/Button.cpp': '#include "core/Engine.h"\n#include "base/Text.h"\n#include "stb_image.h"\n',
    'forms/Builder.cpp': '#include "controls/Button.h"\n#include "core/Engine.h"\n',
    'controls/Button.h': '#pragma once\n',
}


class LayerCheckTest(unittest.TestCase):
    def test_the_framework_keeps_its_layers(self):
        proc = check()
        self.assertEqual(proc.returncode, 0, proc.stderr)

    def test_includes_from_the_own_layer_and_below_pass(self):
        proc = check(tree(LOWER_ONLY))
        self.assertEqual(proc.returncode, 0, proc.stderr)

    def test_an_include_from_a_higher_layer_fails_and_names_it(self):
        cases = (
            ('base/Text.cpp', '#include "core/Engine.h"\n', 'base/Text.cpp:1: includes "core/Engine.h" from core'),
            ('core/Paint.cpp', '// paints\n#include "controls/Button.h"\n',
             'core/Paint.cpp:2: includes "controls/Button.h" from controls'),
            ('controls/List.h', '#  include "forms/Builder.h"\n', 'controls/List.h:1: includes "forms/Builder.h"'),
            ('core/Shadow.cpp', '#include "../controls/Button.h"\n', 'includes "../controls/Button.h" from controls'),
        )
        for path, text, message in cases:
            with self.subTest(path):
                proc = check(tree(dict(LOWER_ONLY, **{path: text})))
                self.assertEqual(proc.returncode, 1)
                self.assertIn(message, proc.stderr)

    def test_a_file_outside_every_layer_fails(self):
        proc = check(tree(dict(LOWER_ONLY, **{'widgets/Odd.h': '#pragma once\n'})))
        self.assertEqual(proc.returncode, 1)
        self.assertIn('widgets/Odd.h: not inside a layer folder', proc.stderr)


def tearDownModule():
    for root in TREES:
        shutil.rmtree(root, ignore_errors=True)


if __name__ == '__main__':
    unittest.main()
