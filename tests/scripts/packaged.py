#!/usr/bin/env python3
"""Every program the commands and the tests call comes with a package that scripts/packages.sh names.

A fresh Debian machine has its required and important packages and nothing else; the start and test commands
install the lists of scripts/packages.sh. A program that a script or a test calls and that neither brings works
only where someone installed it by hand, and the README's commands fail on the next fresh machine.

This finds the programs the scripts and tests call (the command words of their shell code, the commands the
Python helpers and the QtTest classes start, and the system files they name by path), asks dpkg which package
brings each, and fails naming the program and its package wherever that package is neither on those lists, nor
a dependency of one of them, nor required or important. A program it cannot place at all is named as well.

Usage: packaged.py TOP [--packages FILE]"""

import argparse
import ast
import glob
import os
import re
import shutil
import subprocess
import sys

# Where Debian puts programs: a program elsewhere on PATH (/usr/local, a Python of its own) is not on a fresh machine.
DEBIAN_PATH = "/usr/sbin:/usr/bin:/sbin:/bin:/usr/games"
FUNCTION = re.compile(r"(?m)^\s*(?:function\s+)?([A-Za-z_][A-Za-z0-9_-]*)\s*\(\)")
NAME = re.compile(r"^[A-Za-z][A-Za-z0-9_.+-]*$")
ASSIGNMENT = re.compile(r"^[A-Za-z_][A-Za-z0-9_]*(\[[^]]*\])?\+?=")
REDIRECTION = re.compile(r"^[0-9]*(>>?|<<?<?|&>>?|>&|<&)")
SYSTEM_PATH = re.compile(r"(?<![\w./$-])(/(?:usr/)?(?:s?bin|libexec|lib|share)/[A-Za-z0-9_.+/-]+)")
BASH_WORDS = set(subprocess.run(["bash", "-c", "compgen -b; compgen -k"], capture_output=True, text=True).stdout.split())
# Commands that run the command after their own options: the program after them is called as well.
WRAPPERS = {
    "env": {"-u", "--unset", "-C", "--chdir", "-S"},
    "exec": {"-a"},
    "command": set(),
    "builtin": set(),
    "nohup": set(),
    "setsid": set(),
    "nice": {"-n"},
    "timeout": {"-s", "-k", "--signal", "--kill-after"},
    "runuser": {"-u", "-g", "-G", "--user", "--group", "-l"},
    "sudo": {"-u", "-g"},
    "xargs": {"-I", "-n", "-P", "-d", "-L", "-s", "-E"},
    "dbus-run-session": {"--config-file", "--dbus-daemon"},
    "stdbuf": {"-i", "-o", "-e"},
    "unshare": set(),
    "setpriv": {"--reuid", "--regid", "--groups", "--inh-caps", "--bounding-set"},
    "flock": {"-w", "-E", "--timeout"},
    "faketime": {"-f"},
}
# Wrappers whose first argument after the options is not the command (a time, a lock file).
WRAPPER_ARGUMENT = {"timeout": 1, "flock": 1, "faketime": 1}


class Calls:
    """What the sources call: sure command words, and words that are programs only if the system has them."""

    def __init__(self):
        self.commands = {}  # name or path -> first place it was seen
        self.maybe = {}
        self.functions = set()
        # Functions that run the command they are handed ("$@"), as a wrapper does.
        self.runners = set()

    def learn_functions(self, text):
        """The shell functions a script defines, and which of them run the command they are handed."""
        for match in FUNCTION.finditer(text):
            self.functions.add(match.group(1))
            body = text[match.end() : text.find("\n}", match.end()) % (len(text) + 1)]
            if re.search(r'(?m)^\s*(?:exec\s+|"\$\{[A-Za-z_]+\[@\]\}"\s+)*"\$@"', body):
                self.runners.add(match.group(1))

    def add(self, word, where, sure=True):
        table = self.commands if sure else self.maybe
        table.setdefault(word, where)


# --- shell ---------------------------------------------------------------------------------------------------


