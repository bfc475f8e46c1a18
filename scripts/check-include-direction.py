#!/usr/bin/env python3
# Started by a shell (bash or sh on this file), the next line hands it to Python; Python reads it as a string.
''''exec python3 -- "$0" "$@" # '''
# Checks that the sources under base/ core/ dsp/ gui/ include only downwards: each folder may
# include the folders LAYERS lists for it, its own folder, <...> headers and resources/; never
# tests/, bench/ or another folder that is not product code, whether quoted or in <...>; and what
# ships never includes what only stands ready (STAND_READY). A <...>
# include that names one of the repository's folders is checked as a quoted one. Any quoted
# include the check cannot place (a relative path, a bare name that is not next to the including
# file) is an offence too, so nothing slips past it. It also flags
# findParentComponentOfClass<X> for the classes in LOOKED_UP_CLASSES: children reach those
# through small interfaces, and a lookup by class would tie them to the shell and panels the
# same way an upward include does.
#
# Usage: check-include-direction.py [ROOT]    (ROOT defaults to the repository root)
# Prints one line per offence and a summary; exits 1 on any offence, 0 if none, 2 on a usage error.
#        check-include-direction.py --stand-ready
# Prints the STAND_READY folders, one a line (the build's list must be the same).

import argparse
import functools
import re
import sys
from collections import Counter
from pathlib import Path

# Folder -> the folders it may include. "dsp/*" stands for every dsp/ folder of the table,
# "gui/*" for every gui/ one, "dsp/effects/units/*" for every folder of the table below it. A
# folder's subfolders belong to it unless listed themselves.
LAYERS = [
    # folder(s)                               may include
    ("base",                                  ""),
    ("dsp/common",                            "base"),
    ("dsp/filter",                            "base dsp/common"),
    ("dsp/modulation",                        "base dsp/common"),
    # The effect rack: the effect model, the unit base, the main filter's unit (around a filter
    # engine) and the rack host, which builds the main filter and no other unit.
    ("dsp/effects/model",                     "base dsp/common"),
    ("dsp/effects/engine",                    "base dsp/common dsp/effects/model"),
    ("dsp/effects/mainfilter",                "base dsp/common dsp/filter dsp/effects/model dsp/effects/engine"),
    ("dsp/effects/rack",                      "base dsp/common dsp/effects/model dsp/effects/engine dsp/effects/mainfilter"),
    # The effect units, which stand ready: their shared pieces, one folder per family and the factory
    # over the families. A family includes no other, except that the grain delay shifts its echoes
    # with the pitch family's grain shifter; only the formant unit takes the filter engines' vowels.
    ("dsp/effects/parts",                     "base dsp/common dsp/effects/model dsp/effects/engine"),
    ("dsp/effects/units/modulation dsp/effects/units/distortion dsp/effects/units/pitch "
     "dsp/effects/units/dynamics dsp/effects/units/reverb dsp/effects/units/utility",
                                              "base dsp/common dsp/effects/model dsp/effects/engine dsp/effects/parts"),
    ("dsp/effects/units/delay",               "base dsp/common dsp/effects/model dsp/effects/engine dsp/effects/parts "
                                              "dsp/effects/units/pitch"),
    ("dsp/effects/units/filter",              "base dsp/common dsp/filter dsp/effects/model dsp/effects/engine dsp/effects/parts"),
    ("dsp/effects/units",                     "base dsp/common dsp/effects/model dsp/effects/engine dsp/effects/units/*"),
    ("core",                                  "base dsp/*"),
    ("gui/look",                              "base dsp/* core"),
    ("gui/controls",                          "base dsp/* core gui/look"),
    ("gui/rack",                              "base dsp/* core gui/look gui/controls"),
    # The panel folders never include one another, they meet in gui/shell. A rack's row and panel
    # factory (its rack/ folder) include the unit panels; the unit panels reach their rack through
    # the rack-host interfaces, never by include. Only the main filter's place in the effect rack
    # shows the filter section's pages.
    ("gui/filter gui/modulation",             "base dsp/* core gui/look gui/controls gui/rack"),
    ("gui/modulation/rack",                   "base dsp/* core gui/look gui/controls gui/rack gui/modulation"),
    ("gui/effects/parts",                     "base dsp/* core gui/look gui/controls gui/rack"),
    ("gui/effects/units/delay gui/effects/units/modulation gui/effects/units/distortion "
     "gui/effects/units/pitch gui/effects/units/dynamics gui/effects/units/reverb "
     "gui/effects/units/utility gui/effects/units/time",
                                              "base dsp/* core gui/look gui/controls gui/rack gui/effects/parts"),
    ("gui/effects/units/filter",              "base dsp/* core gui/look gui/controls gui/rack gui/effects/parts gui/filter"),
    ("gui/effects/rack",                      "base dsp/* core gui/look gui/controls gui/rack gui/effects/parts "
                                              "gui/effects/units/*"),
    ("gui/shell",                             "base dsp/* core gui/*"),
]

