#!/usr/bin/env python3
"""Frames of the launcher's first seconds, one every 20 ms, to look at one after another.

Starts a private Xvfb whose screen lies in a file (-fbdir), the demo operator on loopback and
vorlane-launcher, copies the screen file every 20 ms for two seconds from the launcher's start,
and writes the frames as PNG files named after their time since the start. The script puts
itself into a private network namespace, so the operator's port never clashes.

    bench/first_frames.py                     # frames in /tmp/vorlane-first-frames
    bench/first_frames.py --out DIR --seconds 3 --every 10
    bench/first_frames.py --compositor        # with picom compositing the screen
"""

import argparse
import os
import shutil
import subprocess
import tempfile
import time

from private_session import in_private_namespace, start_xvfb

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def wait_for_port(port, timeout):
    import socket
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        with socket.socket() as probe:
            if probe.connect_ex(("127.0.0.1", port)) == 0:
                return
        time.sleep(0.02)
    raise SystemExit("first_frames: the demo operator did not come up")


def wait_for_compositor(display, timeout=10):
    """Until the screen has a compositing manager: an owner of the _NET_WM_CM_S0 selection."""
    import ctypes
    xlib = ctypes.CDLL("libX11.so.6")
    xlib.XOpenDisplay.restype = ctypes.c_void_p
    xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
    xlib.XInternAtom.restype = ctypes.c_ulong
    xlib.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    xlib.XGetSelectionOwner.restype = ctypes.c_ulong
    xlib.XGetSelectionOwner.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
    xlib.XCloseDisplay.argtypes = [ctypes.c_void_p]
    connection = xlib.XOpenDisplay(display.encode())
    if not connection:
        raise SystemExit("first_frames: cannot open the display")
    try:
        selection = xlib.XInternAtom(connection, b"_NET_WM_CM_S0", 0)
        deadline = time.monotonic() + timeout
        while xlib.XGetSelectionOwner(connection, selection) == 0:
            if time.monotonic() > deadline:
                raise SystemExit("first_frames: picom did not come up")
            time.sleep(0.05)
    finally:
        xlib.XCloseDisplay(connection)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--build", default=os.path.join(ROOT, "build"), help="build folder")
    parser.add_argument("--out", default="/tmp/vorlane-first-frames", help="where frames go")
    parser.add_argument("--seconds", type=float, default=2.0)
    parser.add_argument("--every", type=float, default=20, help="milliseconds between frames")
    parser.add_argument("--compositor", action="store_true",
                        help="run picom on the display (windows then have no shape)")
    options = parser.parse_args()
    in_private_namespace()

    work = tempfile.mkdtemp(prefix="vorlane-frames-")
    shutil.rmtree(options.out, ignore_errors=True)
    os.makedirs(options.out)
    home = os.path.join(work, "home")
    environment = dict(os.environ, HOME=home, XDG_CONFIG_HOME=home + "/.config",
                       XDG_DATA_HOME=home + "/.local/share", XDG_CACHE_HOME=home + "/.cache",
                       NO_AT_BRIDGE="1")
    started = []
    try:
        xvfb, display = start_xvfb(["-fbdir", work], stderr=subprocess.DEVNULL)
        started.append(xvfb)
        environment["DISPLAY"] = display
        if options.compositor:
            # Xvfb has no OpenGL: the X Render backend, no shadows, no fading.
            configuration = os.path.join(work, "picom.conf")
            with open(configuration, "w") as settings:
                settings.write('backend = "xrender";\nvsync = false;\n')
            started.append(subprocess.Popen(["picom", "--config", configuration],
                                            env=environment, stdout=subprocess.DEVNULL,
                                            stderr=subprocess.DEVNULL))
            wait_for_compositor(display)
        started.append(subprocess.Popen(
            [os.path.join(options.build, "operator", "vorlane-operator"), "--port", "18080"],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
        wait_for_port(18080, 10)
        screen = os.path.join(work, "Xvfb_screen0")
        frames = []
        began = time.monotonic()
        started.append(subprocess.Popen([os.path.join(options.build, "app", "vorlane-launcher")],
                                        env=environment, stdout=subprocess.DEVNULL,
                                        stderr=subprocess.DEVNULL))
        count = int(options.seconds * 1000 / options.every)
        for number in range(count + 1):
            due = began + number * options.every / 1000
            time.sleep(max(0.0, due - time.monotonic()))
            with open(screen, "rb") as source:
                frames.append((time.monotonic() - began, source.read()))
    finally:
        for process in reversed(started):
            process.terminate()
            process.wait()
    for taken, data in frames:
        name = os.path.join(options.out, f"frame-{taken * 1000:05.0f}ms")
        with open(name + ".xwd", "wb") as raw:
            raw.write(data)
        subprocess.run(["convert", f"xwd:{name}.xwd", f"png24:{name}.png"], check=True)
        os.remove(name + ".xwd")
    shutil.rmtree(work, ignore_errors=True)
    print(f"first_frames: {len(frames)} frames in {options.out}")


if __name__ == "__main__":
    main()
