#!/usr/bin/env python3
"""Fails when a source folder includes a folder above it, or a library where it does not belong.

The order of folders is the one in cmake/Layers.cmake: each may include only those before it.
"""
import pathlib
import re
import sys

ROOT = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ".")
LAYERS_CMAKE = (ROOT / "cmake" / "Layers.cmake").read_text()
LAYERS = re.search(r"set\(VARNOK_LAYERS\s+(.*?)\)", LAYERS_CMAKE, re.S).group(1).split()

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.M)
# Libraries that only the platform folder may touch, and headers too heavy for any header file.
PLATFORM_ONLY = ("SDL", "AL/", "curl/")
HEAVY = ("nlohmann/", "pugixml", "librsvg", "cairo")


def layer_of(path):
    best = None
    for index, layer in enumerate(LAYERS):
        if path == layer or path.startswith(layer + "/"):
            if best is None or len(LAYERS[best]) < len(layer):
                best = index
    return best


def main():
    problems = []
    src = ROOT / "src"
    for file in sorted(src.rglob("*")):
        if file.suffix not in (".h", ".cpp"):
            continue
        relative = file.relative_to(src).as_posix()
        own = layer_of(relative)
        text = file.read_text(errors="ignore")
        for match in INCLUDE.finditer(text):
            kind, target = match.groups()
            line = text.count("\n", 0, match.start()) + 1
            where = f"src/{relative}:{line}"
            if kind == '"':
                other = layer_of(target)
                if other is not None and own is not None and other > own:
                    problems.append(f"{where}: {LAYERS[own]} may not include {target} ({LAYERS[other]} is above it)")
            if target.startswith(PLATFORM_ONLY) and not relative.startswith("engine/platform/"):
                problems.append(f"{where}: only src/engine/platform may include {target}")
            if file.suffix == ".h" and target.startswith(HEAVY):
                problems.append(f"{where}: {target} is too heavy for a header; include it in one .cpp")
    for problem in problems:
        print(problem, file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