# What this edition never runs: the effect units and their panels, each folder with everything
# below it. They build into a library of their own, which the tests link (cmake/Sources.cmake,
# KW_STAND_READY_FOLDERS, names the same folders); no folder outside them may include them.
STAND_READY = ("dsp/effects/parts", "dsp/effects/units", "gui/effects")

# Includable from every layer.
SHARED_FOLDERS = ("resources",)

# Folders of the repository that hold no product code: tests, benchmarks and build helpers may
# include the product, never the other way round. Any other folder at the root of the checked
# tree (a build folder, say) counts with them.
NON_PRODUCT_FOLDERS = ("tests", "bench", "scripts", "cmake")

# Headers the build generates into its own folder (the embedded fonts).
GENERATED_HEADERS = ("KwFontData.h",)

# Classes no component may find among its parents by class.
LOOKED_UP_CLASSES = (
    "KWCorvelAudioProcessorEditor",
    "Plugin_MainPanel",
    "Mod_MainPanel",
    "FX_MainPanel",
    "Mod_CenterContent",
    "FX_CenterContent",
)

SCANNED_FOLDERS = ("base", "core", "dsp", "gui")
SOURCE_SUFFIXES = {".h", ".hh", ".hpp", ".hxx", ".inl", ".ipp", ".c", ".cc", ".cpp", ".cxx", ".m", ".mm"}


def expand_layers():
    folders = [f for names, _ in LAYERS for f in names.split()]
    allowed = {}
    for names, may_include in LAYERS:
        targets = set()
        for entry in may_include.split():
            if entry.endswith("/*"):
                matched = {f for f in folders if f.startswith(entry[:-1])}
            else:
                matched = {entry} & set(folders)
            if not matched:
                print(f"LAYERS names {entry!r}, which is no folder of the table", file=sys.stderr)
                sys.exit(2)
            targets |= matched
        for folder in names.split():
            allowed[folder] = targets | {folder}
    for ready in STAND_READY:
        if not any(stands_ready(folder, (ready,)) for folder in folders):
            print(f"STAND_READY names {ready!r}, which holds no folder of the table", file=sys.stderr)
            sys.exit(2)
    return allowed


def stands_ready(folder, ready_folders=STAND_READY):
    return any(folder == ready or folder.startswith(ready + "/") for ready in ready_folders)


ALLOWED = expand_layers()


def layer_of(rel_path):
    """The table folder that owns a root-relative path (deepest match), or None."""
    parts = rel_path.split("/")[:-1]
    for depth in range(len(parts), 0, -1):
        folder = "/".join(parts[:depth])
        if folder in ALLOWED:
            return folder
    return None


def is_shared(rel_path):
    return any(rel_path.startswith(folder + "/") for folder in SHARED_FOLDERS)


def strip_comments(text):
    """The text with comments blanked out, keeping string literals and line breaks."""
    out = []
    i, n = 0, len(text)
    while i < n:
        c = text[i]
        if text.startswith("//", i):
            end = text.find("\n", i)
            i = n if end < 0 else end
        elif text.startswith("/*", i):
            end = text.find("*/", i + 2)
            end = n if end < 0 else end + 2
            out.append("\n" * text.count("\n", i, end))
            i = end
        elif text.startswith('R"', i) and re.search(r"(?<!\w)(?:u8|u|U|L)?$", text[max(0, i - 3):i]):
            open_paren = text.find("(", i + 2)
            close = ")" + text[i + 2:open_paren] + '"' if open_paren >= 0 else '"'
            end = text.find(close, open_paren + 1)
            end = n if end < 0 or open_paren < 0 else end + len(close)
            out.append(text[i:end])
            i = end
        elif c in "\"'":
            if c == "'" and re.search(r"(?<![\w'])\d[\w']*$", text[max(0, i - 64):i]):
                out.append(c)  # digit separator, as in 48'000
                i += 1
                continue
            j = i + 1
            while j < n and text[j] != c and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            out.append(text[i:j + 1])
            i = j + 1
        else:
            out.append(c)
            i += 1
    return "".join(out)


INCLUDE = re.compile(r'^\s*#\s*(?:include|include_next|import)\b\s*(?:"([^"\n]*)"|<([^>\n]*)>|(.*))')
LOOKUP = re.compile(r"findParentComponentOfClass\s*<([^<>]*)>")


