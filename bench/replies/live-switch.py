#!/usr/bin/env python3
"""Tapping "Switch" on the running client when its vehicle list carries a text as long as a reply
under the byte limit can: the longest stretch the main thread stays away from the event loop until
the list is drawn, and the client's peak memory against its own idle peak (the demo list), in the
same run.

  bench/replies/live-switch.py [BUILD_DIR]   (default build-release)

The client is bench/replies/SwitchProbe.cpp, the application itself started in a process of its own
with its secrets in memory; the proxy of live-reply-cost.py in front of the local server answers
"getCarList" with the shape and passes everything else through.
"""
import importlib.machinery, os, subprocess, sys, types

here = os.path.dirname(os.path.abspath(__file__))
# The file name has a dash, so the proxy's module is loaded from its path.
loader = importlib.machinery.SourceFileLoader("live_reply_cost", os.path.join(here, "live-reply-cost.py"))
live = types.ModuleType(loader.name)
loader.exec_module(live)

probe = os.path.join(live.build, "bench", "switch-probe")
CAR = (b'{"imei":"868120145233604","deviceName":"Car","plateNum":"A00001","status":"1","carModels":"101",'
       b'"vehicleIcon":"car","expirationStr":"true"}')


def one_car_with(member):
    """The demo car alone, its member one text that fills the reply to the byte limit."""
    head, tail = b'{"code":0,"data":[', b"]}"
    written = {b"plateNum": b'"A00001"', b"deviceName": b'"Car"'}[member]
    room = live.LIMIT - len(head) - len(tail) - len(CAR) + len(written) - 2
    return head + CAR.replace(written, b'"' + b"Z" * room + b'"') + tail


SHAPES = [
    ("demo list (idle)", None),
    ("one vehicle, its plate one 16 MB text", lambda: one_car_with(b"plateNum")),
    ("one vehicle, its name one 16 MB text", lambda: one_car_with(b"deviceName")),
    ("10,000 vehicles with 1.6 KB plates, 16 MB",
     lambda: live.list_of(CAR.replace(b'"A00001"', b'"' + b"P" * (live.LIMIT // 10000 - len(CAR) - 4) + b'"'), 10000)),
]


def main():
    for path in (probe, live.server_bin):
        if not os.path.exists(path):
            sys.exit(f"missing {path}")
    url, stop = live.serve(live.Proxy)
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    print("| vehicle list reply | longest main-thread stretch, tap to drawn | against the demo list | tap to drawn "
          "| client peak | above the idle peak |")
    print("|---|---|---|---|---|---|")
    idle = floor = None
    try:
        for name, make in SHAPES:
            live.Proxy.body = make() if make else None
            run = subprocess.run([probe, url], env=env, capture_output=True, text=True, timeout=1800)
            words = run.stdout.split()
            if run.returncode != 0 or len(words) < 6:
                print(f"| {name} | failed ({run.returncode}) {run.stdout.strip()} | | | | |", flush=True)
                continue
            stretch, waited, peak = float(words[-6]), float(words[-4]), float(words[-2])
            idle = peak if idle is None else idle
            floor = stretch if floor is None else floor
            note = " (never shown)" if run.stdout.startswith("never") else ""
            print(f"| {name} | {stretch:.0f} ms{note} | {stretch / max(floor, 1e-3):.1f}x | {waited:.0f} ms "
                  f"| {peak:.1f} MiB | {peak - idle:+.1f} MiB |", flush=True)
    finally:
        stop()


if __name__ == "__main__":
    main()