def shell_words(text):
    """The words of shell code with their quoting undone, as (word, quoted, kind) where kind marks the
    operators that end a simple command. Comments and here-documents' bodies are left out; the bodies of
    here-documents fed to a shell or Python are returned as such for the caller to read."""
    out = []
    embedded = []
    i, n = 0, len(text)
    word, quoted, started = [], False, False
    pending_heredocs = []

    def finish():
        nonlocal word, quoted, started
        if started:
            out.append(("".join(word), quoted, "word"))
        word, quoted, started = [], False, False

    while i < n:
        c = text[i]
        if c == "\\" and i + 1 < n:
            if text[i + 1] == "\n":
                i += 2
                continue
            word.append(text[i + 1])
            started = True
            i += 2
            continue
        if c == "'":
            j = text.find("'", i + 1)
            j = n if j < 0 else j
            word.append(text[i + 1 : j])
            started = quoted = True
            i = j + 1
            continue
        if c == '"':
            # A double-quoted word: its command substitutions are code.
            j = i + 1
            depth = 0
            while j < n:
                if text[j] == "\\":
                    j += 2
                    continue
                if text.startswith("$(", j):
                    depth += 1
                elif text[j] == ")" and depth:
                    depth -= 1
                elif text[j] == '"' and not depth:
                    break
                j += 1
            inner = text[i + 1 : j]
            for sub in re.findall(r"\$\(([^()]*(?:\([^()]*\)[^()]*)*)\)", inner):
                if not sub.startswith("("):
                    embedded.append(("shell", sub))
            word.append(inner)
            started = quoted = True
            i = j + 1
            continue
        if c == "#" and not started:
            j = text.find("\n", i)
            i = n if j < 0 else j
            continue
        if text.startswith("$((", i):
            # Arithmetic: names there are variables; a command substitution inside is code.
            depth, j = 2, i + 3
            while j < n and depth:
                depth += {"(": 1, ")": -1}.get(text[j], 0)
                j += 1
            inner = text[i + 3 : j - 2]
            for sub in re.findall(r"\$\(([^()]*)\)", inner):
                embedded.append(("shell", sub))
            word.append("$" + "0")
            started = True
            i = j
            continue
        if text.startswith("${", i):
            j = text.find("}", i)
            j = n if j < 0 else j
            word.append(text[i : j + 1])
            started = True
            i = j + 1
            continue
        if text.startswith("<<", i) and not text.startswith("<<<", i):
            m = re.match(r"<<-?\s*(['\"]?)([A-Za-z_][A-Za-z0-9_]*)\1", text[i:])
            if m:
                finish()
                pending_heredocs.append((m.group(2), len(out)))
                out.append(("<<", False, "redirect"))
                i += m.end()
                continue
        if c == "\n":
            finish()
            out.append(("\n", False, "end"))
            i += 1
            for tag, position in pending_heredocs:
                end = re.search(rf"^\s*{re.escape(tag)}\s*$", text[i:], re.M)
                stop = n if end is None else i + end.start()
                body = text[i:stop]
                command = [w for w, _, k in out[:position] if k == "word"][-3:]
                if any(os.path.basename(w) in ("python3", "python") for w in command):
                    embedded.append(("python", body))
                elif any(os.path.basename(w) in ("bash", "sh") for w in command):
                    embedded.append(("shell", body))
                i = n if end is None else i + end.end()
            pending_heredocs = []
            continue
        if c in " \t":
            finish()
            i += 1
            continue
        if text.startswith("$(", i) or c in ";&|(){}`":
            finish()
            length = 2 if text.startswith(("$(", "&&", "||", ";;", "|&"), i) else 1
            out.append((text[i : i + length], False, "end"))
            i += length
            continue
        if c in "<>":
            finish()
            m = re.match(r"[<>]+&?[0-9-]*", text[i:])
            out.append((m.group(0), False, "redirect"))
            i += m.end()
            # The redirection's target follows, with or without a blank.
            while i < n and text[i] in " \t":
                i += 1
            m = re.match(r"(\"[^\"]*\"|'[^']*'|[^\s;&|()<>]+)", text[i:])
            if m:
                i += m.end()
            continue
        word.append(c)
        started = True
        i += 1
    finish()
    return out, embedded