@functools.lru_cache(maxsize=None)
def project_folders(root):
    """Every top folder of the checked tree, and the folders of the repository's layout."""
    present = {p.name for p in root.iterdir() if p.is_dir() and not p.name.startswith(".")}
    return present | set(SCANNED_FOLDERS) | set(SHARED_FOLDERS) | set(NON_PRODUCT_FOLDERS)


def check_include(root, rel_path, own_layer, quoted, target):
    """The reason an include is an offence, or None."""
    parts = target.split("/")
    project = project_folders(root)
    if not quoted and (len(parts) < 2 or parts[0] not in project):
        # <...> is a JUCE or system header unless it names one of our folders; then it is
        # checked as a quoted one would be.
        return None
    if "." in parts or ".." in parts or "\\" in target:
        return "a relative path the check cannot place"
    if len(parts) > 1 and parts[0] in project and parts[0] not in SCANNED_FOLDERS + SHARED_FOLDERS:
        return f"product code may not include {parts[0]}/"
    target_layer = layer_of(target)
    if target_layer is not None:
        if own_layer is None:
            return None
        if stands_ready(target_layer) and not stands_ready(own_layer):
            return f"{own_layer} ships and may not include {target_layer}, which only stands ready"
        if target_layer in ALLOWED[own_layer]:
            return None
        return f"layer {own_layer} may not include layer {target_layer}"
    if quoted and is_shared(target):
        return None
    if parts[0] in SCANNED_FOLDERS and len(parts) > 1:
        return f"folder {'/'.join(parts[:-1])} has no layer"
    if quoted and len(parts) == 1 and (root / rel_path).parent.joinpath(target).is_file():
        return None  # same folder
    if quoted and (root / target).is_file():
        return None
    if quoted and target in GENERATED_HEADERS:
        return None
    return "neither a root-relative file nor one next to this file"


def check_file(root, path, offences):
    rel_path = path.relative_to(root).as_posix()
    own_layer = layer_of(rel_path)
    if own_layer is None:
        offences.append(("layer", f"{rel_path}: folder {path.parent.relative_to(root).as_posix()} has no layer"))
    text = strip_comments(path.read_text(encoding="utf-8", errors="replace"))
    for number, line in enumerate(text.split("\n"), start=1):
        include = INCLUDE.match(line)
        if include:
            quoted, angled, other = include.groups()
            if other is not None:
                offences.append(("include", f"{rel_path}:{number}: includes {other.strip()} (an include the check cannot place)"))
                continue
            is_quoted = quoted is not None
            target = quoted if is_quoted else angled
            reason = check_include(root, rel_path, own_layer, is_quoted, target.strip())
            if reason:
                shown = f'"{target}"' if is_quoted else f"<{target}>"
                offences.append(("include", f"{rel_path}:{number}: includes {shown} ({reason})"))
        for lookup in LOOKUP.finditer(line):
            names = re.findall(r"\w+", lookup.group(1))
            if names and names[-1] in LOOKED_UP_CLASSES:
                offences.append(("lookup", f"{rel_path}:{number}: looks up {names[-1]} by class"))


def main():
    parser = argparse.ArgumentParser(description="Checks that sources include only downwards.")
    parser.add_argument("root", nargs="?", default=str(Path(__file__).resolve().parent.parent),
                        help="the tree to check (default: the repository root)")
    parser.add_argument("--stand-ready", action="store_true",
                        help="print the folders of what only stands ready, one a line, and check nothing")
    args = parser.parse_args()
    if args.stand_ready:
        print("\n".join(STAND_READY))
        return 0
    root = Path(args.root).resolve()
    if not root.is_dir():
        parser.error(f"{args.root} is not a directory")

    sources = sorted(p for folder in SCANNED_FOLDERS if (root / folder).is_dir()
                     for p in (root / folder).rglob("*") if p.suffix in SOURCE_SUFFIXES and p.is_file())
    if not sources:
        # A wrong root must not pass as a clean tree.
        parser.error(f"no sources under {' '.join(f + '/' for f in SCANNED_FOLDERS)} of {root}")

    offences = []
    for path in sources:
        check_file(root, path, offences)
    for _, message in offences:
        print(message)

    kinds = Counter(kind for kind, _ in offences)
    if offences:
        print(f"include direction: {count(len(offences), 'offence')} in {count(len(sources), 'file')}"
              f" ({count(kinds['include'], 'include')}, {count(kinds['lookup'], 'lookup')} by class,"
              f" {count(kinds['layer'], 'file')} without a layer)")
        return 1
    print(f"include direction: no offences in {count(len(sources), 'file')}")
    return 0


def count(n, noun):
    return f"{n} {noun}{'' if n == 1 else 's'}"


if __name__ == "__main__":
    sys.exit(main())
