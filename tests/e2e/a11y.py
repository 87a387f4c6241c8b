"""What the running game shows in words, as a screen reader gets it.

  a11y.py PID          one line per accessible object of the program of that process:
                       "ROLE<TAB>NAME<TAB>DESCRIPTION<TAB>TEXT" (the text of a text field)
  a11y.py PID at NAME  "X Y", the screen point in the middle of the first object of that name
                       that is on the screen

Run with Debian's python3 (gi with Atspi), on the accessibility bus of the session.
"""
import sys

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402


def walk(node, out, depth=0):
    if node is None or depth > 40:
        return
    try:
        role = node.get_role_name()
        name = node.get_name() or ""
        description = node.get_description() or ""
        count = node.get_child_count()
        text = ""
        if role == "text" and node.get_text_iface() is not None:
            text = Atspi.Text.get_text(node, 0, -1) or ""
    except Exception:  # an object that went away while it was read
        return
    out.append((node, f"{role}\t{name}\t{description}\t{text}"))
    for i in range(count):
        walk(node.get_child_at_index(i), out, depth + 1)


def main():
    desktop = Atspi.get_desktop(0)
    found = []
    for i in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(i)
        if app is not None and app.get_process_id() == int(sys.argv[1]):
            walk(app, found)
    if not found:
        sys.exit("the game is not on the accessibility bus")
    if len(sys.argv) == 4 and sys.argv[2] == "at":
        for node, _ in found:
            if node.get_name() == sys.argv[3] and node.get_state_set().contains(Atspi.StateType.SHOWING):
                box = node.get_extents(Atspi.CoordType.SCREEN)
                print(box.x + box.width // 2, box.y + box.height // 2)
                return
        sys.exit(f"nothing is named {sys.argv[3]}")
    print("\n".join(line for _, line in found))


main()
