#!/usr/bin/python3
"""Reads Tocsin's windows as a screen reader does, over AT-SPI.

    atspi.py windows    one line per top-level window of Tocsin: x y width height, role, title and the texts
                        of its labels, separated by tabs; line breaks inside a text are written as \\n.
    atspi.py fields     one line per text box of Tocsin's windows: its text and its selected text, separated
                        by a tab; line breaks written as above.
"""
import sys

import pyatspi


def extents(accessible):
    try:
        box = accessible.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        return box.x, box.y, box.width, box.height
    except Exception:
        return 0, 0, 0, 0


def texts(accessible, found):
    try:
        role = accessible.getRole()
        children = list(accessible)
    except Exception:
        return found
    if role == pyatspi.ROLE_LABEL and accessible.name:
        found.append(accessible.name.replace("\r", "").replace("\n", "\\n"))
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


def escaped(text):
    return text.replace("\r", "").replace("\n", "\\n")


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
                print("%s\t%s" % (escaped(whole), escaped(selected)))
            except Exception:
                continue


def main():
    commands = {"windows": windows, "fields": fields}
    if len(sys.argv) < 2 or sys.argv[1] not in commands:
        sys.exit(__doc__)
    commands[sys.argv[1]](*sys.argv[2:])


if __name__ == "__main__":
    main()
