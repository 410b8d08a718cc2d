#!/usr/bin/python3
"""Reads the running editor's windows the way assistive technology does (AT-SPI).

  a11y.py has APP TEXT          exit 0 when an object of APP is named TEXT
  a11y.py extents APP TEXT      screen x, y, width, height of the first object named TEXT
  a11y.py dump APP              every object of APP with its role and name
  a11y.py focused APP           the name of the object of APP that has the keyboard focus
  a11y.py description APP TEXT  the description of the first object named TEXT
  a11y.py children APP          prints "listening", then "add NAME" or "remove NAME" each
                                time an object of APP gains or loses a child, until ended
"""
import sys

import pyatspi


def applications(name):
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is not None and app.name == name:
            yield app


def walk(node, depth=0):
    yield node, depth
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            yield from walk(child, depth + 1)


def named(app_name, text):
    for app in applications(app_name):
        for node, _ in walk(app):
            if node.name == text:
                return node
    return None


def children(app_name):
    def changed(event):
        try:
            if event.host_application is None or event.host_application.name != app_name:
                return
            child = event.any_data.name if event.any_data is not None else ""
        except Exception:  # an object gone meanwhile
            return
        print(event.type.minor, child, flush=True)

    def children_only(event):
        if event.type.major == "children-changed":
            changed(event)

    # A screen reader listens to the states as well; the toolkit tells of a child gone only
    # to one that does.
    pyatspi.Registry.registerEventListener(children_only, "object:children-changed", "object:state-changed")
    print("listening", flush=True)
    pyatspi.Registry.start()


def main(argv):
    if len(argv) < 3:
        print(__doc__, file=sys.stderr)
        return 2
    command, app_name = argv[1], argv[2]
    if command == "children":
        children(app_name)
        return 0
    if command == "dump":
        for app in applications(app_name):
            for node, depth in walk(app):
                print("  " * depth + f"{node.getRoleName()}: {node.name!r}")
        return 0
    if command == "focused":
        for app in applications(app_name):
            for node, _ in walk(app):
                if node.getState().contains(pyatspi.STATE_FOCUSED):
                    print(node.name)
                    return 0
        return 1
    node = named(app_name, argv[3])
    if node is None:
        return 1
    if command == "description":
        print(node.description)
    if command == "extents":
        box = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        print(box.x, box.y, box.width, box.height)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
