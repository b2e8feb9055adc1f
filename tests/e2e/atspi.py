#!/usr/bin/python3
"""Reads Tocsin's windows as a screen reader does, over AT-SPI.

    atspi.py windows    one line per top-level window of Tocsin: x y width height, role, title and the texts
                        of its shown labels and read-only text views (a box's text that scrolls), separated
                        by tabs; line breaks inside a text are written as \\n.
    atspi.py controls TITLE
                        one line per object shown in Tocsin's windows of that title, in tree order: role,
                        name, the names of the labels it is labelled by (joined by " | "), its value, and
                        "focusable" when it can take the focus; separated by tabs. Objects a screen reader
                        does not present (not showing) are left out.
    atspi.py focused    the role and name of the innermost object of Tocsin that has the focus, separated by a
                        tab.
    atspi.py active     the title of Tocsin's window that has the keyboard, also while none of its controls
                        takes the focus (a box's buttons while it takes no keys yet).
    atspi.py listen SECONDS
                        prints "listening" once it listens, then one line per focus, name or value change
                        of Tocsin's objects for that many seconds: the event, the role and the name of the
                        object, separated by tabs.
    atspi.py fields     one line per text box of Tocsin's windows: its text and its selected text, separated
                        by a tab; line breaks written as above.
    atspi.py buttons TITLE
                        one line per shown button in Tocsin's shown windows of that title: its name, "enabled"
                        or "disabled" as a screen reader tells it, and its description, separated by tabs.
    atspi.py press TITLE NAME
                        presses the shown button of that name in Tocsin's shown window of that title, as a
                        screen reader's user does where no keys can be typed, once it is enabled; fails when
                        there is none, or none that is enabled within five seconds.
"""
import sys
import time

import pyatspi


def clean(text):
    return (text or "").replace("\r", "").replace("\n", "\\n")


def extents(accessible):
    try:
        box = accessible.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        return box.x, box.y, box.width, box.height
    except Exception:
        return 0, 0, 0, 0


def shown(accessible):
    states = accessible.getState()
    return states.contains(pyatspi.STATE_SHOWING) and states.contains(pyatspi.STATE_VISIBLE)


def texts(accessible, found):
    try:
        if not shown(accessible):
            return found
        role = accessible.getRole()
        children = list(accessible)
    except Exception:
        return found
    if role == pyatspi.ROLE_LABEL and accessible.name:
        found.append(clean(accessible.name))
    elif role == pyatspi.ROLE_TEXT and not accessible.getState().contains(pyatspi.STATE_EDITABLE):
        try:
            text = accessible.queryText()
            found.append(clean(text.getText(0, text.characterCount)))
        except Exception:
            pass
    for child in children:
        texts(child, found)
    return found


def tocsin_windows():
    for application in pyatspi.Registry.getDesktop(0):
        try:
            if application is None or application.name != "Tocsin":
                continue
            for window in application:
                yield window
        except Exception:
            continue


def windows():
    for window in tocsin_windows():
        try:
            x, y, width, height = extents(window)
            print("%d %d %d %d\t%s\t%s\t%s" % (x, y, width, height, window.getRoleName(), window.name,
                                               " | ".join(texts(window, []))))
        except Exception:
            continue


def text_boxes(accessible, found):
    try:
        role = accessible.getRole()
        children = list(accessible)
    except Exception:
        return found
    if role in (pyatspi.ROLE_TEXT, pyatspi.ROLE_ENTRY, pyatspi.ROLE_PASSWORD_TEXT):
        found.append(accessible)
    for child in children:
        text_boxes(child, found)
    return found


def fields():
    for window in tocsin_windows():
        for box in text_boxes(window, []):
            try:
                text = box.queryText()
                whole = text.getText(0, -1)
                selected = ""
                if text.getNSelections() > 0:
                    start, end = text.getSelection(0)
                    selected = text.getText(start, end)
                print("%s\t%s" % (clean(whole), clean(selected)))
            except Exception:
                continue


def labelled_by(accessible):
    names = []
    for relation in accessible.getRelationSet():
        if relation.getRelationType() != pyatspi.RELATION_LABELLED_BY:
            continue
        for i in range(relation.getNTargets()):
            names.append(clean(relation.getTarget(i).name))
    return " | ".join(names)


