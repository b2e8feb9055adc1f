#!/usr/bin/python3
"""Takes a picture of GNOME Shell's screen, as its screenshot tool does.

    gnomeshot.py PNG    writes the picture of the whole screen to PNG, a path the shell's user may write.

GNOME Shell answers only a few callers, known by a bus name they own: this takes the screenshot tool's.
"""
import sys

import dbus

bus = dbus.SessionBus()
if bus.request_name("org.gnome.Screenshot", dbus.bus.NAME_FLAG_DO_NOT_QUEUE) != dbus.bus.REQUEST_NAME_REPLY_PRIMARY_OWNER:
    sys.exit("the screenshot tool's bus name is taken")
shell = dbus.Interface(bus.get_object("org.gnome.Shell.Screenshot", "/org/gnome/Shell/Screenshot"),
                       "org.gnome.Shell.Screenshot")
done, _ = shell.Screenshot(False, False, sys.argv[1])
sys.exit(0 if done else "GNOME Shell took no picture")
