"""What the bench scripts share: running the script again inside a private network namespace
(so its servers on loopback meet no one else's), and a private Xvfb that picks its own display
number."""
import os
import subprocess
import sys

NAMESPACE_MARK = "VORLANE_BENCH_PRIVATE_NET"


def in_private_namespace():
    """Runs the calling script again inside a private network namespace with loopback up;
    returns at once when already inside."""
    if os.environ.get(NAMESPACE_MARK) == "1":
        return
    os.environ[NAMESPACE_MARK] = "1"
    command = ["unshare", "-n", "bash", "-c", 'ip link set lo up && exec "$@"', "bash",
               sys.executable, os.path.abspath(sys.argv[0])] + sys.argv[1:]
    os.execvp(command[0], command)


def start_xvfb(extra_arguments=(), **options):
    """Starts Xvfb with a 1600 x 1000 screen; returns the process and its display (":N").
    `options` go to Popen (where its errors go, its own session)."""
    read_end, write_end = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0",
                             "1600x1000x24", "-nolisten", "tcp", *extra_arguments],
                            pass_fds=(write_end,), stdout=subprocess.DEVNULL, **options)
    os.close(write_end)
    with os.fdopen(read_end) as number:
        display = number.readline().strip()
    if not display:
        xvfb.kill()
        xvfb.wait()
        raise SystemExit(f"{os.path.basename(sys.argv[0])}: Xvfb did not start")
    return xvfb, ":" + display
