#!/usr/bin/env python3
"""Heap allocations and system calls per frame of a run, by kind of frame.

Runs frame_cost under `strace -f` (every thread, every call), splits the log at the marker
call that frame_cost makes before each frame, and adds the calls of each frame to the kind
frame_cost sorted it into. Calls are counted from the kernel's side, so nothing a library does
behind the game's back is missed; the marker calls themselves are not counted.

    frame_cost.py BUILD/bin/frame_cost [--check] [frame_cost options...]

With --check the exit status is 1 when a steady frame allocated or made a system call.
"""
import re
import subprocess
import sys
import tempfile

MARKER = re.compile(r'^(\d+\s+)?write\(-1, "frame (\d+)"')
CALL = re.compile(r'^(\d+\s+)?(<\.\.\. )?([a-z_0-9]+)(\(| resumed>)')


def main():
    args = sys.argv[1:]
    check = "--check" in args
    args = [a for a in args if a != "--check"]
    if not args:
        sys.exit(__doc__)
    with tempfile.NamedTemporaryFile("r", suffix=".strace") as log:
        run = subprocess.run(["strace", "-f", "-qq", "-o", log.name] + args,
                             capture_output=True, text=True)
        if run.returncode != 0:
            sys.exit("frame_cost failed:\n" + run.stdout + run.stderr)
        per_frame = {}
        frame = None
        for line in log:
            m = MARKER.match(line)
            if m:
                frame = int(m.group(2))
                per_frame[frame] = []
                continue
            c = CALL.match(line)
            if frame is None or not c or c.group(2):  # before the window, or a resumed call
                continue
            per_frame[frame].append(c.group(3))

    print("".join(l + "\n" for l in run.stdout.splitlines()
                  if not l.startswith("steady frame numbers:")), end="")
    steady = set()
    kinds = {}
    for line in run.stdout.splitlines():
        if line.startswith("steady frame numbers:"):
            steady = {int(n) for n in line.split(":", 1)[1].split()}
    frames = [f for f in per_frame if f in range(len(per_frame) - 1)]
    steady_calls = [name for f in frames if f in steady for name in per_frame[f]]
    other_calls = sum(len(per_frame[f]) for f in frames if f not in steady)
    for name in steady_calls:
        kinds[name] = kinds.get(name, 0) + 1
    per = len(steady_calls) / len(steady) if steady else 0.0
    print(f"steady   frames {len(steady):5d}  system calls {len(steady_calls):7d}  "
          f"per frame {per:8.3f}  {dict(sorted(kinds.items()))}")
    print(f"other    frames {len(frames) - len(steady):5d}  system calls {other_calls:7d}")
    every = len(steady_calls) + other_calls
    print(f"all      frames {len(frames):5d}  system calls {every:7d}  "
          f"per frame {every / max(1, len(frames)):8.3f}")
    allocations = re.search(r"^steady .*allocations\s+(\d+)", run.stdout, re.M)
    if check and (steady_calls or not allocations or int(allocations.group(1)) != 0):
        sys.exit(1)


if __name__ == "__main__":
    main()
