#!/usr/bin/python3
"""A StatusNotifierWatcher with its host registered, as a panel runs one, on the session bus until it is ended.

    sniwatcher.py       owns org.kde.StatusNotifierWatcher, lists the items that register with it and drops
                        each once its bus name goes; prints "ready" once it answers.
    sniwatcher.py hangs owns the name and never answers anything, as a panel that hangs.
    sniwatcher.py lies  says that a host has registered, but never answers the question for its description
                        (its introspection data), which Qt asks before anything else.

Its introspection data name the properties as well: Qt reads them through it.
"""
import sys
import time

import dbus
import dbus.mainloop.glib
import dbus.service
from gi.repository import GLib

NAME = "org.kde.StatusNotifierWatcher"
PATH = "/StatusNotifierWatcher"
PROPERTIES = "org.freedesktop.DBus.Properties"

INTROSPECTION = """<!DOCTYPE node PUBLIC "-//freedesktop//DTD D-BUS Object Introspection 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/introspect.dtd">
<node>
  <interface name="org.freedesktop.DBus.Introspectable">
    <method name="Introspect"><arg name="data" type="s" direction="out"/></method>
  </interface>
  <interface name="org.freedesktop.DBus.Properties">
    <method name="Get">
      <arg name="interface" type="s" direction="in"/><arg name="name" type="s" direction="in"/>
      <arg name="value" type="v" direction="out"/>
    </method>
    <method name="GetAll">
      <arg name="interface" type="s" direction="in"/><arg name="values" type="a{sv}" direction="out"/>
    </method>
  </interface>
  <interface name="org.kde.StatusNotifierWatcher">
    <method name="RegisterStatusNotifierItem"><arg name="service" type="s" direction="in"/></method>
    <method name="RegisterStatusNotifierHost"><arg name="service" type="s" direction="in"/></method>
    <property name="RegisteredStatusNotifierItems" type="as" access="read"/>
    <property name="IsStatusNotifierHostRegistered" type="b" access="read"/>
    <property name="ProtocolVersion" type="i" access="read"/>
    <signal name="StatusNotifierItemRegistered"><arg type="s"/></signal>
    <signal name="StatusNotifierItemUnregistered"><arg type="s"/></signal>
    <signal name="StatusNotifierHostRegistered"/>
    <signal name="StatusNotifierHostUnregistered"/>
  </interface>
</node>
"""


class Watcher(dbus.service.Object):
    def __init__(self, bus, lies=False):
        super().__init__(bus, PATH)
        self.bus = bus
        self.lies = lies
        # Each item as "bus name/path", with the bus name it goes with.
        self.items = {}
        bus.add_signal_receiver(self.owner_changed, "NameOwnerChanged", "org.freedesktop.DBus",
                                "org.freedesktop.DBus", "/org/freedesktop/DBus")

    @dbus.service.method("org.freedesktop.DBus.Introspectable", out_signature="s",
                         async_callbacks=("answer", "refuse"))
    def Introspect(self, answer, refuse):
        # The liar keeps the question open: no answer, and no error either.
        if not self.lies:
            answer(INTROSPECTION)

    @dbus.service.method(NAME, in_signature="s", sender_keyword="sender")
    def RegisterStatusNotifierItem(self, service, sender):
        # A path alone belongs to the caller; a bus name has its item at the usual path.
        owner, path = (sender, service) if service.startswith("/") else (service, "/StatusNotifierItem")
        item = owner + path
        if item not in self.items:
            self.items[item] = owner
            self.StatusNotifierItemRegistered(item)

    @dbus.service.method(NAME, in_signature="s")
    def RegisterStatusNotifierHost(self, service):
        pass

    @dbus.service.signal(NAME, signature="s")
    def StatusNotifierItemRegistered(self, item):
        pass

    @dbus.service.signal(NAME, signature="s")
    def StatusNotifierItemUnregistered(self, item):
        pass

    @dbus.service.signal(NAME)
    def StatusNotifierHostRegistered(self):
        pass

    def properties(self):
        return {
            "RegisteredStatusNotifierItems": dbus.Array(sorted(self.items), signature="s"),
            "IsStatusNotifierHostRegistered": dbus.Boolean(True),
            "ProtocolVersion": dbus.Int32(0),
        }

    @dbus.service.method(PROPERTIES, in_signature="ss", out_signature="v")
    def Get(self, interface, name):
        if interface != NAME or name not in self.properties():
            raise dbus.exceptions.DBusException("no property " + name,
                                                name="org.freedesktop.DBus.Error.UnknownProperty")
        return self.properties()[name]

    @dbus.service.method(PROPERTIES, in_signature="s", out_signature="a{sv}")
    def GetAll(self, interface):
        return self.properties() if interface == NAME else {}

    def owner_changed(self, name, old, new):
        if new:
            return
        for item, owner in list(self.items.items()):
            if owner == name or owner == old:
                del self.items[item]
                self.StatusNotifierItemUnregistered(item)


def main():
    mode = sys.argv[1] if len(sys.argv) > 1 else ""
    if mode not in ("", "hangs", "lies"):
        sys.exit("usage: sniwatcher.py [hangs|lies]")
    dbus.mainloop.glib.DBusGMainLoop(set_as_default=True)
    bus = dbus.SessionBus()
    watcher = Watcher(bus, lies=mode == "lies")
    if bus.request_name(NAME, dbus.bus.NAME_FLAG_DO_NOT_QUEUE) != dbus.bus.REQUEST_NAME_REPLY_PRIMARY_OWNER:
        sys.exit("another StatusNotifierWatcher runs on this bus")
    if mode == "hangs":
        # The name is owned; the questions wait at the bus for a main loop that never runs.
        print("ready", flush=True)
        while True:
            time.sleep(3600)
    # The panel's own host, which makes the watcher a tray.
    watcher.StatusNotifierHostRegistered()
    print("ready", flush=True)
    GLib.MainLoop().run()


if __name__ == "__main__":
    main()
