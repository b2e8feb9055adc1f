#!/usr/bin/env python3
"""Usage: startidle.py CLASS COMMAND [ARG...]
       startidle.py --window TITLE COMMAND [ARG...]

Starts the command and prints the milliseconds from its start until it is idle in the tray: its icon (a window
of class CLASS) embedded in trayer's panel, and no thread of it having run for half a second. The time is that
of its last run before the quiet. With --window, the milliseconds until a window of that title is shown. The
command is ended after."""
import os
import signal
import subprocess
import sys
import time

QUIET_NS = 500_000_000
GIVE_UP_NS = 300_000_000_000


def run_time_ns(pid):
    """The processor time of every thread of the process, in nanoseconds; None once it has ended."""
    total = 0
    try:
        tasks = os.listdir(f"/proc/{pid}/task")
    except FileNotFoundError:
        return None
    for tid in tasks:
        try:
            with open(f"/proc/{pid}/task/{tid}/schedstat") as stat:
                total += int(stat.read().split()[0])
        except (FileNotFoundError, ProcessLookupError, IndexError, ValueError):
            pass
    return total


def icon_shown(window_class):
    """Whether trayer's panel holds a window of the class: the tray icon, embedded."""
    tree = subprocess.run(["xwininfo", "-root", "-tree"], capture_output=True, text=True).stdout
    in_panel = False
    for line in tree.splitlines():
        if '"panel": ("panel" "trayer")' in line:
            in_panel = True
        elif in_panel and f'("{window_class}" ' in line:
            return True
    return False


def window_shown(title):
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", f"^{title}$"], capture_output=True)
    return found.returncode == 0 and found.stdout.strip() != b""


def until_window(title, command):
    started = time.monotonic_ns()
    process = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        while not window_shown(title):
            if process.poll() is not None:
                sys.exit(f"{command[0]} ended before it showed {title}")
            if time.monotonic_ns() - started > GIVE_UP_NS:
                sys.exit(f"{command[0]} showed no {title} after {GIVE_UP_NS // 10**9} s")
            time.sleep(0.01)
        shown = time.monotonic_ns()
    finally:
        if process.poll() is None:
            process.send_signal(signal.SIGTERM)
            process.wait()
    print(f"{(shown - started) / 1e6:.1f}")


def main():
    if sys.argv[1] == "--window":
        until_window(sys.argv[2], sys.argv[3:])
        return
    window_class, command = sys.argv[1], sys.argv[2:]
    started = time.monotonic_ns()
    process = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    last = run_time_ns(process.pid)
    last_change = started
    shown = False
    next_look = started
    try:
        while True:
            time.sleep(0.002)
            now = time.monotonic_ns()
            used = run_time_ns(process.pid)
            if used is None or process.poll() is not None:
                sys.exit(f"{command[0]} ended before it was idle")
            if used != last:
                last, last_change = used, now
            if not shown and now >= next_look:
                shown = icon_shown(window_class)
                next_look = now + 50_000_000
            if shown and now - last_change > QUIET_NS:
                break
            if now - started > GIVE_UP_NS:
                sys.exit(f"{command[0]} was not idle in the tray after {GIVE_UP_NS // 10**9} s")
    finally:
        if process.poll() is None:
            process.send_signal(signal.SIGTERM)
            process.wait()
    print(f"{(last_change - started) / 1e6:.1f}")


if __name__ == "__main__":
    main()