def simple_commands(tokens):
    """The simple commands of a token list, each as its words and the operator that ended it."""
    command = []
    for word, quoted, kind in tokens:
        if kind == "end":
            yield command, word
            command = []
        elif kind == "word":
            command.append((word, quoted))
    yield command, None


LEADING = {"!", "then", "do", "else", "elif", "if", "while", "until", "time", "{", "}", "fi", "done", "[[", "]]"}


def command_word(words, where, calls, sure):
    """Adds the program that a simple command runs, through its wrappers; returns code it hands a shell."""
    i, wrapper, left, code = 0, None, 0, []
    while i < len(words):
        word, quoted = words[i]
        i += 1
        if word.startswith("$"):
            # A command held in a variable or an array (another user's session, say): what follows may be one.
            sure = False
            continue
        if ASSIGNMENT.match(word) and not quoted:
            continue
        if wrapper is not None:
            if word.startswith("-"):
                i += 1 if word in WRAPPERS[wrapper] else 0
                continue
            if left:
                left -= 1
                continue
        if word.startswith("/"):
            calls.add(word, where)
            base = os.path.basename(word)
        elif NAME.match(word) and not quoted:
            base = word
            if word not in BASH_WORDS and word not in calls.functions:
                calls.add(word, where, sure)
        else:
            return code
        if base in WRAPPERS:
            wrapper, left = base, WRAPPER_ARGUMENT.get(base, 0)
            continue
        if base in calls.runners:
            # A function of the scripts that runs the command it is given (as another user, say): a program
            # among its words counts where the system has it.
            sure = False
            continue
        if base in ("bash", "sh", "dash") and i + 1 < len(words) and words[i][0] == "-c":
            code.append(words[i + 1][0])
        return code
    return code


def read_shell(text, where, calls):
    tokens, embedded = shell_words(text)
    calls.learn_functions(text)
    case, data = None, False
    for words, ended in simple_commands(tokens):
        while words and words[0][0] in LEADING and not words[0][1]:
            words = words[1:]
        first = words[0][0] if words else ""
        if case == "patterns":
            if first == "esac":
                case = None
            elif ended == ")":
                case = "body"
            continue
        if first == "case":
            case = "patterns"
            continue
        if first == "esac":
            case = None
            continue
        if ended == ";;" and case == "body":
            case = "patterns"
        if words and first not in ("for", "select", "function") and not (len(words) > 1 and words[1][0] == "()"):
            for code in command_word(words, where, calls, sure=not data):
                read_shell(code, where, calls)
        # The words of an array's value are data; a program among them is counted if the system has it.
        data = ended == "(" and bool(words) and words[-1][0].endswith("=") and not words[-1][1]
    for kind, code in embedded:
        (read_shell if kind == "shell" else read_python)(code, where, calls)
    for match in SYSTEM_PATH.finditer(text):
        calls.add(match.group(1).rstrip("."), where)


# --- Python and C++ --------------------------------------------------------------------------------------------


def read_python(text, where, calls):
    try:
        tree = ast.parse(text)
    except SyntaxError as error:
        sys.exit(f"{where}: cannot read it as Python: {error}")
    starters = {"run", "Popen", "call", "check_call", "check_output", "getoutput", "getstatusoutput", "system",
                "execvp", "execlp", "spawnvp", "which"}
    for node in ast.walk(tree):
        if isinstance(node, (ast.List, ast.Tuple)) and node.elts:
            first = node.elts[0]
            if isinstance(first, ast.Constant) and isinstance(first.value, str) and NAME.match(first.value):
                calls.add(first.value, where, sure=False)
        if not isinstance(node, ast.Call) or not node.args:
            continue
        function = node.func.attr if isinstance(node.func, ast.Attribute) else getattr(node.func, "id", "")
        first = node.args[0]
        if function not in starters:
            continue
        if isinstance(first, (ast.List, ast.Tuple)) and first.elts:
            first = first.elts[0]
            if isinstance(first, ast.Constant) and isinstance(first.value, str):
                calls.add(first.value, where)
        elif isinstance(first, ast.Constant) and isinstance(first.value, str):
            if function == "which" or NAME.match(first.value):
                calls.add(first.value, where)
            else:
                read_shell(first.value, where, calls)
    for match in SYSTEM_PATH.finditer(text):
        calls.add(match.group(1), where)


