#!/usr/bin/env python3
"""Checks the engine's module boundaries from its #include lines.

Each folder under engine/ is a module. The rules:
  - the engine never includes game code (game/...), nor do the engine's
    tests (tests/engine/), so they test the engine alone;
  - core includes no other engine module;
  - the modules' include graph has no cycle, so they stack in layers.

  check_includes.py [ROOT]      checks ROOT/engine (ROOT: the repository, default: this
                                script's parent folder); exit 1 and one line per fault
  check_includes.py --layers    also prints the modules bottom-up with what each includes
  check_includes.py --self-test checks the checker on small made-up trees
"""
import os
import re
import sys
import tempfile

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
SOURCE_ENDINGS = (".hpp", ".cpp", ".h", ".inl")


def scan(root, tree="engine"):
    """Yields (module, file, line number, included path) for every quoted include."""
    engine = os.path.join(root, tree)
    for folder, _, names in sorted(os.walk(engine)):
        rel = os.path.relpath(folder, engine)
        module = rel.split(os.sep)[0] if rel != "." else None
        for name in sorted(names):
            if not name.endswith(SOURCE_ENDINGS):
                continue
            path = os.path.join(folder, name)
            with open(path, encoding="utf-8", errors="replace") as f:
                for number, line in enumerate(f, 1):
                    m = INCLUDE.match(line)
                    if m:
                        yield module, os.path.relpath(path, root), number, m.group(1)


def find_cycle(edges):
    """One cycle of the graph as a list of modules (first repeated at the end), or None."""
    state = {}  # module -> 1 while on the walk, 2 when done
    stack = []

    def walk(node):
        state[node] = 1
        stack.append(node)
        for nxt in sorted(edges.get(node, {})):
            if state.get(nxt) == 1:
                return stack[stack.index(nxt):] + [nxt]
            if nxt not in state:
                found = walk(nxt)
                if found:
                    return found
        stack.pop()
        state[node] = 2
        return None

    for node in sorted(edges):
        if node not in state:
            found = walk(node)
            if found:
                return found
    return None


def check(root):
    """The faults found under root, and the module graph {module: {included: first site}}."""
    faults = []
    edges = {}
    for module, path, number, target in scan(root):
        site = f"{path}:{number}"
        if target.startswith("game/"):
            faults.append(f"{site}: includes {target}: the engine never includes game code")
            continue
        parts = target.split("/")
        if len(parts) < 3 or parts[0] != "engine" or module is None:
            continue
        used = parts[1]
        if used == module:
            continue
        if module == "core":
            faults.append(f"{site}: includes {target}: core includes no other engine module")
        edges.setdefault(module, {}).setdefault(used, site)
    for _, path, number, target in scan(root, os.path.join("tests", "engine")):
        if target.startswith("game/"):
            faults.append(f"{path}:{number}: includes {target}: "
                          "the engine's tests include no game code (tests/game/ is for that)")
    # Report every cycle: break one edge of the found cycle and look again.
    remaining = {m: dict(t) for m, t in edges.items()}
    while True:
        cycle = find_cycle(remaining)
        if not cycle:
            break
        steps = [f"{a} -> {b} ({remaining[a][b]})" for a, b in zip(cycle, cycle[1:])]
        faults.append("module cycle " + " -> ".join(cycle) + ":\n    " + "\n    ".join(steps))
        del remaining[cycle[-2]][cycle[-1]]
    return faults, edges


def layers(edges):
    """Modules bottom-up: each after everything it includes (the graph must be acyclic)."""
    modules = set(edges) | {m for t in edges.values() for m in t}
    order, done = [], set()
    while len(done) < len(modules):
        ready = sorted(m for m in modules - done if set(edges.get(m, {})) <= done)
        if not ready:
            break
        order.extend(ready)
        done.update(ready)
    return order


def self_test():
    # Each case: files (path -> includes) and the start of every fault expected, in order.
    cases = [
        ("clean layers",
         {"engine/core/a.hpp": [],
          "engine/scene/b.hpp": ["engine/core/a.hpp"],
          "engine/render/c.cpp": ["engine/scene/b.hpp", "engine/core/a.hpp", "SDL.h"]},
         []),
        ("engine includes game",
         {"engine/render/c.cpp": ["game/player/x.hpp"]},
         ["engine/render/c.cpp:1: includes game/player/x.hpp"]),
        ("an engine test includes game code",
         {"engine/ui/u.cpp": [],
          "tests/engine/ui/u_test.cpp": ["engine/ui/u.hpp", "game/demo/d.hpp"],
          "tests/game/demo/d_test.cpp": ["game/demo/d.hpp"]},
         ["tests/engine/ui/u_test.cpp:2: includes game/demo/d.hpp"]),
        ("core includes a module",
         {"engine/core/a.cpp": ["engine/core/a.hpp", "engine/time/t.hpp"]},
         ["engine/core/a.cpp:2: includes engine/time/t.hpp"]),
        ("two modules include each other",
         {"engine/anim/a.hpp": ["engine/render/r.hpp"],
          "engine/render/r.cpp": ["engine/anim/a.hpp"]},
         ["module cycle anim -> render -> anim"]),
        ("a cycle through three modules, and a second one",
         {"engine/app/e.cpp": ["engine/input/i.hpp"],
          "engine/input/i.cpp": ["engine/scene/w.hpp", "engine/app/e.hpp"],
          "engine/scene/w.cpp": ["engine/app/e.hpp"],
          "engine/time/t.cpp": ["engine/tween/w.hpp"],
          "engine/tween/w.cpp": ["engine/time/t.hpp"]},
         ["module cycle app -> input -> app", "module cycle app -> input -> scene -> app",
          "module cycle time -> tween -> time"]),
    ]
    failed = 0
    for name, files, expected in cases:
        with tempfile.TemporaryDirectory() as root:
            for rel, includes in files.items():
                path = os.path.join(root, rel)
                os.makedirs(os.path.dirname(path), exist_ok=True)
                with open(path, "w") as f:
                    f.write("".join(f'#include "{i}"\n' for i in includes))
            faults, _ = check(root)
        ok = len(faults) == len(expected) and all(f.startswith(e) for f, e in zip(faults, expected))
        if not ok:
            failed += 1
            print(f"FAIL {name}: expected {expected}, got {faults}")
    print("self-test: " + ("ok" if not failed else f"{failed} case(s) failed"))
    return 1 if failed else 0


def main(argv):
    if "--self-test" in argv:
        return self_test()
    args = [a for a in argv if not a.startswith("--")]
    root = args[0] if args else os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    if not os.path.isdir(os.path.join(root, "engine")):
        print(f"{root}: no engine/ folder here")
        return 2
    faults, edges = check(root)
    for f in faults:
        print(f)
    if "--layers" in argv and not faults:
        for m in layers(edges):
            print(f"{m}: {' '.join(sorted(edges.get(m, {}))) or '-'}")
    if faults:
        print(f"{len(faults)} module boundary fault(s) in {os.path.join(root, 'engine')}")
        return 1
    print("engine module boundaries: ok")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
