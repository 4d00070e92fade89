#!/usr/bin/env python3
"""Makes a sysroot of Debian's packages for another architecture, without
multiarch on the build machine: it reads the archive's package lists for that
architecture, takes the dependency closure of the packages asked for, checks
each download against the list's SHA256, and unpacks them into one folder.

    make_sysroot.py --arch arm64 --dest DIR PACKAGE...

Downloads are kept in DIR/debs, so a second run only unpacks. The sysroot is
DIR/root; absolute symbolic links inside it are rewritten to stay inside it.
"""
import argparse
import hashlib
import lzma
import os
import re
import subprocess
import sys
import urllib.request

MIRROR = "http://deb.debian.org"
SUITES = [  # later entries win when a package is in several
    ("debian", "bookworm"),
    ("debian", "bookworm-updates"),
    ("debian-security", "bookworm-security"),
]
# Packages that only matter to a running Debian system, never to linking or
# to running our programs under an emulator.
SKIP = {"debconf", "dpkg", "perl-base", "adduser", "libc-bin", "install-info",
        "init-system-helpers", "lsb-base", "sensible-utils", "debianutils",
        "passwd", "login", "mount", "util-linux", "systemd", "udev", "dbus",
        "dbus-bin", "dbus-daemon", "dbus-system-bus-common", "dbus-session-bus-common",
        "x11-common", "ucf", "gcc-12-base", "readline-common", "tzdata", "coreutils"}


def fetch(url, path):
    tmp = path + ".part"
    with urllib.request.urlopen(url, timeout=120) as r, open(tmp, "wb") as f:
        while True:
            chunk = r.read(1 << 20)
            if not chunk:
                break
            f.write(chunk)
    os.replace(tmp, path)


def read_lists(arch, cache):
    pkgs = {}
    provides = {}
    for archive, suite in SUITES:
        path = os.path.join(cache, f"Packages_{suite}_{arch}.xz")
        if not os.path.exists(path):
            fetch(f"{MIRROR}/{archive}/dists/{suite}/main/binary-{arch}/Packages.xz", path)
        text = lzma.open(path).read().decode("utf-8", "replace")
        for block in text.split("\n\n"):
            fields = {}
            key = None
            for line in block.split("\n"):
                if line.startswith(" ") and key:
                    fields[key] += "\n" + line
                elif ":" in line:
                    key, _, value = line.partition(":")
                    fields[key] = value.strip()
            if "Package" not in fields:
                continue
            fields["_archive"] = archive
            pkgs[fields["Package"]] = fields
            for p in re.split(r",\s*", fields.get("Provides", "")):
                name = p.split(" ")[0].strip()
                if name:
                    provides.setdefault(name, fields["Package"])
    return pkgs, provides


def deps(fields):
    out = []
    for key in ("Pre-Depends", "Depends"):
        for alt in re.split(r",\s*", fields.get(key, "")):
            if not alt.strip():
                continue
            names = [a.strip().split(" ")[0].split(":")[0] for a in alt.split("|")]
            out.append(names)
    return out


def closure(wanted, pkgs, provides, shallow):
    """The packages to unpack. A package in `shallow` is taken without its
    dependencies (a -dev package whose headers we want, not its whole tree)."""
    seen = []
    todo = list(wanted)
    while todo:
        name = todo.pop(0)
        name = name if name in pkgs else provides.get(name, name)
        if name in seen or name in SKIP:
            continue
        if name not in pkgs:
            sys.exit(f"make_sysroot: no package {name!r} for this architecture")
        seen.append(name)
        if name in shallow:
            continue
        for alts in deps(pkgs[name]):
            pick = next((a for a in alts if a in pkgs or a in provides), None)
            if pick:
                todo.append(pick)
    return seen


def unpack(names, pkgs, dest):
    debs = os.path.join(dest, "debs")
    root = os.path.join(dest, "root")
    os.makedirs(debs, exist_ok=True)
    os.makedirs(root, exist_ok=True)
    for name in names:
        f = pkgs[name]
        deb = os.path.join(debs, os.path.basename(f["Filename"]))
        if not os.path.exists(deb):
            fetch(f"{MIRROR}/{f['_archive']}/{f['Filename']}", deb)
            digest = hashlib.sha256(open(deb, "rb").read()).hexdigest()
            if digest != f["SHA256"]:
                os.remove(deb)
                sys.exit(f"make_sysroot: {name}: checksum mismatch")
        subprocess.run(["dpkg-deb", "-x", deb, root], check=True)
    return root


def fix_links(root):
    for folder, dirs, files in os.walk(root):
        for n in dirs + files:
            p = os.path.join(folder, n)
            if os.path.islink(p):
                target = os.readlink(p)
                if target.startswith("/"):
                    os.remove(p)
                    os.symlink(os.path.relpath(root + target, folder), p)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--arch", required=True)
    ap.add_argument("--dest", required=True)
    ap.add_argument("--shallow", default="", help="comma-separated packages taken without deps")
    ap.add_argument("packages", nargs="+")
    a = ap.parse_args()
    os.makedirs(a.dest, exist_ok=True)
    pkgs, provides = read_lists(a.arch, a.dest)
    shallow = set(filter(None, a.shallow.split(",")))
    names = closure(a.packages, pkgs, provides, shallow)
    root = unpack(names, pkgs, a.dest)
    fix_links(root)
    print(f"make_sysroot: {len(names)} packages in {root}")


if __name__ == "__main__":
    main()
