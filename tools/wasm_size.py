#!/usr/bin/env python3
"""What the page's WebAssembly module is made of.

Reads a module linked with its name section (the build without --strip-all)
and prints the size of each section, then the code's function bodies summed
per source unit (the objects in OBJDIR, matched by the symbols each defines)
or, for the C and C++ libraries, per namespace, with the largest functions.

    tools/wasm_size.py MODULE.wasm [OBJDIR] [--top N]
"""
import os
import subprocess
import sys
from collections import defaultdict

SECTIONS = {0: "custom", 1: "type", 2: "import", 3: "function", 4: "table", 5: "memory",
            6: "global", 7: "export", 8: "start", 9: "element", 10: "code", 11: "data",
            12: "datacount"}


def leb(b, i):
    value = shift = 0
    while True:
        byte = b[i]
        i += 1
        value |= (byte & 0x7F) << shift
        shift += 7
        if byte < 0x80:
            return value, i


def name(b, i):
    n, i = leb(b, i)
    return b[i:i + n].decode("utf-8", "replace"), i + n


def sections(b):
    assert b[:4] == b"\0asm", "not a WebAssembly module"
    i = 8
    while i < len(b):
        sid = b[i]
        size, body = leb(b, i + 1)
        yield sid, b[body:body + size], body - i + size
        i = body + size


def imported_functions(body):
    count, i = leb(body, 0)
    funcs = 0
    for _ in range(count):
        _, i = name(body, i)
        _, i = name(body, i)
        kind = body[i]
        i += 1
        if kind == 0:
            _, i = leb(body, i)
            funcs += 1
        elif kind == 1:  # table: reftype, limits
            i += 1
            flags, i = leb(body, i + 0)
            _, i = leb(body, i)
            if flags & 1:
                _, i = leb(body, i)
        elif kind == 2:  # memory: limits
            flags, i = leb(body, i)
            _, i = leb(body, i)
            if flags & 1:
                _, i = leb(body, i)
        else:  # global: type, mutability
            i += 2
    return funcs


def body_sizes(body):
    count, i = leb(body, 0)
    out = []
    for _ in range(count):
        size, j = leb(body, i)
        out.append(j - i + size)
        i = j + size
    return out


def function_names(body):
    names = {}
    i = 0
    while i < len(body):
        sub = body[i]
        size, j = leb(body, i + 1)
        if sub == 1:
            count, k = leb(body, j)
            for _ in range(count):
                idx, k = leb(body, k)
                names[idx], k = name(body, k)
        i = j + size
    return names


def demangle(symbols):
    try:
        out = subprocess.run(["llvm-cxxfilt"], input="\n".join(symbols), capture_output=True,
                             text=True, check=True).stdout.split("\n")
        return dict(zip(symbols, out))
    except (OSError, subprocess.CalledProcessError):
        return {s: s for s in symbols}


def units(objdir):
    """Each function our objects under objdir define, to its source unit; and the
    bytes of data (strings, tables) each unit brings."""
    owner = {}
    data = defaultdict(int)
    if not objdir:
        return owner, data
    for root, _, files in os.walk(objdir):
        for f in sorted(files):
            if not f.endswith((".o", ".obj")):
                continue
            path = os.path.join(root, f)
            # CMake's objects: <build>/CMakeFiles/<target>.dir/<source>.o(bj)
            unit = os.path.relpath(path, objdir).split(".dir/", 1)[-1].rsplit(".", 1)[0]
            size = subprocess.run(["llvm-size-14", path], capture_output=True, text=True)
            data[unit] += int(size.stdout.splitlines()[1].split()[1])
            nm = subprocess.run(["llvm-nm-14", "--defined-only", "--demangle", "--print-size", path],
                                capture_output=True, text=True)
            for line in nm.stdout.splitlines():
                parts = line.split(" ", 3)
                if len(parts) == 4 and parts[2] in "TtWw" and not instantiated(parts[3]):
                    owner.setdefault(parts[3], unit)
    return owner, data


def instantiated(demangled):
    """A C++ library template instantiated in our code (std::...)."""
    head = demangled.split("(")[0].split("<")[0]
    return head.startswith("std::") or " std::" in head


def library(demangled):
    """Where a function not from our objects comes from: its namespace, roughly."""
    d = demangled
    if d.startswith("std::") or " std::" in d.split("(")[0]:
        for part in ("basic_string", "locale", "ios", "ostream", "istream", "streambuf",
                     "num_put", "num_get", "to_chars", "from_chars", "__format", "vector",
                     "__tree", "__hash", "sort", "chrono"):
            if part in d:
                return "libc++ " + part
        return "libc++ (other)"
    if d.startswith("operator new") or d.startswith("operator delete"):
        return "libc++ new/delete"
    if d.startswith("__") and "::" not in d:
        return "libc/compiler-rt (" + d.split("(")[0][:24] + ")"
    if "::" in d.split("(")[0]:
        return "C++ " + d.split("::")[0]
    return "libc (" + d.split("(")[0][:24] + ")"


def main():
    args = [a for a in sys.argv[1:] if not a.startswith("--")]
    top = int(sys.argv[sys.argv.index("--top") + 1]) if "--top" in sys.argv else 25
    if "--top" in sys.argv:
        args.remove(str(top))
    if not args:
        sys.exit(__doc__)
    data = open(args[0], "rb").read()
    owner, data_by_unit = units(args[1] if len(args) > 1 else None)

    imports = 0
    sizes = []
    names = {}
    print(f"{'section':<24}{'bytes':>10}")
    for sid, body, total in sections(data):
        label = SECTIONS.get(sid, str(sid))
        if sid == 0:
            cname, _ = name(body, 0)
            label = "custom " + cname
            if cname == "name":
                names = function_names(body[len(cname) + 1:])
        elif sid == 2:
            imports = imported_functions(body)
        elif sid == 10:
            sizes = body_sizes(body)
        print(f"{label:<24}{total:>10}")
    print(f"{'module':<24}{len(data):>10}\n")

    mangled = [names.get(imports + k, f"#{imports + k}") for k in range(len(sizes))]
    readable = demangle(mangled)
    groups = defaultdict(lambda: [0, 0])
    for sym, size in zip(mangled, sizes):
        g = owner.get(sym) or owner.get(readable[sym]) or library(readable[sym])
        groups[g][0] += size
        groups[g][1] += 1
    print(f"{'code by unit / library':<44}{'bytes':>10}{'funcs':>7}")
    for g, (size, count) in sorted(groups.items(), key=lambda kv: -kv[1][0]):
        print(f"{g:<44}{size:>10}{count:>7}")
    print(f"{'code total':<44}{sum(sizes):>10}{len(sizes):>7}\n")
    if data_by_unit:
        print(f"{'data by unit (objects, before linking)':<44}{'bytes':>10}")
        for g, size in sorted(data_by_unit.items(), key=lambda kv: -kv[1]):
            if size:
                print(f"{g:<44}{size:>10}")
        print()
    print(f"largest {top} functions")
    for sym, size in sorted(zip(mangled, sizes), key=lambda kv: -kv[1])[:top]:
        print(f"{size:>8}  {readable[sym][:110]}")


if __name__ == "__main__":
    main()
