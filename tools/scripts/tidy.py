#!/usr/bin/env python3
"""Runs clang-tidy (the checks of .clang-tidy) over every file the release build compiles.

    tidy.py [--exact] [--jobs N] [--since REV] [PATTERN...]

The files of one folder are checked a few at a time as one translation unit, which parses the
shared headers once instead of once per file. A group that does not compile as one (two files
with the same name in an unnamed namespace) is halved until its parts do. `--exact` checks every
file on its own, as the compiler sees it; it takes several times longer. PATTERN picks the files
whose path contains it. `--since REV` picks the files that changed since REV (committed or not) and
those that include a header that did, after the dependencies of the last build; a change to
.clang-tidy picks every file. Exits 1 when there is any finding.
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
import tempfile

ROOT = pathlib.Path(__file__).resolve().parents[2]
DATABASE = ROOT / "build" / "release" / "compile_commands.json"
GROUP_SIZE = 12
FINDING = re.compile(r"^(?P<place>[^\s:][^:]*:\d+:\d+): (?:warning|error): (?P<text>.*)$")
ANSI = re.compile(r"\x1b\[[0-9;]*m")


def entries(patterns):
    if not DATABASE.exists():
        subprocess.run(["cmake", "--preset", "release"], cwd=ROOT, check=True, stdout=subprocess.DEVNULL)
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
    """Each object of the last build and the files it was compiled from, as ninja recorded them."""
    build = DATABASE.parent
    listing = subprocess.run(["ninja", "-C", str(build), "-t", "deps"], capture_output=True, text=True).stdout
    files, current = {}, None
    for line in listing.splitlines():
        if line and not line[0].isspace():
            current = str(build / line.split(":")[0])
            files[current] = set()
        elif line.strip() and current:
            files[current].add(os.path.normpath(build / line.strip()))
    return files


def output_of(entry):
    args = entry["arguments"] if "arguments" in entry else shlex.split(entry["command"])
    if "-o" in args:
        return os.path.normpath(pathlib.Path(entry["directory"]) / args[args.index("-o") + 1])
    return None


def touched(entry, changed, included):
    """Whether the entry's source, or a file its object was last compiled from, is in `changed`."""
    if entry["file"] in changed:
        return True
    sources = included.get(output_of(entry))
    # An object the last build did not make may include anything.
    return sources is None or not sources.isdisjoint(changed)


def arguments(entry):
    args = entry["arguments"] if "arguments" in entry else shlex.split(entry["command"])
    # Drop the output and the source; the group's file takes the source's place.
    kept, skip = [], False
    for arg in args:
        if skip:
            skip = False
        elif arg in ("-o", "-c"):
            skip = arg == "-o"
        elif arg != entry["file"]:
            kept.append(arg)
    return kept


def run_tidy(folder, args, files):
    """Checks `files` (compiled with `args`) as one unit; returns (findings, compiled)."""
    if len(files) == 1:
        source = files[0]
    else:
        handle, source = tempfile.mkstemp(suffix=".cpp", dir=folder)
        with os.fdopen(handle, "w") as unit:
            unit.writelines(f'#include "{file}"  // NOLINT(bugprone-suspicious-include)\n' for file in files)
    database = pathlib.Path(tempfile.mkdtemp(dir=folder))
    (database / "compile_commands.json").write_text(
        json.dumps([{"directory": str(ROOT), "file": source, "arguments": args + ["-c", source]}]))
    result = subprocess.run(["clang-tidy", "--quiet", "-p", str(database), source], cwd=ROOT,
                            capture_output=True, text=True)
    findings = set()
    compiled = True
    lines = ANSI.sub("", result.stdout).splitlines()
    for index, line in enumerate(lines):
        match = FINDING.match(line)
        if not match:
            continue
        if "[clang-diagnostic-error]" in line:
            compiled = False
        # The source line and the caret follow each finding.
        findings.add("\n".join([line] + lines[index + 1:index + 3]))
    if result.returncode != 0 and not findings:
        compiled = False
        findings.add(f"{files[0]}: clang-tidy failed: {result.stderr.strip()[:400]}")
    return findings, compiled


def check(folder, args, files):
    """Checks the files as one unit; a unit that does not compile is halved until it does."""
    found, compiled = run_tidy(folder, args, files)
    if compiled or len(files) == 1:
        return found
    half = len(files) // 2
    return check(folder, args, files[:half]) | check(folder, args, files[half:])


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--exact", action="store_true", help="check every file on its own")
    parser.add_argument("--jobs", type=int, default=int(os.environ.get("VARNOK_JOBS", os.cpu_count() or 1)))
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

    # Files with the same flags in the same folder go together.
    batches = {}
    count = 0
    for entry in entries(options.patterns):
        if changed is not None and not touched(entry, changed, included):
            continue
        args = arguments(entry)
        key = (str(pathlib.Path(entry["file"]).parent), tuple(args))
        batches.setdefault(key, []).append(entry["file"])
        count += 1
    print(f"clang-tidy over {count} files with {options.jobs} jobs", flush=True)

    findings = set()
    with tempfile.TemporaryDirectory(prefix="tidy-", dir=ROOT / "build" / "release") as folder:
        with concurrent.futures.ThreadPoolExecutor(options.jobs) as pool:
            work = {}
            for (_, args), files in batches.items():
                files = sorted(files)
                size = 1 if options.exact else GROUP_SIZE
                for i in range(0, len(files), size):
                    group = files[i:i + size]
                    label = os.path.relpath(group[0], ROOT) + (f" and {len(group) - 1} more" if len(group) > 1 else "")
                    work[pool.submit(check, folder, list(args), group)] = label
            for done, future in enumerate(concurrent.futures.as_completed(work), 1):
                found = future.result()
                findings |= found
                print(f"[{done}/{len(work)}] {work[future]}: {len(found)} findings", file=sys.stderr, flush=True)

    # A header's finding appears once for every unit that includes it.
    unique = {}
    for finding in findings:
        first = finding.splitlines()[0].replace(",-warnings-as-errors", "")
        unique.setdefault(first, finding.replace(",-warnings-as-errors", ""))
    for key in sorted(unique):
        print(unique[key].replace(str(ROOT) + "/", ""))
    print(f"clang-tidy: {count} files, {len(unique)} findings")
    return 1 if unique else 0


if __name__ == "__main__":
    sys.exit(main())
