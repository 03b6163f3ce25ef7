#!/usr/bin/env bash
# Lists the functions of src/ longer than N lines (default 80), longest first, outside
# src/content/ (the art generator's drawing scripts may run long). A function counts from the
# line of its name (or a lambda's "[") to its closing brace; a function holding lambdas counts
# them too, and a long lambda is listed on its own as well.
# A brace-matching scan, not a parser: on src/ it finds the same named functions as a C++
# tagger, and the lambdas too.
#   scripts/long-functions.sh [N] [file-or-folder...]   (default: all of src/)
# Exits 1 when it lists anything, so it can guard a check.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
limit=80
if [[ $# -gt 0 && "$1" =~ ^[0-9]+$ ]]; then limit="$1"; shift; fi
if [[ $# -eq 0 ]]; then set -- "$root/src"; fi
exec python3 - "$root" "$limit" "$@" <<'PY'
import os, re, sys

root = sys.argv[1]
limit = int(sys.argv[2])
paths = [os.path.abspath(p) for p in sys.argv[3:]]
CONTROL = {"if", "for", "while", "switch", "catch", "return", "sizeof", "decltype", "alignof",
           "static_assert", "noexcept", "requires"}
CONTAINERS = re.compile(r"^(?:template\s*<.*>\s*)?(?:namespace\b|extern\s*$|class\b|struct\b|union\b|enum\b)", re.S)
IDENT = re.compile(r"[A-Za-z_0-9]")


def blank(text):
    """The source with comments, strings, character literals and preprocessor lines turned into
    spaces, newlines kept, so braces and lines can be counted on what is left."""
    out = list(text)
    i, n = 0, len(text)
    line_start = True
    while i < n:
        c = text[i]
        if line_start and c == "#":
            j = i
            while j < n and text[j] != "\n":
                j = j + 2 if text[j] == "\\" and j + 1 < n else j + 1
            for k in range(i, min(j, n)):
                if out[k] != "\n":
                    out[k] = " "
            i = j
            continue
        if c == "\n":
            line_start = True
            i += 1
            continue
        if not c.isspace():
            line_start = False
        if text.startswith("//", i):
            j = text.find("\n", i)
            j = n if j < 0 else j
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            j = n if j < 0 else j + 2
        elif c == "R" and text.startswith('"', i + 1) and (i == 0 or not IDENT.match(text[i - 1]) or text[i - 1] in "uU8L"):
            m = re.match(r'R"([^(\s]{0,16})\(', text[i:])
            if not m:
                i += 1
                continue
            end = text.find(")" + m.group(1) + '"', i)
            j = n if end < 0 else end + len(m.group(1)) + 2
        elif c in "\"'":
            if c == "'" and i > 0 and re.match(r"[0-9A-Fa-f]", text[i - 1]) and i + 1 < n and re.match(r"[0-9A-Fa-f]", text[i + 1]):
                i += 1  # a digit separator: 1'000
                continue
            j = i + 1
            while j < n and text[j] != c and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            j += 1
        else:
            i += 1
            continue
        for k in range(i, min(j, n)):
            if out[k] != "\n":
                out[k] = " "
        i = j
    return "".join(out)


def match_back(s, i, close, open_):
    """Index of the bracket that opens the one closing at s[i], or -1."""
    depth = 0
    while i >= 0:
        if s[i] == close:
            depth += 1
        elif s[i] == open_:
            depth -= 1
            if depth == 0:
                return i
        i -= 1
    return -1


def skip_space_back(s, i):
    while i >= 0 and s[i].isspace():
        i -= 1
    return i


QUALIFIERS = re.compile(r"(?:\s*(?:const|noexcept(?:\s*\([^()]*\))?|override|final|mutable|constexpr|&&|&|"
                        r"->\s*[\w:<>,.\s*&]+?))*\s*$")


def params_end(s, brace):
    """Where the ")" of a function's parameter list is, for the "{" at s[brace], looking past
    qualifiers and a trailing return type; -1 when the brace follows no parameter list."""
    head = s[max(0, brace - 400):brace]
    m = QUALIFIERS.search(head)
    k = max(0, brace - 400) + (m.start() if m else len(head)) - 1
    k = skip_space_back(s, k)
    return k if k >= 0 and s[k] == ")" else -1


def lambda_start(s, brace):
    """The "[" of a lambda whose body opens at s[brace], or -1."""
    k = params_end(s, brace)
    if k >= 0:
        k = skip_space_back(s, match_back(s, k, ")", "(") - 1)
    else:
        head = s[max(0, brace - 200):brace]
        m = re.search(r"(?:\s*(?:mutable|constexpr|noexcept))*\s*$", head)
        k = skip_space_back(s, max(0, brace - 200) + m.start() - 1)
    if k < 0 or s[k] != "]":
        return -1
    o = match_back(s, k, "]", "[")
    if o <= 0:
        return o
    before = skip_space_back(s, o - 1)
    if before >= 0 and (IDENT.match(s[before]) or s[before] in ")]"):
        prev_word = re.search(r"(\w+)$", s[:before + 1])
        if not (prev_word and prev_word.group(1) in ("return", "co_return", "co_await", "co_yield")):
            return -1  # an array's subscript, not a capture list
    return o


def function_name(s, brace, header_from):
    """For a "{" at namespace or class scope: (name, index of the name) when it opens a
    function body, else None. Skips a constructor's initialiser list."""
    header = s[header_from:brace]
    stripped = header.strip()
    if not stripped or CONTAINERS.match(stripped) or stripped.startswith("extern"):
        return None
    k = params_end(s, brace)
    if k < 0:
        # A constructor's initialiser list ends in "}" or ")" of its last member.
        k = skip_space_back(s, brace - 1)
        if k < header_from or s[k] not in ")}":
            return None
    # Walk back over the initialiser list, if any, to the parameter list.
    while True:
        o = match_back(s, k, s[k], "(" if s[k] == ")" else "{")
        if o < header_from:
            return None
        before = skip_space_back(s, o - 1)
        m = re.search(r"((?:~?\w+\s*::\s*)*(?:operator\s*(?:\(\s*\)|[^\s(]+)|~?\w+))\s*$", s[header_from:before + 1])
        if not m:
            return None
        name_at = header_from + m.start(1)
        colon = skip_space_back(s, name_at - 1)
        if colon >= header_from and (s[colon] == "," or (s[colon] == ":" and s[colon - 1] != ":")):
            # a member of an initialiser list: the parameters close before it
            k = params_end(s, colon) if s[colon] == ":" else skip_space_back(s, colon - 1)
            if k < header_from or s[k] not in ")}":
                return None
            continue
        name = re.sub(r"\s+", "", m.group(1))
        before_name = re.sub(r"template\s*<(?:[^<>]|<[^<>]*>)*>", "", s[header_from:name_at])
        if name in CONTROL or "=" in re.sub(r"operator\s*\S+", "", before_name):
            return None
        return name, name_at


def is_member_init(s, brace, header_from):
    """Whether the "{" at s[brace] opens a member's braced value in a constructor's initialiser
    list ("C() : x_{1} {") or a braced value in parentheses, rather than a body."""
    header = s[header_from:brace]
    if header.count("(") > header.count(")"):
        return True  # a braced value inside parentheses: "f(x, {})"
    k = skip_space_back(s, brace - 1)
    if k < header_from or not (IDENT.match(s[k]) or s[k] == ">"):
        return False
    return re.search(r"\)\s*(?:noexcept\s*)?:(?!:)", s[header_from:brace]) is not None


def scan(path):
    text = open(path, encoding="utf-8", errors="replace").read()
    s = blank(text)
    line_of = []
    line = 1
    for ch in s:
        line_of.append(line)
        if ch == "\n":
            line += 1
    found = []
    # Each open brace: (kind, name, start index); kind is "scope" (namespace, class ...),
    # "function", "lambda" or "block".
    stack = []
    boundary = 0
    for i, ch in enumerate(s):
        if ch == "{":
            in_function = any(k in ("function", "lambda") for k, _, _ in stack)
            start = lambda_start(s, i) if in_function or stack == [] or stack[-1][0] != "scope" else -1
            if start < 0 and "=" in s[boundary:i] and not in_function:
                start = lambda_start(s, i)
            if start >= 0:
                owner = next((n for k, n, _ in reversed(stack) if k == "function"), "an initialiser")
                var = re.search(r"(\w+)\s*=\s*$", s[max(0, start - 80):start])
                name = f"lambda {var.group(1)} in {owner}" if var else f"lambda in {owner}"
                stack.append(("lambda", name, start))
            elif not in_function and is_member_init(s, i, boundary):
                stack.append(("init", "", i))
                continue  # the initialiser list goes on to the body's "{"
            elif not in_function:
                got = function_name(s, i, boundary)
                if got:
                    stack.append(("function", got[0], got[1]))
                else:
                    header = s[boundary:i].strip()
                    scope = not header or CONTAINERS.match(header) or header.startswith("extern")
                    stack.append(("scope" if scope else "block", "", i))
            else:
                stack.append(("block", "", i))
            boundary = i + 1
        elif ch == "}":
            if stack:
                kind, name, start = stack.pop()
                if kind == "init":
                    continue
                if kind in ("function", "lambda"):
                    lines = line_of[i] - line_of[start] + 1
                    if lines > limit:
                        found.append((lines, path, line_of[start], name))
            boundary = i + 1
        elif ch == ";":
            boundary = i + 1
        elif ch == ":" and stack and stack[-1][0] == "scope" and re.search(r"\b(public|private|protected)\s*$", s[boundary:i]):
            boundary = i + 1
    return found


files = []
for p in paths:
    if os.path.isdir(p):
        for d, dirs, names in os.walk(p):
            dirs.sort()
            for n in sorted(names):
                if n.endswith((".cpp", ".h", ".hpp", ".cc")):
                    files.append(os.path.join(d, n))
    else:
        files.append(p)
files = [f for f in files if not f.startswith(os.path.join(root, "src", "content") + os.sep)]
found = []
for f in files:
    found += scan(f)
found.sort(key=lambda r: (-r[0], r[1], r[2]))
for lines, path, line, name in found:
    shown = os.path.relpath(path, root) if path.startswith(root + os.sep) else path
    print(f"{lines:5d}  {shown}:{line}  {name}")
sys.exit(1 if found else 0)
PY
