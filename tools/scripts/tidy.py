#!/usr/bin/env python3
"""Runs clang-tidy (the checks of .clang-tidy) over every file the release build compiles.

    tidy.py [--jobs N] [--since REV] [PATTERN...]

Each file is checked on its own, as the compiler sees it, with the flags of
build/release/compile_commands.json, N files at a time (3 by default). When the release build
compiles its sources in batches or with precompiled headers, which clang-tidy cannot read, a
configure of its own without them (build/tidy) gives each file's flags. Every finding is printed
once, with its file:line, as soon as it is found, and the run exits 1 when there is any. PATTERN
picks the files whose path contains it. `--since REV` picks the files that changed since REV
(committed or not) and those that include a header that did, after the dependencies of the last
build; a change to .clang-tidy picks every file.
"""
import argparse
import concurrent.futures
import json
import os
import pathlib
import re
import shlex
import subprocess
import sys
import time

ROOT = pathlib.Path(__file__).resolve().parents[2]
BUILD = ROOT / "build" / "release"
DATABASE = BUILD / "compile_commands.json"
TIDY_BUILD = ROOT / "build" / "tidy"
FINDING = re.compile(r"^(?P<file>[^\s:][^:]*):(?P<line>\d+):\d+: (?:warning|error): (?P<text>.*)$")
ANSI = re.compile(r"\x1b\[[0-9;]*m")


def batched(entry):
    """Whether a compile command is a batch of sources or reads a precompiled header."""
    command = entry.get("command") or " ".join(entry.get("arguments", []))
    return "/Unity/unity_" in entry["file"] or "cmake_pch" in command


def database():
    """The build folder whose compile database lists every source on its own, and its entries."""
    if not DATABASE.exists():
        subprocess.run(["cmake", "--preset", "release"], cwd=ROOT, check=True, stdout=subprocess.DEVNULL)
    listed = json.loads(DATABASE.read_text())
    if not any(batched(entry) for entry in listed):
        return BUILD, listed
    subprocess.run(["cmake", "--preset", "release", "-B", str(TIDY_BUILD), "-DCMAKE_UNITY_BUILD=OFF",
                    "-DCMAKE_DISABLE_PRECOMPILE_HEADERS=ON"], cwd=ROOT, check=True, stdout=subprocess.DEVNULL)
    return TIDY_BUILD, json.loads((TIDY_BUILD / "compile_commands.json").read_text())


def changed_since(revision):
    """The files (absolute paths) that differ between `revision` and the work tree, and the new ones."""
    listed = subprocess.run(["git", "diff", "--name-only", revision, "--"], cwd=ROOT, check=True,
                            capture_output=True, text=True).stdout.split()
    listed += subprocess.run(["git", "ls-files", "--others", "--exclude-standard"], cwd=ROOT, check=True,
                             capture_output=True, text=True).stdout.split()
    return {str(ROOT / name) for name in listed}


def included_files():
    """Each source of the last release build and the files its object was compiled from, as ninja
    recorded them; a source compiled in a batch gets the files of the whole batch."""
    listing = subprocess.run(["ninja", "-C", str(BUILD), "-t", "deps"], capture_output=True, text=True).stdout
    by_object, current = {}, None
    for line in listing.splitlines():
        if line and not line[0].isspace():
            current = os.path.normpath(BUILD / line.split(":")[0])
            by_object[current] = set()
        elif line.strip() and current:
            by_object[current].add(os.path.normpath(BUILD / line.strip()))
    files = {}
    for entry in json.loads(DATABASE.read_text()):
        compiled = by_object.get(output_of(entry))
        if compiled is None:
            continue
        sources = [entry["file"]]
        if "/Unity/unity_" in entry["file"]:
            sources = re.findall(r'^#include "([^"]+)"', pathlib.Path(entry["file"]).read_text(), re.M)
        for source in sources:
            files.setdefault(os.path.normpath(source), set()).update(compiled)
    return files


def output_of(entry):
    args = entry["arguments"] if "arguments" in entry else shlex.split(entry["command"])
    if "-o" in args:
        return os.path.normpath(pathlib.Path(entry["directory"]) / args[args.index("-o") + 1])
    return None


def touched(entry, changed, included):
    """Whether the entry's source, or a file it was last compiled from, is in `changed`."""
    if entry["file"] in changed:
        return True
    sources = included.get(os.path.normpath(entry["file"]))
    # A source the last build did not compile may include anything.
    return sources is None or not sources.isdisjoint(changed)


def tidy(build, source):
    """The findings of clang-tidy on one file: each its first line (file:line:column: text [check])
    with the source line and the caret that follow it."""
    result = subprocess.run(["clang-tidy", "--quiet", "-p", str(build), source], cwd=ROOT,
                            capture_output=True, text=True)
    lines = ANSI.sub("", result.stdout).splitlines()
    findings = []
    for index, line in enumerate(lines):
        if FINDING.match(line):
            findings.append("\n".join([line.replace(",-warnings-as-errors", "")] + lines[index + 1:index + 3]))
    if result.returncode != 0 and not findings:
        findings.append(f"{source}:1:1: error: clang-tidy failed: {result.stderr.strip()[:400]}")
    return findings


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--jobs", "-j", type=int, default=3, help="files checked at once (3)")
    parser.add_argument("--since", metavar="REV", help="check only what changed since REV")
    parser.add_argument("patterns", nargs="*")
    options = parser.parse_args()

    changed = included = None
    if options.since:
        changed = changed_since(options.since)
        if str(ROOT / ".clang-tidy") in changed:
            changed = None
        else:
            included = included_files()
    build, listed = database()
    sources = sorted({entry["file"] for entry in listed
                      if (not options.patterns or any(p in entry["file"] for p in options.patterns))
                      and (changed is None or touched(entry, changed, included))})
    print(f"clang-tidy over {len(sources)} files with {options.jobs} jobs", flush=True)

    start = time.monotonic()
    # A header's finding appears once for every file that includes it: it is printed the first time.
    unique = set()
    with concurrent.futures.ThreadPoolExecutor(max(1, options.jobs)) as pool:
        work = {pool.submit(tidy, build, source): source for source in sources}
        for done, future in enumerate(concurrent.futures.as_completed(work), 1):
            found = future.result()
            print(f"[{done}/{len(work)}] {os.path.relpath(work[future], ROOT)}: {len(found)} findings",
                  file=sys.stderr, flush=True)
            for finding in found:
                if finding.splitlines()[0] not in unique:
                    unique.add(finding.splitlines()[0])
                    print(finding.replace(str(ROOT) + "/", ""), flush=True)

    minutes, seconds = divmod(int(time.monotonic() - start), 60)
    print(f"clang-tidy: {len(sources)} files, {len(unique)} findings, {minutes}:{seconds:02d}")
    return 1 if unique else 0


if __name__ == "__main__":
    sys.exit(main())
