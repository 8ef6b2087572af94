#!/usr/bin/env python3
"""Times a job beside its peer, alternating, and reports the ratios per pair.

    pairs.py run RESULTS NAME RUNS PREPARE_A COMMAND_A PREPARE_B COMMAND_B
    pairs.py report RESULTS GOALS

`run` times COMMAND_A and COMMAND_B RUNS times each, as whole processes of
/bin/sh, in pairs: A then B in even pairs, B then A in odd ones, each right
after its PREPARE (not timed). The machine's load (the one-minute average of
/proc/loadavg) is noted before and after. One JSON line per pair set is
appended to RESULTS.

`report` prints, for every line of GOALS ("name<TAB>job<TAB>peer<TAB>goal",
goal "-" for none), the medians of both commands, the median of the per-pair
ratios A/B with its quartiles and its range, the goal, and whether the median
ratio meets it. It exits with 1 when a goal is missed.
"""
import json
import os
import statistics
import subprocess
import sys
import time


def timed(prepare, command):
    subprocess.run(["/bin/sh", "-c", prepare], check=True, stdout=subprocess.DEVNULL)
    start = time.perf_counter()
    done = subprocess.run(["/bin/sh", "-c", command], stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    elapsed = time.perf_counter() - start
    if done.returncode != 0:
        sys.exit(f"failed ({done.returncode}): {command}\n{done.stderr.decode(errors='replace')}")
    return elapsed


def run(results, name, runs, prepare_a, command_a, prepare_b, command_b):
    load_before = os.getloadavg()[0]
    a, b = [], []
    for i in range(int(runs)):
        if i % 2 == 0:
            a.append(timed(prepare_a, command_a))
            b.append(timed(prepare_b, command_b))
        else:
            b.append(timed(prepare_b, command_b))
            a.append(timed(prepare_a, command_a))
    record = {"name": name, "a": a, "b": b, "command_a": command_a, "command_b": command_b,
              "load": [load_before, os.getloadavg()[0]]}
    with open(results, "a", encoding="utf-8") as out:
        out.write(json.dumps(record) + "\n")
    ratios = sorted(x / y for x, y in zip(a, b))
    print(f"  {name}: {statistics.median(a) * 1000:.1f} ms vs {statistics.median(b) * 1000:.1f} ms, "
          f"ratio {statistics.median(ratios):.2f} ({ratios[0]:.2f}-{ratios[-1]:.2f}), "
          f"load {load_before:.1f}-{os.getloadavg()[0]:.1f}", flush=True)


def ms(seconds):
    return f"{seconds * 1000:.1f} ms" if seconds < 0.1 else f"{seconds * 1000:.0f} ms"


def quartiles(values):
    if len(values) < 4:
        return values[0], values[-1]
    q = statistics.quantiles(values, n=4)
    return q[0], q[2]


def report(results, goals):
    sets = {}
    with open(results, encoding="utf-8") as lines:
        for line in lines:
            record = json.loads(line)
            sets[record["name"]] = record
    print("| job | job (median) | peer | peer (median) | ratio: median (quartiles; range) | goal | met | load |")
    print("|---|---|---|---|---|---|---|---|")
    missed = 0
    with open(goals, encoding="utf-8") as rows:
        for row in rows:
            if not row.strip() or row.startswith("#"):
                continue
            name, job, peer, goal = row.rstrip("\n").split("\t")
            if name not in sets:
                continue
            record = sets[name]
            ratios = sorted(x / y for x, y in zip(record["a"], record["b"]))
            median = statistics.median(ratios)
            low, high = quartiles(ratios)
            met = ""
            if goal != "-":
                met = "yes" if median <= float(goal) else "NO"
                missed += met == "NO"
            load = record["load"]
            print(f"| {job} | {ms(statistics.median(record['a']))} | {peer} | {ms(statistics.median(record['b']))} | "
                  f"{median:.2f}× ({low:.2f}–{high:.2f}; {ratios[0]:.2f}–{ratios[-1]:.2f}) | "
                  f"{'' if goal == '-' else '≤ ' + goal + '×'} | {met} | {load[0]:.1f}–{load[1]:.1f} |")
    return 1 if missed else 0


if __name__ == "__main__":
    if len(sys.argv) == 9 and sys.argv[1] == "run":
        run(*sys.argv[2:])
    elif len(sys.argv) == 4 and sys.argv[1] == "report":
        sys.exit(report(sys.argv[2], sys.argv[3]))
    else:
        sys.exit(__doc__)
