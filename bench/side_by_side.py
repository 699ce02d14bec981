#!/usr/bin/env python3
"""The launcher side by side with the floors it is built on.

Runs a bare GTK3 window, a bare WebKitGTK window and vorlane-launcher in turn, alternating,
on a private Xvfb against a login page served on loopback, and prints one table and the
ratios of the launcher to its floors, run by run. The script puts itself into a private
network namespace, so the page's port never clashes with anything else on the machine.

    bench/side_by_side.py            # full run: warm-up, five rounds, 30 s idle in the game
    bench/side_by_side.py --quick    # smoke run: warm-up, two rounds, 5 s idle
    bench/side_by_side.py --deferred-engine   # also what opening the engine later could reach
"""

import argparse
import http.server
import os
import signal
import statistics
import subprocess
import sys
import tempfile
import threading
import time
import urllib.parse

from private_session import in_private_namespace, start_xvfb

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
PORT = 18080
ORIGIN = f"http://127.0.0.1:{PORT}"
LOGIN_PATH = "/mini/kedo/login.html"
GAME_PATH = "/mini/kedo/game.html?gkey=kedo&skey=bench"
CHAT_PATH = "/bench/chat.html"
# Where the launcher's web view lies in its window in the login layout.
WEB_VIEW_OFFSET = (194, 118)

# The login page focuses its field and beacons from its onload and on each input; typing "g"
# leads on to a game page, the way a login does.
LOGIN_PAGE = """<!DOCTYPE html><html><head><meta charset="utf-8"><style>
html,body{margin:0;background:#1E90C8;font:16px sans-serif}
input{position:absolute;left:60px;top:60px;width:240px;height:32px}
</style></head><body><input id="name" autofocus><script>
function beacon(event, value) {
  fetch('/beacon?' + new URLSearchParams({event: event, value: value || ''}), {cache: 'no-store'});
}
var field = document.getElementById('name');
field.addEventListener('input', function () {
  beacon('input', field.value);
  if (field.value.indexOf('g') >= 0) location.href = '%s';
});
window.addEventListener('load', function () { field.focus(); beacon('load'); });
</script></body></html>""" % GAME_PATH

GAME_PAGE = """<!DOCTYPE html><html><head><meta charset="utf-8"></head>
<body style="margin:0;background:#203040;color:#fff"><p>game</p></body></html>"""

PLATFORM_REPLY = ('{"errno":"0","data":{"gsurl":"%s%s","user_name":"bench","server_name":"S1"}}'
                  % (ORIGIN, CHAT_PATH))

CHAT_PAGE = """<!DOCTYPE html><html><head><meta charset="utf-8"></head><body><p>chat</p><script>
window.addEventListener('load', function () {
  fetch('/beacon?event=chat', {cache: 'no-store'});
});
</script></body></html>"""


class Timeline:
    """Events with their CLOCK_MONOTONIC time, waited for by kind."""

    def __init__(self):
        self._events = []
        self._changed = threading.Condition()

    def add(self, kind, when, detail=None):
        with self._changed:
            self._events.append((kind, when, detail))
            self._changed.notify_all()

    def wait(self, kind, after, timeout, accept=lambda detail: True):
        deadline = time.monotonic() + timeout
        with self._changed:
            while True:
                for event_kind, when, detail in self._events:
                    if event_kind == kind and when >= after and accept(detail):
                        return when, detail
                left = deadline - time.monotonic()
                if left <= 0:
                    return None, None
                self._changed.wait(left)

    def all(self, kind, after):
        with self._changed:
            return [(w, d) for k, w, d in self._events if k == kind and w >= after]


