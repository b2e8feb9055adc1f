#!/usr/bin/python3
"""Looks at GNOME Shell's screen and clicks on it, as its screenshot tool and a remote desktop's mouse do.

    gnomeshell.py shot PNG      writes a picture of the whole screen to PNG, a path the shell's user may write.
    gnomeshell.py click COUNT PNG
                                clicks COUNT times in quick succession on Tocsin's bell in the top bar, with a
                                mouse of a remote desktop session: found on a picture (kept in PNG) taken once
                                the session's own indicator has made room for itself in the bar.

    gnomeshell.py type FLAG DELAY_MS
                                types "a" into the window that has the keyboard, ten times a second, with a
                                remote desktop's keyboard, until the file FLAG exists; then, DELAY_MS later,
                                Return.

GNOME Shell takes pictures only for a few callers, known by a bus name they own: this takes the screenshot tool's.
"""
import os
import sys
import time

import dbus
from PIL import Image

# The bell's colour, as the tray tests know it; trayshot.py lies beside this script.
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from trayshot import golden  # noqa: E402

REMOTE = "org.gnome.Mutter.RemoteDesktop"
LEFT_BUTTON = 272
KEY_A = 0x61
KEY_RETURN = 0xFF0D
TOP_BAR = 32


def shot(path):
    bus = dbus.SessionBus()
    if bus.request_name("org.gnome.Screenshot", dbus.bus.NAME_FLAG_DO_NOT_QUEUE) != \
            dbus.bus.REQUEST_NAME_REPLY_PRIMARY_OWNER:
        sys.exit("the screenshot tool's bus name is taken")
    shell = dbus.Interface(bus.get_object("org.gnome.Shell.Screenshot", "/org/gnome/Shell/Screenshot"),
                           "org.gnome.Shell.Screenshot")
    done, _ = shell.Screenshot(False, False, path)
    if not done:
        sys.exit("GNOME Shell took no picture")


def bell_in_top_bar(path):
    """The middle of the bell: of the golden runs of columns in the bar, the narrow one. The session's indicator
    is golden too, and wide."""
    image = Image.open(path).convert("RGB")
    pixels = image.load()
    columns = {}
    for x in range(image.width):
        rows = [y for y in range(TOP_BAR) if golden(pixels[x, y])]
        if rows:
            columns[x] = rows
    runs, run = [], []
    for x in sorted(columns):
        if run and x - run[-1] > 2:
            runs.append(run)
            run = []
        run.append(x)
    if run:
        runs.append(run)
    bells = [run for run in runs if 4 <= len(run) <= 30]
    if len(bells) != 1:
        return None
    rows = [y for x in bells[0] for y in columns[x]]
    return (bells[0][0] + bells[0][-1]) / 2, (min(rows) + max(rows)) / 2


def click(count, path):
    bus = dbus.SessionBus()
    remote = dbus.Interface(bus.get_object(REMOTE, "/org/gnome/Mutter/RemoteDesktop"), REMOTE)
    session = dbus.Interface(bus.get_object(REMOTE, remote.CreateSession()), REMOTE + ".Session")
    session.Start()
    where = None
    for _ in range(20):
        time.sleep(0.5)
        shot(path)
        where = bell_in_top_bar(path)
        if where:
            break
    if not where:
        session.Stop()
        sys.exit("no bell in the top bar")
    # From the top left corner, where the pointer stops however far it is moved.
    session.NotifyPointerMotionRelative(-10000.0, -10000.0)
    time.sleep(0.2)
    session.NotifyPointerMotionRelative(float(where[0]), float(where[1]))
    time.sleep(0.3)
    for _ in range(int(count)):
        session.NotifyPointerButton(LEFT_BUTTON, True)
        time.sleep(0.03)
        session.NotifyPointerButton(LEFT_BUTTON, False)
        time.sleep(0.08)
    time.sleep(0.5)
    session.Stop()


def type_until(flag, delay_ms):
    bus = dbus.SessionBus()
    remote = dbus.Interface(bus.get_object(REMOTE, "/org/gnome/Mutter/RemoteDesktop"), REMOTE)
    session = dbus.Interface(bus.get_object(REMOTE, remote.CreateSession()), REMOTE + ".Session")
    session.Start()
    time.sleep(0.5)
    while not os.path.exists(flag):
        session.NotifyKeyboardKeysym(KEY_A, True)
        session.NotifyKeyboardKeysym(KEY_A, False)
        time.sleep(0.1)
    time.sleep(int(delay_ms) / 1000)
    session.NotifyKeyboardKeysym(KEY_RETURN, True)
    time.sleep(0.03)
    session.NotifyKeyboardKeysym(KEY_RETURN, False)
    time.sleep(0.5)
    session.Stop()


def main():
    commands = {"shot": shot, "click": click, "type": type_until}
    if len(sys.argv) < 2 or sys.argv[1] not in commands:
        sys.exit(__doc__)
    commands[sys.argv[1]](*sys.argv[2:])


if __name__ == "__main__":
    main()
