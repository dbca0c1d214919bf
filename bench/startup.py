#!/usr/bin/env python3
"""Start-up benchmark: times the real executable from outside, from a fresh data folder.

  landing: process start to the first frame of the interactive landing screen, less the
           loading screen's 1.5 s hold (the figure is the start-up outside that wait);
  race:    the location panel's Next (the race asked for) to the first race frame, with the
           path tests' fixed step of 0.02 s, so frames run as fast as they can.

Run it in a window, e.g. xvfb-run -a -s "-screen 0 1280x720x24" bench/startup.py build/default/overlane
(add --headless to time a run without a window). Each figure is the median of --runs runs.
"""
import argparse
import os
import statistics
import subprocess
import tempfile
import time

HOLD = 1.5  # the loading screen's hold after the landing screen loads, seconds

LANDING = "wait-scene LandingScreen 30\nquit\n"
RACE_SHOWN = "wait-scene Green_Highway 15"  # right after the tap that asks for the race


def race_script():
    """The player's path through the garage into the Green race, as the path tests play it."""
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "app", "endless_path.script")
    with open(path) as f:
        lines = f.read().splitlines()
    shown = lines.index(RACE_SHOWN)
    return "\n".join(lines[:shown + 1] + ["quit", ""]), shown, shown + 1  # the script's lines count from 1


def run(binary, script, extra, made_store=False):
    """Seconds from launch at which each script line was done, by line number. With `made_store`,
    a first short run makes the store, as the path tests do, so the first-launch welcome is past."""
    with tempfile.TemporaryDirectory() as folder:
        if made_store:
            subprocess.run([binary, "--headless", "--data-dir", os.path.join(folder, "data"), "--seconds", "0.5"],
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
        path = os.path.join(folder, "script")
        with open(path, "w") as f:
            f.write(script)
        start = time.monotonic()
        # Line-buffered, so each "script: line N ok" arrives when it is done.
        proc = subprocess.Popen(["stdbuf", "-oL", binary, "--data-dir", os.path.join(folder, "data"),
                                 "--script", path] + extra,
                                stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        done = {}
        for line in proc.stdout:
            words = line.split()
            if len(words) == 4 and words[:2] == ["script:", "line"] and words[3] == "ok":
                done[int(words[2])] = time.monotonic() - start
        if proc.wait() != 0:
            raise SystemExit(f"{binary} ended with {proc.returncode}")
        return done


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("binary")
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--headless", action="store_true")
    args = parser.parse_args()
    extra = ["--headless"] if args.headless else []
    landing = [run(args.binary, LANDING, extra)[1] - HOLD for _ in range(args.runs)]
    script, asked, shown = race_script()
    race = []
    for _ in range(args.runs):
        done = run(args.binary, script, extra + ["--fixed-dt", "0.02"], made_store=True)
        race.append(done[shown] - done[asked])
    print(f"landing: {statistics.median(landing) * 1000:.0f} ms to the interactive landing screen outside the "
          f"{HOLD} s hold (runs: {', '.join(f'{t * 1000:.0f}' for t in landing)})")
    print(f"race:    {statistics.median(race) * 1000:.0f} ms from the race asked for to its first frame "
          f"(runs: {', '.join(f'{t * 1000:.0f}' for t in race)})")


if __name__ == "__main__":
    main()
