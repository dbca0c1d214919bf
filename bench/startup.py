#!/usr/bin/env python3
"""Start-up benchmark: times the real executable from outside, from a fresh data folder.

  landing: process start to the first frame of the interactive landing screen, less the
           loading screen's 1.5 s hold (the figure is the start-up outside that wait);
  race:    the location panel's Next (the race asked for) to the first race frame.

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
# The whole path's first half: the landing screen, the garage past its first-run tips, the
# Endless card and the location panel, then into the Green race.
RACE = """wait-scene LandingScreen 30
tap Canvas/NextButtonPannelBG/Next_Button
wait-scene Garage 10
wait 2.5
tap GarageOnboarding_Canvas/Skip_Button
wait 0.5
tap Canvas/NextBUttonPanelBG/NextButton
wait 1.5
tap GarageOnboarding_Canvas/OnboardingInstructionForChallengeMode/ChallengeModeTip_Box/OnboardingInstructionForChallengeMode_GotitButton
wait 0.5
tap endless_Button
wait 1.5
tap Canvas/NextBUttonPanelBG/NextButton
wait 1.5
wait-for FX_Canvas/LocationPanel/city_Button 2
tap Canvas/NextBUttonPanelBG/NextButton
wait-scene Green_Highway 15
quit
"""
RACE_ASKED_LINE = RACE.splitlines().index("wait-scene Green_Highway 15")  # the tap before it, 0-based
RACE_SHOWN_LINE = RACE_ASKED_LINE + 1


def run(binary, script, extra):
    """Seconds from launch at which each script line was done, by line number."""
    with tempfile.TemporaryDirectory() as folder:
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
    race = []
    for _ in range(args.runs):
        done = run(args.binary, RACE, extra)
        race.append(done[RACE_SHOWN_LINE] - done[RACE_ASKED_LINE])
    print(f"landing: {statistics.median(landing) * 1000:.0f} ms to the interactive landing screen outside the "
          f"{HOLD} s hold (runs: {', '.join(f'{t * 1000:.0f}' for t in landing)})")
    print(f"race:    {statistics.median(race) * 1000:.0f} ms from the race asked for to its first frame "
          f"(runs: {', '.join(f'{t * 1000:.0f}' for t in race)})")


if __name__ == "__main__":
    main()
