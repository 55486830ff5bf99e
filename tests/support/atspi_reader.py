#!/usr/bin/python3
"""What a screen reader reads of a running program, over AT-SPI.

    atspi_reader.py TITLE tree          every object below the window titled TITLE
    atspi_reader.py TITLE tab N         presses Tab N times (xdotool, into the
                                        window that has the X input focus) and
                                        reads after each press the object that
                                        has the keyboard focus

One JSON object a line: role, name, states, place on the screen and the
depth below the window; a Tab that leaves nothing focused gives {"none": true}.
Reads the accessibility bus of the session bus in DBUS_SESSION_BUS_ADDRESS;
waits up to 20 s for the window. Exit code 2 when the window does not come.

Runs with the system's Python (/usr/bin/python3): the bindings come from
Debian's python3-gi and gir1.2-atspi-2.0.
"""

import json
import subprocess
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402

STATES = {
    "focusable": Atspi.StateType.FOCUSABLE,
    "focused": Atspi.StateType.FOCUSED,
    "showing": Atspi.StateType.SHOWING,
    "checked": Atspi.StateType.CHECKED,
    "enabled": Atspi.StateType.ENABLED,
}


def find_window(title, timeout=20.0):
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        desktop = Atspi.get_desktop(0)
        for i in range(desktop.get_child_count()):
            app = desktop.get_child_at_index(i)
            if app is None:
                continue
            for j in range(app.get_child_count()):
                window = app.get_child_at_index(j)
                if window is not None and window.get_name() == title:
                    return window
        time.sleep(0.2)
    return None


def describe(node, depth):
    states = node.get_state_set()
    try:
        box = node.get_extents(Atspi.CoordType.SCREEN)
        place = [box.x, box.y, box.width, box.height]
    except Exception:  # an object without a place on the screen
        place = []
    return {
        "depth": depth,
        "role": node.get_role_name(),
        "name": node.get_name() or "",
        "states": sorted(k for k, v in STATES.items() if states.contains(v)),
        "place": place,
    }


def walk(node, depth, out):
    if node is None or depth > 64:
        return
    out.append(describe(node, depth))
    for i in range(node.get_child_count()):
        walk(node.get_child_at_index(i), depth + 1, out)


def focused(node, depth=0):
    """The deepest showing object below node that says it has the focus."""
    if node is None or depth > 64:
        return None
    states = node.get_state_set()
    if not states.contains(Atspi.StateType.SHOWING) and depth > 0:
        return None
    for i in range(node.get_child_count()):
        found = focused(node.get_child_at_index(i), depth + 1)
        if found is not None:
            return found
    return describe(node, depth) if states.contains(Atspi.StateType.FOCUSED) else None


def main():
    args = sys.argv[1:]
    if len(args) == 2 and args[1] == "tree":
        pass
    elif len(args) == 3 and args[1] == "tab" and args[2].isdigit():
        pass
    else:
        print(__doc__, file=sys.stderr)
        return 64
    window = find_window(args[0])
    if window is None:
        print("no window titled %r on the accessibility bus" % args[0], file=sys.stderr)
        return 2
    if args[1] == "tree":
        nodes = []
        walk(window, 0, nodes)
        for node in nodes:
            print(json.dumps(node, ensure_ascii=False))
        return 0
    last = None
    for press in range(int(args[2])):
        node = None
        # The first press only: keys that come before the window takes the
        # keyboard are not the program's fault, so it may take three.
        for _ in range(3 if press == 0 else 1):
            subprocess.run(["xdotool", "key", "Tab"], check=True)
            # The program takes the key a moment later (longer on a busy
            # machine): wait up to 5 s for the focus to move on.
            for _ in range(100):
                time.sleep(0.05)
                node = focused(window)
                if node is not None and node != last:
                    break
            if node is not None:
                break
        last = node
        print(json.dumps(node if node is not None else {"none": True}, ensure_ascii=False), flush=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