def read_cpp(text, where, calls):
    if "QProcess" not in text:
        return
    for statement in re.findall(r"(?:\bstart|::execute|startDetached)\(([^;]*)", text):
        head = statement.split(", {")[0].split(", arguments")[0]
        for literal in re.findall(r'QStringLiteral\("((?:[^"\\]|\\.)*)"\)', head):
            if NAME.match(literal):
                calls.add(literal, where)
    for literal in re.findall(r'QStringLiteral\("((?:[^"\\]|\\.)*)"\)', text):
        if re.search(r"&&|\|\||;|\bexec\b", literal):
            read_shell(literal.replace('\\"', '"'), where, calls)


def read_cmake(text, where, calls):
    for command in re.findall(r"\bCOMMAND\s+([^\s)]+)", text):
        if NAME.match(command):
            calls.add(command, where)


def sources(top):
    def listed(patterns):
        found = []
        for pattern in patterns:
            found += sorted(glob.glob(os.path.join(top, pattern), recursive=True))
        return [f for f in found if os.path.isfile(f)]

    shell = listed(["scripts/*", ".ci/run", "tests/e2e/*.sh", "tests/windows/*.sh.in", "packaging/tocsin.in"])
    python = listed(["tests/**/*.py", "scripts/**/*.py"])
    cpp = listed(["tests/**/*.cpp", "tests/**/*.h"])
    cmake = listed(["tests/**/CMakeLists.txt", "tests/**/*.cmake"])
    for path in shell:
        with open(path, errors="replace") as f:
            first = f.readline()
        if path.endswith(".py") or "python" in first:
            python.append(path)
            shell.remove(path)
    return shell, python, cpp, cmake


# --- packages --------------------------------------------------------------------------------------------------


def dpkg_query(fields, packages=()):
    result = subprocess.run(["dpkg-query", "-W", "-f", fields, *packages], capture_output=True, text=True)
    return result.stdout


def installed():
    """Every installed package with its priority, its dependencies (alternatives kept together) and what it
    provides."""
    table, providers = {}, {}
    for line in dpkg_query("${Package}\t${Status}\t${Priority}\t${Pre-Depends}\t${Depends}\t${Provides}\n").splitlines():
        parts = line.split("\t")
        if len(parts) < 6 or not parts[1].endswith(" installed"):
            continue
        name, _, priority, pre, depends, provides = parts[:6]
        clauses = []
        for clause in (pre + "," + depends).split(","):
            alternatives = [re.sub(r"[\s(:].*", "", a.strip()) for a in clause.split("|")]
            alternatives = [a for a in alternatives if a]
            if alternatives:
                clauses.append(alternatives)
        table[name] = (priority, clauses)
        for provided in provides.split(","):
            provided = re.sub(r"[\s(:].*", "", provided.strip())
            if provided:
                providers.setdefault(provided, []).append(name)
    return table, providers


def closure(listed, table, providers):
    """The packages that installing `listed` brings: the first alternative of each dependency, as apt takes it
    on a machine that has none of them, or the installed packages that provide a virtual one."""
    seen, todo = set(), list(listed)
    while todo:
        name = todo.pop()
        if name in seen:
            continue
        seen.add(name)
        if name not in table:
            todo += providers.get(name, [])
            continue
        for alternatives in table[name][1]:
            first = alternatives[0]
            if first in table:
                todo.append(first)
            else:
                candidates = [a for a in alternatives if a in table] or providers.get(first, [])
                todo += candidates[:1] if candidates else []
    return seen


