#!/usr/bin/env python3
"""Groups the allocation call stacks a benchmark prints with ROADGUN_BENCH_ALLOC_STACKS set, most
frequent first, with function names and source lines (addr2line):

    ROADGUN_BENCH_ALLOC_STACKS=1 taskset -c 2 build/release/bench/roadgun-bench \\
        --benchmark_filter=BM_LevelFrameCombat 2> stacks.txt
    python3 tools/alloc_stacks.py stacks.txt [--depth 8] [--top 20]
"""
import argparse
import collections
import re
import subprocess

FRAME = re.compile(r"^(?P<module>[^(\[]+)\((?P<sym>[^)+]*)\+?(?P<off>0x[0-9a-f]+)?\)\s*\[(?P<addr>0x[0-9a-f]+)\]")


def read_stacks(path, every_run=False):
    stacks, current = [], None
    with open(path, errors="replace") as f:
        for line in f:
            line = line.rstrip("\n")
            if line.startswith("run ") and not every_run:
                # A new run of the loop, in a new world: only the last (longest) one is steady.
                stacks, current = [], None
            elif line == "alloc":
                if current:
                    stacks.append(tuple(current))
                current = []
            elif current is not None:
                m = FRAME.match(line)
                if m:
                    current.append((m["module"], m["sym"], m["off"] or "0x0"))
                else:
                    stacks.append(tuple(current))
                    current = None
    if current:
        stacks.append(tuple(current))
    return stacks


class Symbols:
    """Names a frame: the printed symbol when there is one, else addr2line on the module offset."""

    def __init__(self):
        self.cache = {}

    def name(self, frame):
        if frame in self.cache:
            return self.cache[frame]
        module, sym, off = frame
        if sym:
            out = subprocess.run(["c++filt", sym], capture_output=True, text=True).stdout.strip()
            text = f"{out}+{off}"
        else:
            # The return address points after the call; one byte back lands inside it.
            addr = hex(max(int(off, 16) - 1, 0))
            res = subprocess.run(["addr2line", "-f", "-C", "-i", "-e", module, addr], capture_output=True,
                                 text=True).stdout.splitlines()
            pairs = [f"{res[i]} ({res[i + 1].split('/')[-1]})" for i in range(0, len(res) - 1, 2)]
            text = " <- ".join(pairs) if pairs else f"{module}+{off}"
        self.cache[frame] = text
        return text


def short(name):
    """The innermost function's name without its arguments or template arguments."""
    name = name.split(" <- ")[0]
    out, depth = "", 0
    for c in name:
        if c in "(<":
            depth += 1
        elif c in ")>":
            depth -= 1
        elif depth == 0:
            out += c
    words = out.split()
    return words[0] if words else name


def main():
    p = argparse.ArgumentParser()
    p.add_argument("file")
    p.add_argument("--depth", type=int, default=8, help="frames shown per stack, below operator new")
    p.add_argument("--top", type=int, default=20)
    p.add_argument("--every-run", action="store_true", help="also the shorter runs before the last")
    p.add_argument("--short", action="store_true", help="one line a stack, names without arguments")
    a = p.parse_args()
    stacks = read_stacks(a.file, a.every_run)
    # Drop operator new and the tracer itself; group by the frames that remain.
    keyed = collections.Counter(tuple(s[1:a.depth + 1]) for s in stacks)
    symbols = Symbols()
    print(f"{len(stacks)} allocations, {len(keyed)} distinct stacks")
    for stack, count in keyed.most_common(a.top):
        if a.short:
            print(f"{count:7d}  " + " < ".join(short(symbols.name(f)) for f in stack))
            continue
        print(f"\n{count} x")
        for frame in stack:
            print("    " + symbols.name(frame))


if __name__ == "__main__":
    main()
