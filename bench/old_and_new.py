#!/usr/bin/env python3
"""Runs the benchmarks of an older commit and of this tree in turn, in one
run, and prints each benchmark's medians side by side.

  python3 bench/old_and_new.py --old-commit e1e94ff --new build-release
  python3 bench/old_and_new.py --old /path/to/old/build --new build-release \
      --cpus 8-11 --rounds 5 --repetitions 5 --filter 'Send|Receive'

The old commit is exported (git archive) beside the new build and built
there once; only the benchmark programs are built. --no-build runs what the
two directories hold as they are (copies kept aside while the tree is
rebuilt). Each round runs every benchmark program old then new, or new then
old on the odd rounds, so a change in the machine's load falls on both
alike. A benchmark's figures are its real time per iteration and each
counter of its own (system calls per bit, CPU per second of waiting); each
repetition is one sample. A time is "slower" or "faster", a counter "higher"
or "lower" (which may be better or worse), only where a Mann-Whitney U test
over the samples gives p < 0.05 and the medians differ by more than --noise
(2 %); otherwise "same". Benchmarks that exist on one side only are listed
as such. The status is 1 when a time is slower.
"""

import argparse
import json
import math
import os
import re
import statistics
import subprocess
import sys
import tarfile
import io
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
# What every benchmark reports; anything else is a counter of its own
# (system calls per bit, CPU per second of waiting), compared as it is.
STANDARD_FIELDS = {
    "name", "family_index", "per_family_instance_index", "run_name", "run_type",
    "repetitions", "repetition_index", "threads", "iterations", "real_time", "cpu_time",
    "time_unit", "bytes_per_second", "items_per_second", "label", "error_occurred",
    "error_message", "aggregate_name", "aggregate_unit",
}


def bench_names(source: Path) -> list[str]:
    text = (source / "bench" / "CMakeLists.txt").read_text()
    return re.findall(r"^quillon_bench\((\w+)", text, re.M)


def export_commit(commit: str, where: Path) -> Path:
    """The tree of `commit` under `where`/src, exported once."""
    source = where / "src"
    if not (source / "CMakeLists.txt").exists():
        source.mkdir(parents=True, exist_ok=True)
        archive = subprocess.run(["git", "-C", str(ROOT), "archive", commit],
                                 check=True, capture_output=True).stdout
        with tarfile.open(fileobj=io.BytesIO(archive)) as tar:
            tar.extractall(source, filter="data")
    return source


def build(source: Path, build_dir: Path, targets: list[str], jobs: int) -> None:
    if not (build_dir / "CMakeCache.txt").exists():
        generator = ["-G", "Ninja"] if shutil_which("ninja") else []
        subprocess.run(["cmake", "-S", str(source), "-B", str(build_dir), *generator,
                        "-DCMAKE_BUILD_TYPE=RelWithDebInfo"], check=True,
                       stdout=subprocess.DEVNULL)
    subprocess.run(["cmake", "--build", str(build_dir), "-j", str(jobs), "--target", *targets],
                   check=True, stdout=subprocess.DEVNULL)


def shutil_which(program: str) -> bool:
    return any(os.access(Path(d) / program, os.X_OK)
               for d in os.environ.get("PATH", "").split(os.pathsep))


def run_once(binary: Path, args: argparse.Namespace) -> dict[str, list[float]]:
    """Real time per iteration, in nanoseconds, of each repetition."""
    command = [str(binary), "--benchmark_format=json",
               f"--benchmark_repetitions={args.repetitions}",
               f"--benchmark_min_time={args.min_time}"]
    if args.filter:
        command.append(f"--benchmark_filter={args.filter}")
    if args.cpus:
        command = ["taskset", "-c", args.cpus, *command]
    out = subprocess.run(command, check=True, capture_output=True, text=True).stdout
    scale = {"ns": 1.0, "us": 1e3, "ms": 1e6, "s": 1e9}
    samples: dict[str, list[float]] = {}
    for entry in json.loads(out)["benchmarks"]:
        if entry.get("run_type") != "iteration" or entry.get("error_occurred"):
            continue
        time = entry["real_time"] * scale[entry.get("time_unit", "ns")]
        samples.setdefault(entry["run_name"], []).append(time)
        for key, value in entry.items():
            if key not in STANDARD_FIELDS and isinstance(value, (int, float)):
                samples.setdefault(f"{entry['run_name']} [{key}]", []).append(float(value))
    return samples