def candidates(path):
    """The names dpkg may know a file by: itself, where its links lead, and its twin across the merged /usr."""
    names = [path, os.path.realpath(path)]
    for p in list(names):
        if p.startswith("/usr/"):
            names.append(p[4:])
        elif p.startswith(("/bin/", "/sbin/", "/lib/")):
            names.append("/usr" + p)
    return names


def owners(paths):
    """The package that brings each path, asking dpkg once for all of them."""
    names = {path: candidates(path) for path in paths}
    every = sorted({n for ns in names.values() for n in ns})
    result = subprocess.run(["dpkg", "-S", *every], capture_output=True, text=True) if every else None
    known = {}
    for line in (result.stdout if result else "").splitlines():
        packages, _, owned = line.rpartition(": ")
        if packages and not packages.startswith("diversion"):
            known.setdefault(owned, packages.split(",")[0].split(":")[0].strip())
    return {path: next((known[n] for n in ns if n in known), None) for path, ns in names.items()}


def listed_packages(top, packages_file):
    script = f'. "{packages_file}"; for v in ${{!TOCSIN_@}}; do case $v in *_PACKAGES) echo "${{!v}}";; esac; done'
    result = subprocess.run(["bash", "-c", script], capture_output=True, text=True, cwd=top)
    if result.returncode != 0:
        sys.exit(f"cannot read {packages_file}: {result.stderr}")
    return set(result.stdout.split())


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("top")
    parser.add_argument("--packages", help="the package lists to check against (default: TOP/scripts/packages.sh)")
    args = parser.parse_args()
    top = os.path.abspath(args.top)
    packages_file = args.packages or os.path.join(top, "scripts/packages.sh")

    calls = Calls()
    shell, python, cpp, cmake = sources(top)
    # Functions are used in other files than their own (lib.sh's in every test): all are known before reading.
    for path in shell:
        with open(path, errors="replace") as f:
            calls.learn_functions(f.read())
    for readers, files in ((read_shell, shell), (read_python, python), (read_cpp, cpp), (read_cmake, cmake)):
        for path in files:
            with open(path, errors="replace") as f:
                readers(f.read(), os.path.relpath(path, top), calls)

    table, providers = installed()
    listed = listed_packages(top, packages_file)
    have = closure(listed, table, providers)
    base = {name for name, (priority, _) in table.items() if priority in ("required", "important")}

    problems, placed = [], {}
    words = dict(calls.maybe)
    words.update(calls.commands)
    for word, where in sorted(words.items()):
        sure = word in calls.commands
        if word in calls.functions or word in BASH_WORDS:
            continue
        path = word if word.startswith("/") else shutil.which(word, path=DEBIAN_PATH)
        if path is None or not os.path.exists(path):
            if sure:
                what = "file" if word.startswith("/") else "program"
                problems.append(f"{word} (called in {where}): no such {what} here, and no package to bring it")
            continue
        placed[word] = (path, where, sure)
    found = owners(sorted({path for path, _, _ in placed.values()}))
    for word, (path, where, sure) in sorted(placed.items()):
        package = found[path]
        if package is None:
            if sure:
                problems.append(f"{word} (called in {where}): dpkg knows no package that brings {path}")
        elif package not in have and package not in base:
            problems.append(f"{word} (called in {where}) comes with the package {package}, which "
                            "scripts/packages.sh does not install")
    checked = len(placed)
    print(f"{checked} programs and files that the scripts and tests call, placed with dpkg")
    if problems:
        print("On a fresh machine these would be missing:")
        for problem in problems:
            print(f"  {problem}")
        return 1
    print("every one comes with scripts/packages.sh or with the machine's required and important packages")
    return 0


if __name__ == "__main__":
    sys.exit(main())
