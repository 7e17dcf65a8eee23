#!/usr/bin/env python3
"""The running client's peak memory when its vehicle list reply is one of the costly shapes just under
the byte limit, against the same client's peak with the demo list (its idle peak), in the same run.

  bench/replies/live-reply-cost.py [BUILD_DIR]   (default build-release; run it under
                                                  bench/replies/run-live-reply-cost.sh)

A proxy in front of the local server answers "getCarList" with the shape and passes everything
else through. Each client runs logged in for a few seconds; its peak resident set comes from
/proc/<pid>/status (VmHWM) just before it is ended. The longest stretch its main thread stays away
from the event loop is not seen from here: bench/replies/ReplyCostBench.cpp gives the mapping's
main-thread time.
"""
import http.server, os, socket, socketserver, subprocess, sys, tempfile, threading, time, urllib.parse, urllib.request

build = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build-release")
client = os.path.join(build, "src", "autowatch")
seed = os.path.join(build, "bench", "seed-login")
server_bin = os.path.join(build, "tools", "autowatch-server")
LIMIT = 16 * 1024 * 1024 - 64
SECONDS = float(os.environ.get("BENCH_SECONDS", "6"))


def list_of(item, count=None):
    head, tail = b'{"code":0,"data":[', b"]}"
    count = count or (LIMIT - len(head) - len(tail)) // (len(item) + 1)
    return head + b",".join([item] * count) + tail


VEHICLE = (b'{"chipId":"89860012345678901234","deviceName":"Vehicle","imei":"860000000000001","type":"1",'
           b'"plateNum":"A00001","status":"1","carModels":"101","createTime":"2024-01-01 00:00:00",'
           b'"url":"http://127.0.0.1/brand/1.png","vechleNumber":"","vehicleIcon":"car","expirationStr":"true"}')


def long_text():
    head = b'{"code":0,"msg":"'
    return head + b"x" * (LIMIT - len(head) - 2) + b'"}'


SHAPES = [
    ("demo list (idle)", None),
    ("10,000 full vehicles (the most a list holds)", lambda: list_of(VEHICLE, 10000)),
    ("10,000 vehicles with 1.6 KB names, 16 MB",
     lambda: list_of(VEHICLE.replace(b'"Vehicle"', b'"' + b"v" * (LIMIT // 10000 - len(VEHICLE) - 4) + b'"'), 10000)),
    ("vehicles, 16 MB", lambda: list_of(b'{"imei":"860000000000001","deviceName":"Vehicle 1","plateNum":"A00001",'
                                       b'"createTime":"2024-01-01 00:00:00"}')),
    ("[0,0,...]", lambda: list_of(b"0")),
    ("[[],[],...]", lambda: list_of(b"[]")),
    ("[\"\",\"\",...]", lambda: list_of(b'""')),
    ("one 16 MB text", long_text),
]


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def start_server():
    port = free_port()
    server = subprocess.Popen([server_bin, "--port", str(port)], stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
    for line in server.stdout:
        if b"listening" in line:
            break
    threading.Thread(target=lambda: [None for _ in server.stdout], daemon=True).start()
    return server, port


class Proxy(http.server.BaseHTTPRequestHandler):
    upstream = ""
    body = None

    def log_message(self, *args):
        pass

    def relay(self, data):
        if Proxy.body is not None and self.fields(data).get("method") == ["getCarList"]:
            self.answer(200, [("Content-Type", "application/json")], Proxy.body)
            return
        self.answer(*self.forward(data))

    def fields(self, data):
        """The request's parameters, from its query and its form body."""
        fields = urllib.parse.parse_qs(urllib.parse.urlparse(self.path).query)
        fields.update(urllib.parse.parse_qs((data or b"").decode()))
        return fields

    def forward(self, data):
        """The local server's status, headers and body for the request."""
        request = urllib.request.Request(self.upstream + self.path, data=data, headers=dict(self.headers))
        try:
            with urllib.request.urlopen(request) as reply:
                return reply.status, reply.getheaders(), reply.read()
        except urllib.error.HTTPError as error:
            return error.code, error.headers.items(), error.read()

    def answer(self, status, headers, payload):
        self.send_response(status)
        for name, value in headers:
            if name.lower() not in ("content-length", "transfer-encoding", "connection"):
                self.send_header(name, value)
        self.send_header("Content-Length", str(len(payload)))
        self.send_header("Connection", "close")
        self.end_headers()
        self.wfile.write(payload)

    def do_GET(self):
        self.relay(None)

    def do_POST(self):
        self.relay(self.rfile.read(int(self.headers.get("Content-Length", 0))))


def serve(handler):
    """The local server with handler's proxy in front of it: the proxy's API address and a stop."""
    server, port = start_server()
    handler.upstream = f"http://127.0.0.1:{port}"
    proxy = socketserver.ThreadingTCPServer(("127.0.0.1", 0), handler)
    threading.Thread(target=proxy.serve_forever, daemon=True).start()

    def stop():
        proxy.shutdown()
        server.terminate()
        server.wait()

    return f"http://127.0.0.1:{proxy.server_address[1]}/api", stop


def peak_kib(url, data_home):
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen", XDG_DATA_HOME=data_home)
    process = subprocess.Popen([client, "--server", url], env=env, stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
    time.sleep(SECONDS)
    with open(f"/proc/{process.pid}/status") as status:
        peak = next(int(line.split()[1]) for line in status if line.startswith("VmHWM:"))
    process.terminate()
    process.wait()
    return peak


def main():
    for path in (client, seed, server_bin):
        if not os.path.exists(path):
            sys.exit(f"missing {path}")
    url, stop = serve(Proxy)
    home = tempfile.mkdtemp()
    subprocess.run([seed], env=dict(os.environ, QT_QPA_PLATFORM="offscreen", XDG_DATA_HOME=home), check=True,
                   stderr=subprocess.DEVNULL)
    print("| vehicle list reply | client peak | above the idle peak |")
    print("|---|---|---|")
    idle = None
    for name, make in SHAPES:
        Proxy.body = make() if make else None
        peak = peak_kib(url, home) / 1024
        idle = peak if idle is None else idle
        print(f"| {name} | {peak:.1f} MiB | {peak - idle:+.1f} MiB |", flush=True)
    stop()


if __name__ == "__main__":
    main()