def u_test(old: list[float], new: list[float]) -> float:
    """Two-sided p of the Mann-Whitney U test, normal approximation with
    the tie correction; 1.0 when there are too few samples to tell."""
    n1, n2 = len(old), len(new)
    if n1 < 3 or n2 < 3:
        return 1.0
    pooled = sorted((v, side) for side, values in ((0, old), (1, new)) for v in values)
    ranks = [0.0] * len(pooled)
    ties = 0.0
    i = 0
    while i < len(pooled):
        j = i
        while j + 1 < len(pooled) and pooled[j + 1][0] == pooled[i][0]:
            j += 1
        for k in range(i, j + 1):
            ranks[k] = (i + j) / 2 + 1
        t = j - i + 1
        ties += t ** 3 - t
        i = j + 1
    r1 = sum(r for r, (_, side) in zip(ranks, pooled) if side == 0)
    u = r1 - n1 * (n1 + 1) / 2
    n = n1 + n2
    variance = n1 * n2 / 12 * ((n + 1) - ties / (n * (n - 1)))
    if variance <= 0:
        return 1.0
    z = (abs(u - n1 * n2 / 2) - 0.5) / math.sqrt(variance)
    return math.erfc(max(z, 0.0) / math.sqrt(2))


def format_time(ns: float) -> str:
    for unit, scale in (("s", 1e9), ("ms", 1e6), ("us", 1e3)):
        if ns >= scale:
            return f"{ns / scale:.3g} {unit}"
    return f"{ns:.3g} ns"


def format_count(value: float) -> str:
    return f"{value:.4g}"


def verdict(old: list[float], new: list[float], noise: float) -> tuple[float, float, str]:
    before, after = statistics.median(old), statistics.median(new)
    change = after / before - 1 if before else (0.0 if after == before else math.inf)
    p = u_test(old, new)
    if p < 0.05 and abs(change) > noise:
        return change, p, "slower" if change > 0 else "faster"
    return change, p, "same"


def report(old: dict[str, list[float]], new: dict[str, list[float]], noise: float) -> int:
    width = max([len(n) for n in {**old, **new}] + [9])
    print(f"{'benchmark':<{width}}  {'old median':>11}  {'new median':>11}  "
          f"{'change':>7}  {'p':>6}  verdict")
    slower = 0
    for name in sorted(set(old) | set(new)):
        if name not in new or name not in old:
            side = "old only" if name in old else "new only"
            print(f"{name:<{width}}  {side}")
            continue
        change, p, said = verdict(old[name], new[name], noise)
        counter = name.endswith("]")
        if counter:
            said = {"slower": "higher", "faster": "lower"}.get(said, said)
        else:
            slower += said == "slower"
        shown = format_count if counter else format_time
        print(f"{name:<{width}}  {shown(statistics.median(old[name])):>11}  "
              f"{shown(statistics.median(new[name])):>11}  {change:>+7.1%}  {p:>6.3f}  {said}")
    return slower


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    which = parser.add_mutually_exclusive_group(required=True)
    which.add_argument("--old", type=Path, help="a build directory of the old commit")
    which.add_argument("--old-commit", help="a commit to export and build beside --new")
    parser.add_argument("--new", type=Path, default=ROOT / "build-release")
    parser.add_argument("--benchmarks", nargs="*", help="programs to run (default: all on both sides)")
    parser.add_argument("--filter", help="--benchmark_filter for every program")
    parser.add_argument("--rounds", type=int, default=3)
    parser.add_argument("--repetitions", type=int, default=5)
    parser.add_argument("--min-time", default="0.2", help="--benchmark_min_time, seconds")
    parser.add_argument("--cpus", help="taskset's core list, e.g. 8-11")
    parser.add_argument("--noise", type=float, default=0.02)
    parser.add_argument("--jobs", type=int, default=4)
    parser.add_argument("--no-build", action="store_true",
                        help="run the programs the two directories hold as they are")
    args = parser.parse_args()

    new_build = args.new.resolve()
    if args.old_commit:
        where = new_build / f"old-{args.old_commit}"
        old_source, old_build = export_commit(args.old_commit, where), where / "build"
    else:
        old_source, old_build = None, args.old.resolve()
    names = args.benchmarks or [n for n in bench_names(ROOT) if
                                old_source is None or n in bench_names(old_source)]
    if not args.no_build:
        build(ROOT, new_build, names, args.jobs)
        if old_source is not None:
            build(old_source, old_build, names, args.jobs)

    old: dict[str, list[float]] = {}
    new: dict[str, list[float]] = {}
    for round_number in range(args.rounds):
        for name in names:
            sides = [(old_build, old), (new_build, new)]
            for build_dir, into in sides if round_number % 2 == 0 else reversed(sides):
                binary = build_dir / "bench" / name
                if not binary.exists():
                    continue
                for bench, times in run_once(binary, args).items():
                    into.setdefault(f"{name}/{bench}", []).extend(times)
        print(f"round {round_number + 1} of {args.rounds} done", file=sys.stderr)
    return 1 if report(old, new, args.noise) else 0


if __name__ == "__main__":
    sys.exit(main())
