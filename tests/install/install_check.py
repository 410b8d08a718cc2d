#!/usr/bin/env python3
"""The install and the Debian package, as a packager and a desktop see them.

An install into a DESTDIR and the contents of the package CPack makes are each checked
for every file the desktop needs, with the freedesktop validators, the MIME database
compiler and man; the installed programs must run from there. The package must also
name Qt 6 among its dependencies and be installable by apt (simulated), and the
committed icons must be what their generator draws. Both are made under umask 000, and
nothing in them may be writable by anyone but its owner.

Run by ctest with the build's facts in the environment (see tests/CMakeLists.txt).
"""
import os
import gzip
import re
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

BUILD = os.environ["TESS_BUILD"]
SOURCE = os.environ["TESS_SOURCE"]
CMAKE = os.environ["TESS_CMAKE"]
CPACK = os.environ["TESS_CPACK"]
APP_ID = os.environ["TESS_APP_ID"]
VERSION = os.environ["TESS_VERSION"]

ICON_SIZES = [16, 22, 24, 32, 48, 64, 128, 256]
EXTENSIONS = [".fnt", ".fn2", ".atrview", ".vf2", ".vfn", ".atrmap"]
MIME_NS = {"m": "http://www.freedesktop.org/standards/shared-mime-info"}

failures = []


def check(condition, message):
    if not condition:
        failures.append(message)
        print("FAIL: " + message, file=sys.stderr)
    return condition


def run(args, **kwargs):
    return subprocess.run(args, capture_output=True, text=True, **kwargs)


def open_umask():
    """For a child that installs as an installer with umask 000 would."""
    os.umask(0)


def check_modes(entries, what):
    """No file or folder of the tree may be written by its group or by others."""
    loose = [f"{oct(mode & 0o7777)} {path}" for path, mode in entries if mode & 0o022]
    check(not loose, f"{what}: writable by others: {loose[:5]}")


def tree_modes(root):
    entries = []
    for folder, dirs, files in os.walk(root):
        for name in dirs + files:
            path = os.path.join(folder, name)
            entries.append((os.path.relpath(path, root), os.lstat(path).st_mode))
    return entries


def package_modes(deb):
    """The modes dpkg-deb lists for the package's entries, as numbers."""
    entries = []
    for line in run(["dpkg-deb", "-c", deb]).stdout.splitlines():
        fields = line.split()
        if not fields:
            continue
        letters = fields[0][1:10]
        mode = sum(1 << (8 - i) for i, c in enumerate(letters) if c not in "-")
        entries.append((fields[-1], mode))
    return entries


def no_display():
    env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
    env.update(LC_ALL="C.UTF-8", MANWIDTH="80")
    return env


def expected_files():
    files = ["bin/tessarin", "bin/tessarin-cli",
             f"share/applications/{APP_ID}.desktop",
             f"share/metainfo/{APP_ID}.metainfo.xml",
             f"share/mime/packages/{APP_ID}.xml",
             f"share/icons/hicolor/scalable/apps/{APP_ID}.svg",
             "share/man/man1/tessarin.1.gz", "share/man/man1/tessarin-cli.1.gz",
             "share/bash-completion/completions/tessarin-cli",
             "share/doc/tessarin/copyright", "share/doc/tessarin/changelog.gz"]
    files += [f"share/icons/hicolor/{s}x{s}/apps/{APP_ID}.png" for s in ICON_SIZES]
    return files


def desktop_entry(path):
    entry = {}
    with open(path, encoding="utf-8") as f:
        for line in f:
            if "=" in line and not line.startswith("#"):
                key, value = line.rstrip("\n").split("=", 1)
                entry[key] = value
    return entry


def check_programs(usr, what):
    tessarin, cli = os.path.join(usr, "bin/tessarin"), os.path.join(usr, "bin/tessarin-cli")
    for program in (tessarin, cli):
        check(os.access(program, os.X_OK), f"{what}: {program} is not executable")
    version = run([tessarin, "--version"], env=no_display())
    check(version.returncode == 0 and version.stdout == f"tessarin {VERSION}\n",
          f"{what}: tessarin --version gave {version.returncode} and {version.stdout!r}")
    check(run([cli, "--help"]).returncode == 0, f"{what}: tessarin-cli --help failed")
    version = run([cli, "--version"])
    check(version.returncode == 0 and version.stdout == f"tessarin-cli {VERSION}\n",
          f"{what}: tessarin-cli --version gave {version.returncode} and {version.stdout!r}")