class PageServer:
    """The login site on loopback; beacons go into the timeline as they arrive."""

    def __init__(self, timeline):
        pages = {
            LOGIN_PATH: ("text/html", LOGIN_PAGE),
            GAME_PATH.split("?")[0]: ("text/html", GAME_PAGE),
            "/client.html": ("text/plain", PLATFORM_REPLY),
            CHAT_PATH: ("text/html", CHAT_PAGE),
        }

        class Handler(http.server.BaseHTTPRequestHandler):
            protocol_version = "HTTP/1.1"

            def do_GET(self):
                now = time.monotonic()
                address = urllib.parse.urlsplit(self.path)
                if address.path == "/beacon":
                    fields = urllib.parse.parse_qs(address.query)
                    timeline.add(fields.get("event", [""])[0], now, fields.get("value", [""])[0])
                    self.answer(204, "text/plain", "")
                elif address.path in pages:
                    timeline.add("page", now, address.path)
                    self.answer(200, *pages[address.path])
                else:
                    self.answer(404, "text/plain", "not here")

            def answer(self, status, kind, body):
                data = body.encode()
                self.send_response(status)
                self.send_header("Content-Type", kind + "; charset=utf-8")
                self.send_header("Content-Length", str(len(data)))
                self.send_header("Cache-Control", "no-store")
                self.end_headers()
                try:
                    self.wfile.write(data)
                except (BrokenPipeError, ConnectionResetError):
                    pass  # the program under test was ended while a request was on its way

            def log_message(self, *args):
                pass

        self._server = http.server.ThreadingHTTPServer(("127.0.0.1", PORT), Handler)
        self._server.daemon_threads = True
        self._thread = threading.Thread(target=self._server.serve_forever, daemon=True)
        self._thread.start()

    def close(self):
        self._server.shutdown()
        self._server.server_close()


def descendants(pid):
    """pid and every process below it."""
    children = {}
    for name in os.listdir("/proc"):
        if not name.isdigit():
            continue
        try:
            with open(f"/proc/{name}/stat") as stat:
                fields = stat.read().rsplit(")", 1)[1].split()
        except OSError:
            continue
        children.setdefault(int(fields[1]), []).append(int(name))
    tree, todo = [], [pid]
    while todo:
        current = todo.pop()
        tree.append(current)
        todo.extend(children.get(current, []))
    return tree


def tree_pss_mb(pid):
    total_kb = 0
    for member in descendants(pid):
        try:
            with open(f"/proc/{member}/smaps_rollup") as rollup:
                for line in rollup:
                    if line.startswith("Pss:"):
                        total_kb += int(line.split()[1])
        except OSError:
            pass
    return total_kb / 1024


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


