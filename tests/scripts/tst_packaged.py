#!/usr/bin/env python3
"""The checker of the test command's packages: the command words it finds in shell code, and its verdict on a
package list that lacks what a test calls."""
import os
import re
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import packaged  # noqa: E402

TOP = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))


def found(shell):
    calls = packaged.Calls()
    packaged.read_shell(shell, "snippet", calls)
    return set(calls.commands), set(calls.maybe)


class ShellCommands(unittest.TestCase):
    # (shell code, programs it surely calls, words that are not commands)
    ROWS = [
        ('"${SESSION[@]}" GDK_BACKEND=wayland zenity --entry >/dev/null 2>&1 &', set(), {"GDK_BACKEND", "entry"}),
        ("zenity --entry --title Notes --text Notes: >out 2>/dev/null &", {"zenity"}, {"Notes", "out"}),
        ("runuser -u tocsin-e2e -- env -i HOME=/x sway -c cfg", {"runuser", "env", "sway"}, {"tocsin-e2e", "cfg"}),
        ("timeout 5 xdotool search --name x", {"timeout", "xdotool"}, {"5", "search"}),
        ("case $row in\nbefore|after) run_it ;;\n*) cat no ;;\nesac", {"run_it", "cat"}, {"before", "after", "no"}),
        ("x=$(($(date -u +%s) - offset))", {"date"}, {"offset"}),
        ('tr -d "$(xprop -root) and more" # grep in a comment', {"tr", "xprop"}, {"grep", "and"}),
        ("python3 - <<'PYTHON'\nimport subprocess\nsubprocess.run(['xwininfo', '-root'])\nPYTHON\nls",
         {"python3", "xwininfo", "ls"}, {"import"}),
        ("cat >f <<'END'\nwget everything\nEND\ntrue", {"cat"}, {"wget"}),
        ("options+=(alpha beta)\nfor f in one two; do cp \"$f\" x; done", {"cp"}, {"alpha", "one", "two"}),
        ("setsid -f sh -c 'grim shot.png' </dev/null", {"setsid", "sh", "grim"}, {"shot.png"}),
        ("FAKETIME=+1d /usr/libexec/at-spi-bus-launcher --launch", {"/usr/libexec/at-spi-bus-launcher"}, set()),
    ]

    def test_rows(self):
        for shell, expected, absent in self.ROWS:
            with self.subTest(shell=shell):
                sure, maybe = found(shell)
                self.assertTrue(expected <= sure, f"missed {expected - sure} in {sure}")
                self.assertFalse(absent & sure, f"took {absent & sure} for commands")

    def test_a_program_after_a_command_held_in_a_variable_still_counts_where_the_system_has_it(self):
        runner = 'as_user() {\n    "${SESSION[@]}" "$@" >>log 2>&1 &\n}\n'
        for shell in ('"${SESSION[@]}" GDK_BACKEND=wayland zenity --entry', 'lines=$("$@" zenity --session)',
                      runner + "as_user zenity --entry"):
            with self.subTest(shell=shell):
                self.assertIn("zenity", found(shell)[1])


class Verdict(unittest.TestCase):
    def test_a_list_without_a_called_program_fails_naming_it_and_its_package(self):
        with open(os.path.join(TOP, "scripts/packages.sh")) as f:
            lists = f.read()
        self.assertIn(" zenity ", lists)
        with tempfile.NamedTemporaryFile("w", suffix=".sh") as short:
            # The desktops' packages bring zenity as well (marco, muffin and Budgie depend on it): without them.
            short.write(re.sub(r'TOCSIN_DESKTOP_PACKAGES="[^"]*"', 'TOCSIN_DESKTOP_PACKAGES=""',
                               lists.replace(" zenity ", " ")))
            short.flush()
            result = subprocess.run([sys.executable, packaged.__file__, TOP, "--packages", short.name],
                                    capture_output=True, text=True)
        self.assertEqual(result.returncode, 1, result.stdout)
        self.assertRegex(result.stdout, r"zenity \(called in tests/e2e/[a-z]+\.sh\) comes with the package zenity")

    def test_the_lists_bring_every_program(self):
        result = subprocess.run([sys.executable, packaged.__file__, TOP], capture_output=True, text=True)
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)


if __name__ == "__main__":
    unittest.main()