def check_desktop_files(usr, what):
    desktop = os.path.join(usr, f"share/applications/{APP_ID}.desktop")
    result = run(["desktop-file-validate", desktop])
    check(result.returncode == 0 and result.stdout + result.stderr == "",
          f"{what}: desktop-file-validate: {result.stdout}{result.stderr}")
    metainfo = os.path.join(usr, f"share/metainfo/{APP_ID}.metainfo.xml")
    for command in (["validate", "--no-net", metainfo], ["validate-tree", "--no-net", usr]):
        result = run(["appstreamcli"] + command)
        check(result.returncode == 0, f"{what}: appstreamcli {command[0]}: {result.stdout}{result.stderr}")

    entry = desktop_entry(desktop)
    check(entry.get("Name") == "Atari Tessarin", f"{what}: Name={entry.get('Name')}")
    check(entry.get("Exec") == "tessarin --data-folder -- %f", f"{what}: Exec={entry.get('Exec')}")
    check(entry.get("Categories") == "Graphics;2DGraphics;RasterGraphics;", f"{what}: Categories")
    check(entry.get("Icon") == APP_ID, f"{what}: Icon={entry.get('Icon')}")
    keywords = entry.get("Keywords", "").split(";")
    check(all(k in keywords for k in ("Atari", "font", "character set")), f"{what}: Keywords={keywords}")

    component = ET.parse(metainfo).getroot()
    check(component.findtext("id") == APP_ID, f"{what}: metainfo id")
    check(component.findtext("launchable") == f"{APP_ID}.desktop", f"{what}: metainfo launchable")
    check(component.findtext("project_license") == "MIT", f"{what}: metainfo project_license")
    releases = [r.get("version") for r in component.iter("release")]
    check(VERSION in releases, f"{what}: metainfo releases {releases} lack {VERSION}")

    # The entry offers exactly the types the package defines, and each has its pattern.
    types = ET.parse(os.path.join(usr, f"share/mime/packages/{APP_ID}.xml")).getroot()
    defined = {t.get("type"): [g.get("pattern") for g in t.findall("m:glob", MIME_NS)]
               for t in types.findall("m:mime-type", MIME_NS)}
    offered = [t for t in entry.get("MimeType", "").split(";") if t]
    check(sorted(offered) == sorted(defined), f"{what}: MimeType={offered}, defined {sorted(defined)}")
    patterns = sorted(p for globs in defined.values() for p in globs)
    check(patterns == sorted("*" + e for e in EXTENSIONS), f"{what}: patterns {patterns}")
    # The magic is how the files begin, and of those that match, the one of highest priority
    # names the file's type: a map file begins as a view file does, and more.
    magic = [(int(m.get("priority")), t.get("type"), match.get("value"))
             for t in types.findall("m:mime-type", MIME_NS) for m in t.findall("m:magic", MIME_NS)
             for match in m.findall("m:match", MIME_NS)]
    check(len(magic) == 2, f"{what}: magic {magic}")
    for sample, kind in (("data/default.atrview", "application/x-tessarin-view"),
                         ("tests/fixtures/maps/level.atrmap", "application/x-tessarin-map")):
        with open(os.path.join(SOURCE, sample), encoding="utf-8") as f:
            text = f.read()
        matching = sorted((m for m in magic if text.startswith(m[2])), reverse=True)
        check(matching and matching[0][1] == kind, f"{what}: {sample} is taken by the magic {matching}")

    # The database compiles without a complaint and knows each extension.
    mime = os.path.join(usr, "share/mime")
    result = run(["update-mime-database", "-V", mime])
    check(result.returncode == 0 and "warning" not in result.stderr.lower() and "error" not in result.stderr.lower(),
          f"{what}: update-mime-database: {result.stderr}")
    globs = open(os.path.join(mime, "globs2"), encoding="utf-8").read() if os.path.exists(
        os.path.join(mime, "globs2")) else ""
    for extension in EXTENSIONS:
        check(re.search(r":application/x-[a-z0-9-]+:\*" + re.escape(extension) + "$", globs, re.M),
              f"{what}: the MIME database does not know *{extension}")


def rendered(page):
    result = run(["man", "--warnings", "-l", page], env=no_display())
    check(result.returncode == 0 and result.stderr == "", f"man -l {page}: {result.stderr}")
    return result.stdout


