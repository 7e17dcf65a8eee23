#!/usr/bin/env python3
"""Start-up and memory of the client against floors measured in the same run.

  bench/coldstart.py [BUILD_DIR]      (default build-release; run it under bench/run-startup.sh)

Cold start: process start to the first flush of the top-level window (Qt's qt.widgets.painting
category logs "Flushing ... of <window>"), for the guide path (fresh data), the splash path
(credentials stored), and a bare window of the same size; 15 interleaved runs, medians.
Start to home: process start to the first status poll the local server receives, against the two
round trips it needs (login, vehicle list; timed from this script, medians) plus the bare window's
start to its first frame.
Peak memory: maximum resident set after 10 s logged in, against the bare window, from
/usr/bin/time -v.
"""
import json, os, re, shutil, signal, socket, statistics, subprocess, sys, tempfile, time, urllib.parse, urllib.request

build = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build-release")
client = os.path.join(build, "src", "autowatch")
floor = os.path.join(build, "bench", "minimal-window")
seed = os.path.join(build, "bench", "seed-login")
server_bin = os.path.join(build, "tools", "autowatch-server")
RUNS = int(os.environ.get("BENCH_RUNS", "15"))
FLUSH = re.compile(rb"Flushing QRegion\(.*\) of ")


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def environment(data_home):
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen", XDG_DATA_HOME=data_home,
               QT_LOGGING_RULES="qt.widgets.painting=true")
    return env


def first_frame_ms(command, env):
    start = time.perf_counter()
    process = subprocess.Popen(command, env=env, stderr=subprocess.PIPE, stdout=subprocess.DEVNULL)
    elapsed = None
    for line in process.stderr:
        if FLUSH.search(line):
            elapsed = (time.perf_counter() - start) * 1000
            break
    process.kill()
    process.wait()
    return elapsed


def seeded_data_home():
    home = tempfile.mkdtemp()
    subprocess.run([seed], env=environment(home), check=True, stderr=subprocess.DEVNULL)
    return home


def start_server():
    port = free_port()
    server = subprocess.Popen([server_bin, "--port", str(port)], stdout=subprocess.PIPE,
                              stderr=subprocess.DEVNULL)
    # The demo world takes a moment to build; the server says when it listens.
    for line in server.stdout:
        if b"listening" in line:
            break
    return server, port


def to_home_ms(server_url, server, env):
    """Process start to the first status poll the server logs."""
    start = time.perf_counter()
    process = subprocess.Popen([client, "--server", server_url], env=env,
                               stderr=subprocess.DEVNULL, stdout=subprocess.DEVNULL)
    elapsed = None
    while elapsed is None:
        line = server.stdout.readline()
        if not line:
            break
        if b"getCarDeviceState" in line or b"getHeartbeat" in line:
            elapsed = (time.perf_counter() - start) * 1000
    process.kill()
    process.wait()
    return elapsed


def post(url, fields):
    with urllib.request.urlopen(url, urllib.parse.urlencode(fields).encode()) as reply:
        return json.loads(reply.read())


def round_trips_ms(server_url):
    """The login and the vehicle list the client waits for before home, as plain requests."""
    start = time.perf_counter()
    user = post(server_url + "/reg", {"method": "login", "ver": "1", "account": "13800138000", "password": "123456"})
    post(server_url, {"method": "getCarList", "ver": "1", "userId": user["data"]["id"]})
    return (time.perf_counter() - start) * 1000


def peak_rss_kib(command, env, seconds=10):
    process = subprocess.Popen(["/usr/bin/time", "-v"] + command, env=env,
                               stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    time.sleep(seconds)
    # /usr/bin/time reports the child's figures when the child ends; end the child, not time.
    subprocess.run(["pkill", "-TERM", "-P", str(process.pid)])
    _, err = process.communicate()
    match = re.search(rb"Maximum resident set size \(kbytes\): (\d+)", err)
    return int(match.group(1)) if match else None


def row(name, client_value, floor_value, unit):
    ratio = client_value / floor_value if client_value and floor_value else float("nan")
    print(f"| {name} | {client_value:.1f} {unit} | {floor_value:.1f} {unit} | {ratio:.2f}x |")


def main():
    for path in (client, floor, seed, server_bin):
        if not os.path.exists(path):
            sys.exit(f"missing {path}: build with BUILD_TYPE=Release BUILD_DIR={build} bash scripts/build.sh")
    guide, splash, bare = [], [], []
    logged_in_home = seeded_data_home()
    for _ in range(RUNS):
        fresh = tempfile.mkdtemp()
        guide.append(first_frame_ms([client], environment(fresh)))
        shutil.rmtree(fresh, ignore_errors=True)
        # A closed port: the splash draws before its login fails.
        splash.append(first_frame_ms([client, "--server", "http://127.0.0.1:9/api"], environment(logged_in_home)))
        bare.append(first_frame_ms([floor], environment(tempfile.gettempdir())))
    print("| measure | client | floor | ratio |")
    print("|---|---|---|---|")
    row("cold start, guide path (median of %d)" % RUNS, statistics.median(guide), statistics.median(bare), "ms")
    row("cold start, splash path (median of %d)" % RUNS, statistics.median(splash), statistics.median(bare), "ms")

    server, port = start_server()
    url = f"http://127.0.0.1:{port}/api"
    homes = [to_home_ms(url, server, environment(logged_in_home)) for _ in range(5)]
    homes = [h for h in homes if h]
    trips = statistics.median(round_trips_ms(url) for _ in range(5))
    if homes:
        row("start to home (median of %d; floor: two round trips %.1f ms + bare first frame)" % (len(homes), trips),
            statistics.median(homes), trips + statistics.median(bare), "ms")
    client_rss = peak_rss_kib([client, "--server", url], environment(logged_in_home))
    floor_rss = peak_rss_kib([floor], environment(tempfile.gettempdir()))
    server.kill()
    if client_rss and floor_rss:
        row("peak memory after 10 s logged in", client_rss / 1024, floor_rss / 1024, "MiB")


if __name__ == "__main__":
    main()