def value(accessible):
    try:
        return "%g" % accessible.queryValue().currentValue
    except NotImplementedError:
        pass
    try:
        text = accessible.queryText()
        return clean(text.getText(0, text.characterCount))
    except NotImplementedError:
        return ""


def describe(accessible):
    focusable = "focusable" if accessible.getState().contains(pyatspi.STATE_FOCUSABLE) else ""
    return "\t".join((accessible.getRoleName(), clean(accessible.name), labelled_by(accessible),
                      value(accessible), focusable))


def walk(accessible):
    try:
        if not shown(accessible):
            return
        print(describe(accessible))
        children = list(accessible)
    except Exception:
        return
    for child in children:
        walk(child)


def controls(title):
    for window in tocsin_windows():
        try:
            if window.name == title and shown(window):
                for child in window:
                    walk(child)
        except Exception:
            continue


def buttons(accessible, name, found):
    try:
        if not shown(accessible):
            return found
        if accessible.getRole() == pyatspi.ROLE_PUSH_BUTTON and name in (None, accessible.name):
            found.append(accessible)
        children = list(accessible)
    except Exception:
        return found
    for child in children:
        buttons(child, name, found)
    return found


def button_states(title):
    for window in tocsin_windows():
        try:
            if window.name != title or not shown(window):
                continue
            for button in buttons(window, None, []):
                print("%s\t%s\t%s" % (clean(button.name), "enabled" if enabled(button) else "disabled",
                                       clean(button.description)))
        except Exception:
            continue


def enabled(accessible):
    states = accessible.getState()
    return states.contains(pyatspi.STATE_ENABLED) and states.contains(pyatspi.STATE_SENSITIVE)


def press_once(title, name):
    """Presses the button; False while there is none, True while there is one that cannot be pressed yet."""
    found = False
    for window in tocsin_windows():
        try:
            if window.name != title or not shown(window):
                continue
            for button in buttons(window, name, []):
                found = True
                if not enabled(button):
                    continue
                action = button.queryAction()
                for i in range(action.nActions):
                    if action.getName(i).lower() == "press":
                        action.doAction(i)
                        return None
        except Exception:
            continue
    return found


def press(title, name):
    # A box that came while keys were typed takes no press for a moment, as its disabled buttons tell.
    for _ in range(50):
        found = press_once(title, name)
        if found is None:
            return
        if not found:
            break
        time.sleep(0.1)
    sys.exit("no button '%s' that can be pressed in a window titled '%s'" % (name, title))


def focused_objects(accessible, found):
    try:
        if accessible.getState().contains(pyatspi.STATE_FOCUSED):
            found.append(accessible)
        children = list(accessible)
    except Exception:
        return found
    for child in children:
        focused_objects(child, found)
    return found


def focused():
    for window in tocsin_windows():
        # A table holds the focus together with its focused cell, which comes later in tree order and is
        # what a screen reader reads.
        found = focused_objects(window, [])
        if found:
            print("%s\t%s" % (found[-1].getRoleName(), clean(found[-1].name)))
            return


def active():
    for window in tocsin_windows():
        try:
            if window.getState().contains(pyatspi.STATE_ACTIVE):
                print(window.name)
                return
        except Exception:
            continue


def listen(seconds):
    from gi.repository import GLib

    def heard(event):
        try:
            if event.host_application is None or event.host_application.name != "Tocsin":
                return
            if event.type.startswith("object:state-changed:focused") and not event.detail1:
                return
            print("%s\t%s\t%s" % (event.type, event.source.getRoleName(), clean(event.source.name)), flush=True)
        except Exception:
            pass

    pyatspi.Registry.registerEventListener(heard, "object:state-changed:focused", "focus:",
                                           "object:property-change:accessible-value",
                                           "object:property-change:accessible-name")

    def stop():
        pyatspi.Registry.stop()
        return False

    def ready():
        print("listening", flush=True)
        return False

    GLib.timeout_add(int(float(seconds) * 1000), stop)
    GLib.idle_add(ready)
    pyatspi.Registry.start()


def main():
    commands = {"windows": windows, "fields": fields, "controls": controls, "focused": focused, "listen": listen,
                "buttons": button_states, "press": press, "active": active}
    if len(sys.argv) < 2 or sys.argv[1] not in commands:
        sys.exit(__doc__)
    commands[sys.argv[1]](*sys.argv[2:])


if __name__ == "__main__":
    main()