def check_man_pages(usr, what):
    man1 = os.path.join(usr, "share/man/man1")
    editor_page = rendered(os.path.join(man1, "tessarin.1.gz"))
    cli_page = rendered(os.path.join(man1, "tessarin-cli.1.gz"))
    for page, text in (("tessarin", editor_page), ("tessarin-cli", cli_page)):
        check(text.startswith(page.upper() + "(1)"), f"{what}: man {page} has no heading")
        check(f"Atari Tessarin {VERSION}" in text, f"{what}: man {page} names no version")

    def has_word(text, word):
        return re.search(r"(?<!\S)" + re.escape(word) + r"(?![^\s,.;:)])", text) is not None

    # The editor's page: each option and key that --help lists.
    help_text = run([os.path.join(usr, "bin/tessarin"), "--help"], env=no_display()).stdout
    keys = help_text.split("\nKeys:\n", 1)[1].split("\n\n", 1)[0]
    key_words = [w for w in keys.split() if re.fullmatch(r"[,.]|[0-9A-Z]|(Shift|Ctrl)\+\S+|Esc", w)]
    check(len(key_words) > 10, f"{what}: no keys found in tessarin --help")
    for word in set(re.findall(r"--(?:[a-z][a-z0-9-]*)?", help_text)) | set(key_words):
        check(has_word(editor_page, word), f"{what}: man tessarin does not mention {word!r} of --help")

    # The command-line tool's page: its commands, options and formats as --help lists them.
    help_text = run([os.path.join(usr, "bin/tessarin-cli"), "--help"]).stdout
    commands = re.findall(r"^(?:Usage:)?\s+tessarin-cli ([a-z][a-z-]*)", help_text, re.M)
    options = re.findall(r"--[a-z][a-z0-9-]*", help_text)
    formats = re.findall(r"^\s*(?:--format FORMAT)?\s+([a-z0-9]+)\s{2,}\S", help_text, re.M)
    check(commands and options and formats, f"{what}: tessarin-cli --help gave no commands, options or formats")
    for word in set(commands) | set(options) | set(formats):
        check(has_word(cli_page, word), f"{what}: man tessarin-cli does not mention {word!r} of --help")


def check_completion(usr, what):
    """bash-completion, looking in the tree's share folder, loads the tool's completion."""
    loader = "/usr/share/bash-completion/bash_completion"
    if not check(os.path.isfile(loader), f"{what}: {loader} is missing (is bash-completion installed?)"):
        return
    env = {"PATH": "/usr/bin:/bin", "HOME": tempfile.gettempdir(), "XDG_DATA_DIRS": os.path.join(usr, "share")}
    result = run(["bash", "-c", f"source {loader}; __load_completion tessarin-cli && complete -p tessarin-cli"],
                 env=env)
    check(result.returncode == 0 and "-F _tessarin_cli tessarin-cli" in result.stdout,
          f"{what}: bash-completion does not load the completion of tessarin-cli: {result.stdout}{result.stderr}")


def words(text):
    return " ".join(text.replace("\n .\n", "\n").split())


def check_licence(usr, what):
    """The copyright file in Debian's machine-readable form: the program under the licence
    LICENSE gives, the embedded standard character set under its own, with its notice."""
    doc = os.path.join(usr, "share/doc/tessarin")
    with open(os.path.join(doc, "copyright"), encoding="utf-8") as f:
        copyright_text = f.read()
    paragraphs = [dict(re.findall(r"^([A-Za-z-]+):[ ]?(.*(?:\n[ \t].*)*)", p, re.M)) for p in copyright_text.split("\n\n")]
    check(paragraphs[0].get("Format") == "https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/",
          f"{what}: copyright is not in the machine-readable format")
    by_files = {p["Files"]: p for p in paragraphs if "Files" in p}
    licences = {p["License"].split("\n", 1)[0]: p["License"] for p in paragraphs if "Files" not in p and "License" in p}
    check(by_files.get("*", {}).get("License") == "Expat" and "The Atari Tessarin developers" in
          by_files.get("*", {}).get("Copyright", ""), f"{what}: copyright: the program's paragraph")
    with open(os.path.join(SOURCE, "LICENSE"), encoding="utf-8") as f:
        licence = f.read()
    check("Copyright (c) 2027 The Atari Tessarin developers" in licence, "LICENSE names no holder and year")
    check(words(licences.get("Expat", "")).endswith(words(licence.split("\n\n", 2)[2])),
          f"{what}: copyright's Expat text is not LICENSE's")
    font = [p for files, p in by_files.items() if "data/atari-os.fnt" in files.split()]
    check(font and font[0].get("License") in licences and
          "AltirraOS - Copyright (C) Avery Lee, all rights reserved" in font[0].get("Comment", ""),
          f"{what}: copyright: the standard character set's licence and notice")
    with gzip.open(os.path.join(doc, "changelog.gz"), "rt", encoding="utf-8") as f:
        first = f.readline()
    check(first.startswith(f"tessarin ({VERSION}) "), f"{what}: changelog.gz begins {first!r}")


