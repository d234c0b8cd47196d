#!/usr/bin/env python3
"""Start-up, picture and memory figures of the game, each paired against a floor in the same run.

    startup_bench.py BUILD_DIR [--runs N] [--seconds S] [--tools DIR] [--check]

- headless start (`--frames 1` on an existing save) against `--version`: wall time, paired runs,
  median of the ratios; system calls of each (strace -c -f);
- window start to the first present against an SDL program that presents one frame (both under
  Xvfb, a display of their own unless DISPLAY is set);
- a windowed autoplay of S seconds against a program that draws 40 quads a frame at 60 Hz: the
  longest gap between two presents, and PNG decodes the main thread ran after the first present;
- resident memory: the title, then each of the four themes (--scene N, autoplay), then a long
  autoplay's rss windows from --stats (flat: the last windows against the ones after a minute);
- the asset pack's size.

Presents and decodes are watched by present_probe.so, preloaded; it and the floor programs are
taken from --tools (BUILD_DIR/bin by default), so an older build can be measured the same way. With --check the exit status is 1
when a figure misses its target.
"""
import argparse
import json
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time


def median(values):
    return statistics.median(values) if values else float("nan")


class Bench:
    def __init__(self, build, runs, seconds, tools):
        self.bin = tools or os.path.join(build, "bin")
        self.game = os.path.join(build, "bin", "rabbitrun")
        self.assets = os.path.join(build, "assets")
        self.probe = os.path.join(self.bin, "present_probe.so")
        self.runs = runs
        self.seconds = seconds
        self.tmp = tempfile.mkdtemp(prefix="rr-startup-")
        self.env = dict(os.environ, XDG_CONFIG_HOME=os.path.join(self.tmp, "config"),
                        XDG_DATA_HOME=os.path.join(self.tmp, "data"))
        self.save = os.path.join(self.tmp, "save")
        self.xvfb = None
        self.figures = []  # (name, game, floor, shown, target text, met)

    def close(self):
        if self.xvfb:
            self.xvfb.terminate()
            self.xvfb.wait()
        shutil.rmtree(self.tmp, ignore_errors=True)

    def gameArgs(self, *extra):
        return [self.game, "--assets", self.assets, "--save-dir", self.save, *extra]

    def wall(self, command, env=None):
        start = time.perf_counter()
        subprocess.run(command, env=env or self.env, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL, check=False)
        return time.perf_counter() - start

    def syscalls(self, command):
        out = os.path.join(self.tmp, "strace.txt")
        subprocess.run(["strace", "-c", "-f", "-o", out] + command, env=self.env,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=False)
        with open(out) as f:
            total = [l for l in f if l.rstrip().endswith("total")]
        return int(total[-1].split()[3]) if total else -1

    def probed(self, command):
        out = os.path.join(self.tmp, "probe.json")
        if os.path.exists(out):
            os.remove(out)
        env = dict(self.env, LD_PRELOAD=self.probe, PRESENT_PROBE_OUT=out)
        launched = time.monotonic_ns()
        subprocess.run(command, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                       check=False)
        with open(out) as f:
            report = json.load(f)
        report["first_present_ms"] = (report["first_present_ns"] - launched) / 1e6
        return report

    def figure(self, name, game, floor, shown, target, met):
        self.figures.append((name, game, floor, shown, target, met))

    def headless(self):
        self.wall(self.gameArgs("--headless", "--frames", "1"))  # makes the save
        start = self.gameArgs("--headless", "--frames", "1")
        version = [self.game, "--version"]
        ratios, games, floors = [], [], []
        for _ in range(self.runs):
            g, f = self.wall(start), self.wall(version)
            games.append(g)
            floors.append(f)
            ratios.append(g / f)
        r = median(ratios)
        self.figure("headless --frames 1 (ms)", median(games) * 1e3, median(floors) * 1e3,
                    f"{r:.2f}x", "<= 1.3x", r <= 1.3)
        calls, floorCalls = self.syscalls(start), self.syscalls(version)
        self.figure("system calls in that start", calls, floorCalls, f"{calls / floorCalls:.2f}x",
                    "<= 1500", calls <= 1500)

    def display(self):
        if os.environ.get("DISPLAY"):
            return
        for number in range(97, 120):
            if not os.path.exists(f"/tmp/.X11-unix/X{number}"):
                break
        self.xvfb = subprocess.Popen(["Xvfb", f":{number}", "-screen", "0", "1280x800x24",
                                      "-nolisten", "tcp"], stdout=subprocess.DEVNULL,
                                     stderr=subprocess.DEVNULL)
        for _ in range(100):
            if os.path.exists(f"/tmp/.X11-unix/X{number}"):
                break
            time.sleep(0.05)
        self.env["DISPLAY"] = f":{number}"

    def window(self):
        self.display()
        start = self.gameArgs("--frames", "1")
        floor = [os.path.join(self.bin, "one_frame")]
        self.probed(start)  # warm
        ratios, games, floors = [], [], []
        for _ in range(self.runs):
            g = self.probed(start)["first_present_ms"]
            f = self.probed(floor)["first_present_ms"]
            games.append(g)
            floors.append(f)
            ratios.append(g / f)
        r = median(ratios)
        self.figure("window start to first present (ms)", median(games), median(floors),
                    f"{r:.2f}x", "<= 1.3x", r <= 1.3)

    def play(self):
        frames = str(self.seconds * 60)
        stats = os.path.join(self.tmp, "long.json")
        game = self.probed(self.gameArgs("--autoplay", "--frames", frames, "--stats", stats))
        floor = self.probed([os.path.join(self.bin, "quad_floor"), str(self.seconds)])
        self.figure(f"worst present in {self.seconds} s of play (ms)", game["worst_gap_ms"],
                    floor["worst_gap_ms"], f"+{game['worst_gap_ms'] - floor['worst_gap_ms']:.1f}",
                    "<= floor + 5", game["worst_gap_ms"] <= floor["worst_gap_ms"] + 5)
        decodes = game["main_decodes_in_frames"]
        self.figure("main-thread decodes after the first present", decodes, 0, str(decodes), "0",
                    decodes == 0)
        with open(stats) as f:
            windows = [w["rss_kb"] for w in json.load(f)["windows"] if w["rss_kb"]]
        return windows

    def rss(self, *extra):
        stats = os.path.join(self.tmp, "rss.json")
        self.wall(self.gameArgs(*extra, "--stats", stats))
        with open(stats) as f:
            return json.load(f)["rss_kb"]["final"] / 1024

    def memory(self, windows):
        title = self.rss("--frames", "120")
        themes = [self.rss("--scene", str(n), "--autoplay", "--frames", str(self.seconds * 60))
                  for n in range(1, 5)]
        worst = max(themes)
        self.figure("resident memory, title -> worst theme (MB)", worst, title,
                    f"+{worst - title:.0f}", "<= title + 40", worst <= title + 40)
        if len(windows) >= 4:
            settled = windows[len(windows) // 4:]
            growth = (settled[-1] - settled[0]) / 1024
            self.figure("resident memory growth over the long play (MB)", settled[-1] / 1024,
                        settled[0] / 1024, f"+{growth:.1f}", "flat (<= 4)", growth <= 4)

    def pack(self):
        size = sum(os.path.getsize(os.path.join(d, f))
                   for d, _, files in os.walk(self.assets) for f in files)
        self.figure("asset pack (MB)", size / 1e6, 15, f"{size / 1e6:.1f}", "<= 15", size <= 15e6)

    def report(self):
        print(f"{'figure':48} {'game':>10} {'floor':>10} {'shown':>8}  target")
        for name, game, floor, shown, target, met in self.figures:
            print(f"{name:48} {game:10.1f} {floor:10.1f} {shown:>8}  {target}"
                  f"{'' if met else '  MISSED'}")
        return all(f[5] for f in self.figures)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("build")
    parser.add_argument("--runs", type=int, default=9)
    parser.add_argument("--seconds", type=int, default=60)
    parser.add_argument("--tools", default=None)
    parser.add_argument("--check", action="store_true")
    parser.add_argument("--only", choices=["headless", "window", "play", "pack"], default=None)
    args = parser.parse_args()
    bench = Bench(args.build, args.runs, args.seconds, args.tools)
    try:
        if args.only in (None, "headless"):
            bench.headless()
        if args.only in (None, "window", "play"):
            bench.window()
        if args.only in (None, "play"):
            bench.memory(bench.play())
        if args.only in (None, "pack"):
            bench.pack()
    finally:
        bench.close()
    met = bench.report()
    if args.check and not met:
        sys.exit(1)


if __name__ == "__main__":
    main()
