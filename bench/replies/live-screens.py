#!/usr/bin/env python3
"""Opening, on the running client, the screen that shows one member of one reply when that member
is a text as long as a reply under the byte limit can hold: the longest stretch the main thread
stays away from the event loop until the screen has its reply and is drawn, and the client's peak
memory, each against the same screen with the demo reply (its idle peak) in the same run.

  bench/replies/live-screens.py [BUILD_DIR] [REGEX]   (default build-release; run it under
                                                       bench/replies/run-live-screens.sh)

REGEX picks the cases whose "screen: method member" matches. BENCH_PROBE_WRAP is put before the
probe's command line (for example "perf record -g -o trips.data --" to see where its time goes). The client is
bench/replies/ScreenProbe.cpp, the application itself in a process of its own with its secrets in
memory. A proxy in front of the local server takes the server's own reply to the case's method and
puts the long text in the member (in the first record where the member is in a list), filled up to
the byte limit; every other request passes through.
"""
import importlib.machinery, json, os, re, shlex, subprocess, sys, types

here = os.path.dirname(os.path.abspath(__file__))
# The file name has a dash, so the proxy's module is loaded from its path.
loader = importlib.machinery.SourceFileLoader("live_reply_cost", os.path.join(here, "live-reply-cost.py"))
live = types.ModuleType(loader.name)
loader.exec_module(live)

probe = os.path.join(live.build, "bench", "screen-probe")
push_socket = os.environ.get("BENCH_PUSH_SOCKET", "autowatch-push-bench")
MARK = "\u2603long-member\u2603"

# The trip list's record (each member shown by the trip path's summary or used to ask for its
# track), a track point (the playback's strip), the tracking fix (the tracking strip) and, for home,
# the vehicle list's IMEI (sent by every status poll) and the status poll's own members.
TRIP = ["avgSpeed", "avgFuel", "fuel", "speeding", "rapida", "rapidd", "stopacc", "runTimeSecond", "startTime",
        "endTime", "startAddr", "endAddr", "imei", "startLat", "startLng", "lastLat", "lastLng", "endLng",
        "endFlag", "enabledFlag"]
POINT = ["gpsTime", "gpsSpeed", "direction", "lat", "lng"]
FIX = ["gpsSpeed", "time", "addres", "direction", "lat", "lng", "acc", "status", "plateNum", "imei"]
STATE = ["onlineStatus", "time", "fortifyStatus", "oilEleStatus", "accStatus", "engine"]
CASES = ([("trips", "segmentPage", ("data", "segment", 0, m)) for m in TRIP]
         + [("trips", "segmentPage", ("data", m)) for m in ["avgSpeed", "avgFuel", "distance", "time"]]
         + [("playback", "trackByTime", ("data", 0, m)) for m in POINT]
         + [("tracking", "getLocation", ("data", m)) for m in FIX]
         + [("home", "getCarList", ("data", 0, "imei"))]
         + [("home", "getCarDeviceState", ("data", m)) for m in STATE])
SCREENS = ["home", "trips", "playback", "tracking"]
# Digits for what the client reads as a number, so the text goes as far as a number goes.
NUMBERS = {"avgSpeed", "avgFuel", "fuel", "speeding", "rapida", "rapidd", "stopacc", "runTimeSecond", "distance",
           "time", "gpsSpeed", "direction", "lat", "lng", "startLat", "startLng", "lastLat", "lastLng", "endLng",
           "onlineStatus"}


def with_long_member(reply, path):
    """The reply with the member at path one text filling it to the byte limit; None if it has none."""
    document = json.loads(reply)
    node = document
    for key in path[:-1]:
        try:
            node = node[key]
        except (KeyError, IndexError, TypeError):
            return None
    if not isinstance(node, (dict, list)):
        return None
    if isinstance(node, dict) and path[-1] not in node:
        return None
    node[path[-1]] = MARK
    text = json.dumps(document, ensure_ascii=False, separators=(",", ":")).encode()
    fill = b"9" if path[-1] in NUMBERS else b"Z"
    mark = json.dumps(MARK, ensure_ascii=False).encode()[1:-1]
    return text.replace(mark, fill * (live.LIMIT - len(text) + len(mark)))


class MemberProxy(live.Proxy):
    method = None
    path = None
    replaced = 0

    def relay(self, data):
        status, headers, payload = self.forward(data)
        if MemberProxy.method and self.fields(data).get("method") == [MemberProxy.method] and status == 200:
            changed = with_long_member(payload, MemberProxy.path)
            if changed is not None:
                payload = changed
                MemberProxy.replaced += 1
        self.answer(status, headers, payload)


def run(url, screen):
    env = dict(os.environ)
    env.setdefault("QT_QPA_PLATFORM", "offscreen")
    wrap = shlex.split(os.environ.get("BENCH_PROBE_WRAP", ""))
    done = subprocess.run(wrap + [probe, url, screen, push_socket], env=env, capture_output=True, text=True, timeout=3600)
    words = done.stdout.split()
    if done.returncode != 0 or len(words) < 9:
        return None, f"failed ({done.returncode}) {done.stdout.strip()}"
    return {"stretch": float(words[-9]), "waited": float(words[-7]), "peak": float(words[-5]),
            "chars": int(words[-3]), "screen": words[-1], "never": done.stdout.startswith("never")}, None


def main():
    pick = re.compile(sys.argv[2] if len(sys.argv) > 2 else "")
    for path in (probe, live.server_bin):
        if not os.path.exists(path):
            sys.exit(f"missing {path}")
    url, stop = live.serve(MemberProxy)
    print("| screen | reply member, a 16 MB text | longest main-thread stretch | against the demo reply "
          "| until drawn | client peak | above the idle peak | longest label text | screen drawn |")
    print("|---|---|---|---|---|---|---|---|---|")
    try:
        for screen in SCREENS:
            cases = [case for case in CASES if case[0] == screen
                     and pick.search(f"{screen}: {case[1]} {'.'.join(map(str, case[2]))}")]
            if not cases:
                continue
            MemberProxy.method = None
            floor, error = run(url, screen)
            if floor is None:
                print(f"| {screen} | demo reply | {error} | | | | | | |", flush=True)
                continue
            print(f"| {screen} | demo reply (idle) | {floor['stretch']:.0f} ms | 1.0x | {floor['waited']:.0f} ms "
                  f"| {floor['peak']:.1f} MiB | +0.0 MiB | {floor['chars']} | {floor['screen']} |", flush=True)
            for _, method, path in cases:
                member = f"{method} {'.'.join(map(str, path))}"
                MemberProxy.method, MemberProxy.path, MemberProxy.replaced = method, path, 0
                got, error = run(url, screen)
                if got is None:
                    print(f"| {screen} | {member} | {error} | | | | | | |", flush=True)
                    continue
                note = " (never shown)" if got["never"] else ""
                if not MemberProxy.replaced:
                    note += " (member not in the demo reply)"
                print(f"| {screen} | {member} | {got['stretch']:.0f} ms{note} "
                      f"| {got['stretch'] / max(floor['stretch'], 1e-3):.1f}x | {got['waited']:.0f} ms "
                      f"| {got['peak']:.1f} MiB | {got['peak'] - floor['peak']:+.1f} MiB | {got['chars']} "
                      f"| {got['screen']} |", flush=True)
    finally:
        stop()


if __name__ == "__main__":
    main()
