#!/usr/bin/python3
"""Follows the browsing window through the desktop's accessibility bus, as a screen reader does.

Run by tests/atspi/run inside a private D-Bus session, with the program started on the sample
catalogue under Xvfb: walks the tree, then presses keys and checks that the focus and the
selection events arrive for the painted tabs and list items."""

import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

APP = "discbrowser"
failures = []


def check(condition, what):
    if not condition:
        failures.append(what)
        print("FAIL: " + what, file=sys.stderr)


def find_app(timeout=60):
    end = time.time() + timeout
    while time.time() < end:
        try:
            for app in pyatspi.Registry.getDesktop(0):
                if app is not None and app.name == APP and app.childCount > 0:
                    return app
        except Exception:  # the registry is still starting
            pass
        time.sleep(0.5)
    sys.exit("the program did not appear on the accessibility bus")


def walk(node, found):
    found.append(node)
    for child in node:
        if child is not None:
            walk(child, found)
    return found


def with_role(nodes, role):
    return [n for n in nodes if n.getRole() == role]


def states(node):
    return node.getState()


# The tree: a frame; the tabs, the programs and the group buttons; the details as text.
app = find_app()
nodes = walk(app, [])
frames = with_role(nodes, pyatspi.ROLE_FRAME)
check(len(frames) == 1, "one frame, found %d" % len(frames))
tab_lists = [n for n in with_role(nodes, pyatspi.ROLE_PAGE_TAB_LIST) if n.name == "Kategorije"]
check(len(tab_lists) == 1 and tab_lists[0].childCount > 0, "the tab list \"Kategorije\" with its tabs")
program_lists = [n for n in with_role(nodes, pyatspi.ROLE_LIST) if n.name == "Programi"]
check(len(program_lists) == 1 and program_lists[0].childCount > 1, "the list \"Programi\" with its programs")
groups = with_role(nodes, pyatspi.ROLE_CHECK_BOX)
checked = [g.name for g in groups if states(g).contains(pyatspi.STATE_CHECKED)]
check(len(groups) > 1 and len(checked) == 1, "one checked group button of %d, checked: %s" % (len(groups), checked))
labels = [n.name for n in with_role(nodes, pyatspi.ROLE_LABEL)]
check(any(name.startswith("licenca: ") for name in labels), "the licence as text")
check(any(name.startswith("OS: ") for name in labels), "the systems as text")
links = with_role(nodes, pyatspi.ROLE_LINK)
check(any(l.queryAction().nActions > 0 for l in links), "a link with an action")
for tab in tab_lists[0] if tab_lists else []:
    extents = tab.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    check(extents.width > 0 and extents.height > 0, "the tab %s has its extents" % tab.name)
if failures:
    sys.exit(1)

programs = program_lists[0]
items = [programs.getChildAtIndex(i).name for i in range(programs.childCount)]

# The keys: Tab until a program has the focus, then Down. Each focus event is kept, with the
# selected state of what it names when it arrived.
heard = []


def on_focus(event):
    source = event.source
    if event.detail1 == 1 and source is not None:
        heard.append((source.getRole(), source.name, states(source).contains(pyatspi.STATE_SELECTED)))


pyatspi.Registry.registerEventListener(on_focus, "object:state-changed:focused")

steps = {"tabs": 0, "down": False, "deadline": time.time() + 60}


def focused_program():
    return [h for h in heard if h[0] == pyatspi.ROLE_LIST_ITEM and h[1] in items]


def step():
    if time.time() > steps["deadline"]:
        pyatspi.Registry.stop()
        return False
    if not focused_program():
        if steps["tabs"] >= 20:
            pyatspi.Registry.stop()
            return False
        steps["tabs"] += 1
        subprocess.run(["xdotool", "key", "Tab"], check=True)
        return True
    if not steps["down"]:
        steps["down"] = True
        steps["before"] = len(heard)
        subprocess.run(["xdotool", "key", "Down"], check=True)
        return True
    if len({h[1] for h in focused_program()}) >= 2:
        pyatspi.Registry.stop()
        return False
    return True


GLib.timeout_add(700, step)
pyatspi.Registry.start()

tabs_heard = [h for h in heard if h[0] == pyatspi.ROLE_PAGE_TAB]
check(len(tabs_heard) > 0, "a tab heard on the way to the list: %s" % heard)
# A list that takes the focus is heard, and then its current entry: the entry is what is read.
for container, entry in ((pyatspi.ROLE_PAGE_TAB_LIST, pyatspi.ROLE_PAGE_TAB), (pyatspi.ROLE_LIST, pyatspi.ROLE_LIST_ITEM)):
    last = max((i for i, h in enumerate(heard) if h[0] == container), default=None)
    if last is not None:
        check(last + 1 < len(heard) and heard[last + 1][0] == entry,
              "after the %s, its entry is heard: %s" % (container, heard))
reached = focused_program()
check(len(reached) >= 1, "a program heard when the list took the focus: %s" % heard)
# The list is heard as the container, then as its current program; after Down, the next one.
if len({h[1] for h in reached}) >= 2:
    first, second = reached[0][1], reached[-1][1]
    check(items.index(second) == items.index(first) + 1, "Down moved from %s to the next program, heard %s" % (first, second))
    check(reached[-1][2], "the program Down moved to is selected")
    now_selected = [programs.getChildAtIndex(i).name for i in range(programs.childCount)
                    if states(programs.getChildAtIndex(i)).contains(pyatspi.STATE_SELECTED)]
    check(now_selected == [second], "only %s selected, found %s" % (second, now_selected))
else:
    check(False, "Down heard: %s" % heard)

print("heard: " + "; ".join("%s %s" % (role.value_nick, name) for role, name, _ in heard))
sys.exit(1 if failures else 0)