def check_tree(usr, what):
    missing = [f for f in expected_files() if not os.path.isfile(os.path.join(usr, f))]
    if not check(not missing, f"{what}: missing {missing}"):
        return
    check_programs(usr, what)
    check_desktop_files(usr, what)
    check_man_pages(usr, what)
    check_completion(usr, what)
    check_licence(usr, what)
    check_documents(usr, what)


def check_documents(usr, what):
    """The README installed with the documents it links to, every link holding there."""
    result = run([sys.executable, os.path.join(SOURCE, "tests/docs/check_links.py"),
                  os.path.join(usr, "share/doc/tessarin")])
    check(result.returncode == 0, f"{what}: the installed README's links: {result.stdout}{result.stderr}")


def check_icons_are_generated(scratch):
    out = os.path.join(scratch, "icons")
    result = run([sys.executable, os.path.join(SOURCE, "packaging/gen_icons.py"), out])
    if not check(result.returncode == 0, f"gen_icons.py: {result.stderr}"):
        return
    committed = os.path.join(SOURCE, "packaging/icons")
    listing = lambda root: sorted(os.path.relpath(os.path.join(d, f), root)
                                  for d, _, files in os.walk(root) for f in files)
    check(listing(out) == listing(committed), "the committed icons are not the generator's set")
    for name in listing(out):
        with open(os.path.join(out, name), "rb") as a, open(os.path.join(committed, name), "rb") as b:
            check(a.read() == b.read(), f"{name} is not what gen_icons.py draws; run it and commit")


def check_package(scratch):
    packages = os.path.join(scratch, "packages")
    result = run([CPACK, "-G", "DEB", "-B", packages], cwd=BUILD, preexec_fn=open_umask)
    if not check(result.returncode == 0, f"cpack: {result.stdout}{result.stderr}"):
        return
    debs = [f for f in os.listdir(packages) if f.endswith(".deb")]
    if not check(len(debs) == 1, f"cpack made {debs}"):
        return
    deb = os.path.join(packages, debs[0])
    field = lambda name: run(["dpkg-deb", "-f", deb, name]).stdout.strip()
    check(field("Package") == "tessarin" and field("Version") == VERSION,
          f"package {field('Package')} {field('Version')}")
    depends = [d.strip().split()[0] for d in field("Depends").split(",") if d.strip()]
    for library in ("libqt6core6", "libqt6gui6", "libqt6widgets6", "libstdc++6"):
        check(library in depends, f"the package does not depend on {library}: {depends}")
    check_modes(package_modes(deb), "package")
    contents = run(["dpkg-deb", "-c", deb]).stdout
    for path in ("./usr/bin/tessarin", f"./usr/share/applications/{APP_ID}.desktop"):
        check(re.search(r"\s" + re.escape(path) + "$", contents, re.M), f"the package lacks {path}")
    tree = os.path.join(scratch, "unpacked")
    check(run(["dpkg-deb", "-x", deb, tree]).returncode == 0, "dpkg-deb -x failed")
    check_tree(os.path.join(tree, "usr"), "package")
    # Debian's own checks of a package: no error (lintian's exit status is 1 for one, 2
    # when it could not look).
    if check(shutil.which("lintian"), "lintian is missing (scripts/install-deps --test installs it)"):
        result = run(["lintian", "--tag-display-limit", "0", deb])
        errors = [line for line in result.stdout.splitlines() if line.startswith("E: ")]
        check(result.returncode == 0 and not errors, f"lintian {deb}: {result.stdout}{result.stderr}")
    result = run(["apt-get", "install", "-s", "-q", deb])
    check(result.returncode == 0 and re.search(r"^Inst tessarin ", result.stdout, re.M),
          f"apt-get install -s {deb}: {result.stdout}{result.stderr}")


def main():
    scratch = tempfile.mkdtemp(prefix="tessarin-install.")
    try:
        dest = os.path.join(scratch, "dest")
        result = run([CMAKE, "--install", BUILD, "--prefix", "/usr"], env={**os.environ, "DESTDIR": dest},
                     preexec_fn=open_umask)
        if check(result.returncode == 0, f"cmake --install: {result.stdout}{result.stderr}"):
            check_tree(os.path.join(dest, "usr"), "DESTDIR install")
            check_modes(tree_modes(dest), "DESTDIR install")
            outside = [f for f in os.listdir(dest) if f != "usr"]
            check(not outside, f"the install put {outside} beside /usr")
        check_icons_are_generated(scratch)
        check_package(scratch)
    finally:
        shutil.rmtree(scratch, ignore_errors=True)
    if failures:
        print(f"{len(failures)} failure(s)", file=sys.stderr)
        return 1
    print("install and package: all checks passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
