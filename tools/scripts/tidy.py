#!/usr/bin/env python3
"""Runs clang-tidy (the checks of .clang-tidy) over every file the release build compiles.

    tidy.py [--jobs N] [--since REV] [PATTERN...]

Each file is checked on its own, as the compiler sees it, with the flags of
build/tidy/compile_commands.json (the tidy preset: the release flags, each file compiled on its own
and without the precompiled header, where the release build compiles them in batches), N files at a
time (3 by default). Every finding is printed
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
import subprocess
import sys
import time

ROOT = pathlib.Path(__file__).resolve().parents[2]
BUILD = ROOT / "build" / "release"
TIDY_BUILD = ROOT / "build" / "tidy"
DATABASE = TIDY_BUILD / "compile_commands.json"
FINDING = re.compile(r"^(?P<file>[^\s:][^:]*):(?P<line>\d+):\d+: (?:warning|error): (?P<text>.*)$")
ANSI = re.compile(r"\x1b\[[0-9;]*m")


def entries(patterns):
    # Configuring again is quick and picks up new files and changed flags; nothing is built there.
    subprocess.run(["cmake", "--preset", "tidy"], cwd=ROOT, check=True, stdout=subprocess.DEVNULL)
    for entry in json.loads(DATABASE.read_text()):
        if not patterns or any(p in entry["file"] for p in patterns):
            yield entry


def changed_since(revision):
    """The files (absolute paths) that differ between `revision` and the work tree, and the new ones."""
    listed = subprocess.run(["git", "diff", "--name-only", revision, "--"], cwd=ROOT, check=True,
                            capture_output=True, text=True).stdout.split()
    listed += subprocess.run(["git", "ls-files", "--others", "--exclude-standard"], cwd=ROOT, check=True,
                             capture_output=True, text=True).stdout.split()
    return {str(ROOT / name) for name in listed}


def included_files():
    """Each source file of the last release build and the files its object was compiled from, as ninja
    recorded them. The release build compiles sources in batches: a source then counts every file
    its batch was compiled from, which may pick a few files more than needed, never fewer."""
    listing = subprocess.run(["ninja", "-C", str(BUILD), "-t", "deps"], capture_output=True, text=True).stdout
    objects, current = [], None
    for line in listing.splitlines():
        if line and not line[0].isspace():
            current = set()
            objects.append(current)
        elif line.strip() and current is not None:
            current.add(os.path.normpath(BUILD / line.strip()))
    files = {}
    for inputs in objects:
        for name in inputs:
            if name.endswith(".cpp"):
                files.setdefault(name, set()).update(inputs)
    return files


def touched(entry, changed, included):
    """Whether the entry's source, or a file its object was last compiled from, is in `changed`."""
    if entry["file"] in changed:
        return True
    sources = included.get(os.path.normpath(entry["file"]))
    # A source the last build did not compile may include anything.
    return sources is None or not sources.isdisjoint(changed)


def tidy(source):
    """The findings of clang-tidy on one file: each its first line (file:line:column: text [check])
    with the source line and the caret that follow it."""
    result = subprocess.run(["clang-tidy", "--quiet", "-p", str(TIDY_BUILD), source], cwd=ROOT,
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
    sources = sorted({entry["file"] for entry in entries(options.patterns)
                      if changed is None or touched(entry, changed, included)})
    print(f"clang-tidy over {len(sources)} files with {options.jobs} jobs", flush=True)

    start = time.monotonic()
    # A header's finding appears once for every file that includes it: it is printed the first time.
    unique = set()
    with concurrent.futures.ThreadPoolExecutor(max(1, options.jobs)) as pool:
        work = {pool.submit(tidy, source): source for source in sources}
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