class Bench:
    def __init__(self, build, log_dir):
        self.build = build
        self.log_dir = log_dir
        self.timeline = Timeline()
        self.started = []
        self.env = dict(os.environ, NO_AT_BRIDGE="1", GDK_BACKEND="x11")
        self.env.pop("WAYLAND_DISPLAY", None)

    # -- processes -------------------------------------------------------------------------
    def spawn(self, command, log_name, **options):
        log = open(os.path.join(self.log_dir, log_name), "ab")
        process = subprocess.Popen(command, env=self.env, stdout=options.pop("stdout", log),
                                   stderr=log, start_new_session=True, **options)
        log.close()
        self.started.append(process)
        return process

    def stop(self, process):
        if process.poll() is None:
            tree = descendants(process.pid)
            for pid in tree:
                try:
                    os.kill(pid, signal.SIGTERM)
                except ProcessLookupError:
                    pass
            try:
                process.wait(timeout=5)
            except subprocess.TimeoutExpired:
                pass
            for pid in tree + descendants(process.pid):
                try:
                    os.kill(pid, signal.SIGKILL)
                except ProcessLookupError:
                    pass
        try:
            os.killpg(process.pid, signal.SIGKILL)
        except (ProcessLookupError, PermissionError):
            pass
        process.wait()
        if process in self.started:
            self.started.remove(process)

    def stop_all(self):
        for process in reversed(list(self.started)):
            self.stop(process)

    def start_display(self):
        xvfb, display = start_xvfb(stderr=open(os.path.join(self.log_dir, "xvfb.log"), "ab"),
                                   start_new_session=True)
        self.started.append(xvfb)
        self.env["DISPLAY"] = display

    def start_watch(self):
        watch = self.spawn([os.path.join(self.build, "bench", "bench_x_watch")], "watch.log",
                           stdout=subprocess.PIPE, text=True)
        if watch.stdout.readline().strip() != "ready":
            raise SystemExit("bench: the X watcher did not start")

        def read():
            for line in watch.stdout:
                parts = line.split()
                when = int(parts[1]) / 1e9
                if parts[0] == "map":
                    self.timeline.add("map", when, (int(parts[2], 16), parts[3] == "1"))
                elif parts[0] == "configure":
                    self.timeline.add("configure", when,
                                      (int(parts[2], 16),) + tuple(map(int, parts[3:7])))

        threading.Thread(target=read, daemon=True).start()

    def xdotool(self, *arguments):
        return subprocess.run(["xdotool", *arguments], env=self.env, check=True,
                              stdout=subprocess.PIPE, text=True).stdout

    # -- one start -------------------------------------------------------------------------
    def program(self, kind):
        return {
            "gtk": [os.path.join(self.build, "bench", "bench_floor_gtk")],
            "webkit": [os.path.join(self.build, "bench", "bench_floor_webkit"),
                       ORIGIN + LOGIN_PATH],
            "deferred": [os.path.join(self.build, "bench", "bench_floor_webkit_deferred"),
                         ORIGIN + LOGIN_PATH],
            "launcher": [os.path.join(self.build, "app", "vorlane-launcher")],
        }[kind]

    def start(self, kind):
        self.xdotool("mousemove", "800", "500")
        start = time.monotonic()
        process = self.spawn(self.program(kind), kind + ".log")
        return process, start

    def measure_start(self, kind):
        """Times to the first window, the onload and the first key; PSS after the page."""
        process, start = self.start(kind)
        figures = {}
        try:
            mapped, _ = self.timeline.wait("map", start, 20, lambda d: not d[1])
            figures["map"] = None if mapped is None else (mapped - start) * 1000
            if kind != "gtk":
                loaded, _ = self.timeline.wait("load", start, 30)
                figures["onload"] = None if loaded is None else (loaded - start) * 1000
                if loaded is not None:
                    typed = time.monotonic()
                    self.xdotool("type", "--delay", "0", "k")
                    arrived, _ = self.timeline.wait("input", typed, 3)
                    figures["key"] = None if arrived is None else (arrived - typed) * 1000
            time.sleep(1.0)
            figures["pss"] = tree_pss_mb(process.pid)
        finally:
            self.stop(process)
        return figures

    def launcher_origin(self, process):
        """The top-left corner of the launcher's window, or None without one."""
        windows = self.xdotool("search", "--onlyvisible", "--pid", str(process.pid)).split()
        if not windows:
            return None, None
        geometry = dict(line.split("=") for line in
                        self.xdotool("getwindowgeometry", "--shell", windows[0]).split())
        return int(windows[0]), (int(geometry["X"]), int(geometry["Y"]))

    # -- the game layout -------------------------------------------------------------------
    def measure_game(self, idle_seconds):
        """PSS with the chat page loaded and CPU while idle, or why they could not be had."""
        process, start = self.start("launcher")
        try:
            loaded, _ = self.timeline.wait("load", start, 30)
            if loaded is None:
                return "the login page never loaded"
            # The player clicks into the field first: typing without a click is measured above.
            _, origin = self.launcher_origin(process)
            if origin is None:
                return "no visible launcher window"
            field_x = origin[0] + WEB_VIEW_OFFSET[0] + 100
            field_y = origin[1] + WEB_VIEW_OFFSET[1] + 76
            self.xdotool("mousemove", "--sync", str(field_x), str(field_y), "click", "1")
            typed = time.monotonic()
            self.xdotool("type", "--delay", "0", "g")
            game_path = GAME_PATH.split("?")[0]
            game, _ = self.timeline.wait("page", typed, 10, lambda path: path == game_path)
            if game is None:
                return "the login page never led to the game page"
            chat, _ = self.timeline.wait("chat", game, 20)
            if chat is None:
                return ("the launcher never reached the game layout "
                        "(no chat page 20 s after a game page)")
            time.sleep(2.0)
            pss = tree_pss_mb(process.pid)
            used = cpu_seconds(process.pid)
            began = time.monotonic()
            time.sleep(idle_seconds)
            cpu = (cpu_seconds(process.pid) - used) / (time.monotonic() - began) * 100
            return {"pss": pss, "cpu": cpu, "idle": idle_seconds}
        finally:
            self.stop(process)

    # -- a drag ----------------------------------------------------------------------------
    def measure_drag(self, moves, pace):
        """How the launcher's window follows a pointer dragging it at `pace` moves a second."""
        process, start = self.start("launcher")
        try:
            if self.timeline.wait("load", start, 30)[0] is None:
                return "the login page never loaded"
            window, origin = self.launcher_origin(process)
            if origin is None:
                return "no visible launcher window"
            x, y = origin
            grip_x, grip_y = x + 100, y + 420
            self.xdotool("mousemove", "--sync", str(grip_x), str(grip_y), "mousedown", "1")
            time.sleep(0.3)
            path = []
            for step in range(1, moves + 1):
                path += ["mousemove", str(grip_x + step), str(grip_y + step // 2),
                         "sleep", f"{1 / pace:.5f}"]
            began = time.monotonic()
            self.xdotool(*path)
            sent = time.monotonic()
            final = (x + moves, y + moves // 2)
            followed, _ = self.timeline.wait(
                "configure", began, 10, lambda d: d[0] == window and d[1:3] == final)
            self.xdotool("mouseup", "1")
            frames = len([d for _, d in self.timeline.all("configure", began) if d[0] == window])
            if followed is None:
                return "the window did not follow the pointer to its end within 10 s"
            return {"moves": moves, "frames": frames, "send_rate": moves / (sent - began),
                    "lag": (followed - sent) * 1000}
        finally:
            self.stop(process)


def recomposed_per_move(build):
    """The headless count of pictures recomposed per drag step, from bench_launcher."""
    program = os.path.join(build, "bench", "bench_launcher")
    if not os.access(program, os.X_OK):
        return None
    output = subprocess.run([program, "--benchmark_filter=DragStep",
                             "--benchmark_format=console", "--benchmark_min_time=0.05"],
                            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True).stdout
    for word in output.split():
        if word.startswith("recomposed_per_move="):
            value = word.split("=", 1)[1]
            scale = {"m": 1e-3, "u": 1e-6, "n": 1e-9}.get(value[-1], 1)
            return float(value.rstrip("mun")) * scale
    return None


def median_text(values, unit, digits=0):
    values = [v for v in values if v is not None]
    if not values:
        return "–"
    return (f"{statistics.median(values):.{digits}f} {unit} "
            f"({min(values):.{digits}f}–{max(values):.{digits}f})")


def ratio_text(runs, kind, floor, figure):
    ratios = []
    for run in runs:
        ours, base = run[kind].get(figure), run[floor].get(figure)
        if ours is not None and base:
            ratios.append(ours / base)
    if not ratios:
        return "–"
    return (f"{statistics.median(ratios):.2f} x (runs: "
            + ", ".join(f"{r:.2f}" for r in ratios) + ")")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--quick", action="store_true", help="a short smoke run")
    parser.add_argument("--rounds", type=int, help="measured rounds (default 5, quick 2)")
    parser.add_argument("--build", default=os.path.join(ROOT, "build"), help="build folder")
    parser.add_argument("--no-build", action="store_true", help="use the build folder as it is")
    parser.add_argument("--deferred-engine", action="store_true",
                        help="also run a GTK window that opens WebKitGTK after its first picture")
    options = parser.parse_args()
    rounds = options.rounds or (2 if options.quick else 5)
    idle_seconds = 5 if options.quick else 30

    in_private_namespace()
    if not options.no_build:
        if not os.path.exists(os.path.join(options.build, "CMakeCache.txt")):
            raise SystemExit(f"bench: configure {options.build} first (see README.md)")
        subprocess.run(["cmake", "-S", ROOT, "-B", options.build, "-DVORLANE_BENCHMARKS=ON"],
                       check=True, stdout=subprocess.DEVNULL)
        targets = ["vorlane-launcher", "bench_floor_gtk", "bench_floor_webkit",
                   "bench_floor_webkit_deferred", "bench_x_watch"]
        subprocess.run(["nice", "cmake", "--build", options.build, "-j2", "--target", *targets],
                       check=True, stdout=subprocess.DEVNULL)

    log_dir = tempfile.mkdtemp(prefix="vorlane-bench-")
    bench = Bench(options.build, log_dir)
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(143))
    server = None
    try:
        bench.start_display()
        bench.start_watch()
        server = PageServer(bench.timeline)
        kinds = ["gtk", "webkit"]
        kinds += ["deferred"] if options.deferred_engine else []
        kinds += ["launcher"]
        print(f"bench: warm-up, then {rounds} rounds, alternating (logs in {log_dir})",
              flush=True)
        for kind in kinds:
            bench.measure_start(kind)
        runs = []
        for number in range(rounds):
            turn = number % len(kinds)
            order = kinds[turn:] + kinds[:turn]
            runs.append({kind: bench.measure_start(kind) for kind in order})
            print(f"bench: round {number + 1} of {rounds} done", flush=True)
        game = bench.measure_game(idle_seconds)
        drag = bench.measure_drag(120, 120)
    finally:
        bench.stop_all()
        if server:
            server.close()
    recomposed = recomposed_per_move(options.build)

    names = {"gtk": "bare GTK3 window painted once",
             "webkit": "bare WebKitGTK window loading the same page",
             "deferred": "GTK window opening WebKitGTK after its first picture",
             "launcher": "vorlane-launcher"}
    print()
    print("| | first top-level window mapped | login page `onload` | first key reaches "
          "the field | PSS of the process tree, login |")
    print("|---|---|---|---|---|")
    for kind in kinds:
        column = lambda figure, unit, digits=0: median_text(
            [run[kind].get(figure) for run in runs], unit, digits)
        print(f"| {names[kind]} | {column('map', 'ms')} | {column('onload', 'ms')} | "
              f"{column('key', 'ms')} | {column('pss', 'MB')} |")
    print()
    print("Medians, (min–max) over the rounds. Ratios of the launcher, run by run:")
    print(f"- first window mapped / bare GTK3: {ratio_text(runs, 'launcher', 'gtk', 'map')}")
    print(f"- login onload / bare WebKitGTK: {ratio_text(runs, 'launcher', 'webkit', 'onload')}")
    print(f"- PSS, login / bare WebKitGTK: {ratio_text(runs, 'launcher', 'webkit', 'pss')}")
    if options.deferred_engine:
        print("- WebKitGTK opened after the first picture: first window mapped / bare GTK3: "
              f"{ratio_text(runs, 'deferred', 'gtk', 'map')}; onload / bare WebKitGTK: "
              f"{ratio_text(runs, 'deferred', 'webkit', 'onload')}")
    missing_keys = sum(1 for run in runs if run["launcher"].get("key") is None)
    if missing_keys:
        print(f"- the typed key never reached the launcher's login field in {missing_keys} of "
              f"{rounds} runs (3 s each)")
    webkit_pss = statistics.median(run["webkit"]["pss"] for run in runs)
    if isinstance(game, dict):
        print(f"- game layout with the chat page: PSS {game['pss']:.0f} MB "
              f"({game['pss'] / webkit_pss:.2f} x bare WebKitGTK); launcher CPU idle over "
              f"{game['idle']} s: {game['cpu']:.2f} % of a core")
    else:
        print(f"- game layout: skipped, {game}")
    if recomposed is not None:
        print(f"- drag, headless: {recomposed:.4f} pictures recomposed per move")
    else:
        print("- drag, headless: skipped, bench_launcher is not built (Google Benchmark)")
    if isinstance(drag, dict):
        behind = (f"{drag['lag']:.0f} ms after xdotool sent the last move" if drag["lag"] > 0
                  else "before xdotool had returned from the last move")
        print(f"- drag on screen: {drag['moves']} pointer moves at {drag['send_rate']:.0f}/s; "
              f"the window moved {drag['frames']} times and was in place {behind}")
    else:
        print(f"- drag on screen: skipped, {drag}")


if __name__ == "__main__":
    main()
