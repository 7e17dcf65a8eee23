#!/usr/bin/env python3
"""Starts the client again and again with a stored login under a real X server and fails if any start
hangs.

  bench/startup/start-loop.py [BUILD_DIR]   (default build-release; run it under bench/run-start-loop.sh,
                                             which gives it a private D-Bus session with an unlocked keyring)

Each start runs the client on its own Xvfb display against the local server with the demo account's
credentials stored (the guide seen, the password in the keyring). A start counts as done when the
client has logged in (the server logs the login) and listens on its push socket (the last thing it
sets up after its first frame); it is then sent SIGTERM and must exit with 0. Not getting there within
START_SECONDS, or not exiting within STOP_SECONDS, is a hang: the threads' backtraces go to
HANG_DIR (default the current folder) and the client is killed.

STARTS (default 200), START_SECONDS (default 30), STOP_SECONDS (default 15), BENCH_DISPLAY (default :51),
BENCH_PORT (default a free port), BENCH_PUSH_SOCKET (default autowatch-start-loop-<pid>).
"""
import os, select, signal, socket, statistics, subprocess, sys, tempfile, threading, time

build = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build-release")
client = os.path.join(build, "src", "autowatch")
seed = os.path.join(build, "bench", "seed-login")
server_bin = os.path.join(build, "tools", "autowatch-server")
STARTS = int(os.environ.get("STARTS", "200"))
START_SECONDS = float(os.environ.get("START_SECONDS", "30"))
STOP_SECONDS = float(os.environ.get("STOP_SECONDS", "15"))
DISPLAY = os.environ.get("BENCH_DISPLAY", ":51")
PUSH_SOCKET = os.environ.get("BENCH_PUSH_SOCKET", f"autowatch-start-loop-{os.getpid()}")
HANG_DIR = os.environ.get("HANG_DIR", os.getcwd())
POLL = 0.02


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def start_xvfb(log):
    """Xvfb writes its display number to the pipe once it accepts clients. It must never find the pipe
    closed (a write there ends it), so the read end stays open while it runs; without a reset between
    clients it writes only once."""
    ready, announce = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", DISPLAY, "-screen", "0", "800x900x24", "-nolisten", "tcp", "-noreset",
                             "-displayfd", str(announce)], pass_fds=(announce,),
                            stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=log)
    os.close(announce)
    readable, _, _ = select.select([ready], [], [], 30)
    number = os.read(ready, 16).strip() if readable else b""
    if not number:
        xvfb.kill()
        sys.exit(f"Xvfb did not start on {DISPLAY}: {last_lines(log)}")
    return xvfb


class Server:
    """The local tracking server; counts the logins it answers."""

    def __init__(self):
        self.port = int(os.environ.get("BENCH_PORT") or free_port())
        self.process = subprocess.Popen([server_bin, "--port", str(self.port)], stdout=subprocess.PIPE,
                                        stderr=subprocess.DEVNULL)
        self.logins = 0
        self.changed = threading.Condition()
        for line in self.process.stdout:
            if b"listening" in line:
                break
        else:
            sys.exit("the local server did not start")
        threading.Thread(target=self.follow, daemon=True).start()

    def follow(self):
        for line in self.process.stdout:
            if b" login " in line:
                with self.changed:
                    self.logins += 1
                    self.changed.notify_all()

    def url(self):
        return f"http://127.0.0.1:{self.port}/api"

    def stop(self):
        self.process.terminate()
        self.process.wait()


def wait_for(condition, seconds, process):
    """True once condition holds; False at the bound or when the process ended first."""
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        if condition():
            return True
        if process.poll() is not None:
            return condition()
        time.sleep(POLL)
    return False


def record_hang(process, number, what):
    path = os.path.join(HANG_DIR, f"start-loop-hang-{number}.txt")
    with open(path, "w") as out:
        out.write(f"start {number}: {what}\n")
        out.flush()
        subprocess.run(["gdb", "-p", str(process.pid), "-batch", "-ex", "thread apply all bt"],
                       stdout=out, stderr=subprocess.STDOUT, timeout=120)
    process.kill()
    process.wait()
    return path


def last_lines(log, count=12):
    log.seek(0)
    return b" | ".join(log.read().splitlines()[-count:]).decode(errors="replace")


def one_start(number, server, env, socket_path, log):
    """Seconds to the logged-in, listening client, or the reason it failed."""
    if os.path.exists(socket_path):
        os.remove(socket_path)
    logins = server.logins
    log.seek(0)
    log.truncate()
    began = time.monotonic()
    process = subprocess.Popen([client, "--server", server.url(), "--push-socket", PUSH_SOCKET], env=env,
                               stdout=subprocess.DEVNULL, stderr=log)
    started = wait_for(lambda: server.logins > logins and os.path.exists(socket_path), START_SECONDS, process)
    elapsed = time.monotonic() - began
    if process.poll() is not None:
        return None, f"exited with {process.returncode} before it was up: {last_lines(log)}"
    if not started:
        return None, "hang at start, see " + record_hang(process, number, "not up after %.0f s" % START_SECONDS)
    process.send_signal(signal.SIGTERM)
    try:
        code = process.wait(STOP_SECONDS)
    except subprocess.TimeoutExpired:
        return None, "hang at SIGTERM, see " + record_hang(process, number, "no exit %.0f s after SIGTERM" % STOP_SECONDS)
    if code != 0:
        return None, f"exited with {code} after SIGTERM"
    return elapsed, None


def main():
    # A plain kill still ends the server and Xvfb (the finally below).
    signal.signal(signal.SIGTERM, lambda *_: sys.exit("ended by SIGTERM"))
    for path in (client, seed, server_bin):
        if not os.path.exists(path):
            sys.exit(f"missing {path}: build with BUILD_TYPE=Release BUILD_DIR={build} bash scripts/build.sh")
    xvfb_log = tempfile.TemporaryFile()
    xvfb = start_xvfb(xvfb_log)
    server = None
    times, failures = [], []
    try:
        server = Server()
        home = tempfile.mkdtemp()
        subprocess.run([seed], env=dict(os.environ, QT_QPA_PLATFORM="offscreen", XDG_DATA_HOME=home), check=True,
                       stderr=subprocess.DEVNULL)
        env = dict(os.environ, QT_QPA_PLATFORM="xcb", DISPLAY=DISPLAY, XDG_DATA_HOME=home)
        socket_path = os.path.join(tempfile.gettempdir(), PUSH_SOCKET)
        log = tempfile.TemporaryFile()
        for number in range(1, STARTS + 1):
            if xvfb.poll() is not None:
                sys.exit(f"Xvfb ended with {xvfb.returncode}: {last_lines(xvfb_log)}")
            elapsed, failure = one_start(number, server, env, socket_path, log)
            if failure:
                failures.append(failure)
                print(f"start {number}: {failure}", flush=True)
            else:
                times.append(elapsed)
            if number % 25 == 0:
                print(f"{number} starts, {len(failures)} failed", flush=True)
    finally:
        if server:
            server.stop()
        xvfb.terminate()
        xvfb.wait()
    if times:
        print("start to logged in and listening: median %.2f s, max %.2f s" % (statistics.median(times), max(times)))
    print(f"start-loop: {len(times)} passed, {len(failures)} failed")
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
