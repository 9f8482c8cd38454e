#!/usr/bin/env python3
"""The main window as a screen reader reads it: through AT-SPI, from another
process, with the program started as a person starts it.

usage: atspi_test.py ORDANO

Starts a private D-Bus session (dbus-run-session; the accessibility bus comes
up on demand), an X server (Xvfb) and ORDANO with assistive technology on and
an empty home, then walks the accessible tree: every button of the panel has
its caption as its name, the board is a table of cells read like
"A1, 3, given", and a key moving the cursor moves the focus and the selection
to the next cell, and a number typed there is heard as a new name.
Ends with status 77 (skipped) when a program or module it needs is missing.
"""
import importlib.util
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

SKIP = 77
INNER = "ORDANO_ATSPI_SESSION"
# The session's own folder: home, settings and the runtime folder where the
# accessibility bus puts its socket, so that runs side by side never meet.
DIR = "ORDANO_ATSPI_DIR"
# Long enough for the sanitizer build on a busy machine.
START_TIMEOUT = 60
STEP_TIMEOUT = 10

# 4 x 4, given: A1=3, C2=2, D1=2, D4=4; B1 < B2, D3 < D2.
GAME_ID = "4:3,0,0,0,0,0L,0,0,0,2,0,0,2,0R,0,4,\n"
GIVENS = {"A1": "A1, 3, given", "C2": "C2, 2, given", "D1": "D1, 2, given", "D4": "D4, 4, given"}

# The panel's button groups as read, top down: their names, then their
# buttons (None: any caption, as the grade).
GROUPS = ["menu", "size", "mode", "computer solving", "options and hints", "backtracking",
          "new puzzle", "clear", "undo and redo", "mistakes", "statistics"]
PANEL = [
    ["load", "save", "help", "print"],
    ["4 x 4", "5 x 5", "6 x 6", "7 x 7", "8 x 8", "9 x 9"],
    ["new", "play", "comp"],
    ["GO"],
    ["show options", "recalc. options.", "hint"],
    ["save", "reload"],
    ["new puzzle", None],
    ["clear"],
    ["undo", "redo"],
    ["mistakes?"],
    ["statistics"],
]


def fail(message):
    print("FAIL: " + message, file=sys.stderr)
    sys.exit(1)


def skip_if_missing():
    missing = [p for p in ("dbus-run-session", "Xvfb", "xdotool") if shutil.which(p) is None]
    if importlib.util.find_spec("pyatspi") is None:
        missing.append("the python module pyatspi (python3-pyatspi) for " + sys.executable)
    if not os.path.exists("/usr/share/dbus-1/services/org.a11y.Bus.service"):
        missing.append("the accessibility bus (at-spi2-core)")
    if missing:
        print("SKIP: missing " + ", ".join(missing) + " (scripts/install-deps installs them)")
        sys.exit(SKIP)


def wait_for(what, probe, timeout=STEP_TIMEOUT, pump=None):
    """Polls probe() until it gives something true; fails naming what (a
    text, or a function giving it as things are at the end)."""
    end = time.monotonic() + timeout
    while True:
        if pump:
            pump()
        value = probe()
        if value:
            return value
        if time.monotonic() > end:
            fail("after %d s still no %s" % (timeout, what() if callable(what) else what))
        time.sleep(0.05)


class TSession:
    """Xvfb and the program in a fresh home; both ended at the end."""

    def __init__(self):
        self.dir = os.environ[DIR]
        self.xvfb = self.program = None

    def start(self, ordano):
        read, write = os.pipe()
        self.xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
            pass_fds=(write,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write)
        with os.fdopen(read) as f:
            number = f.readline().strip()
        if not number:
            fail("Xvfb did not start")
        self.display = ":" + number
        env = dict(os.environ)
        env.pop("WAYLAND_DISPLAY", None)
        env.pop("LC_ALL", None)
        env.update({"DISPLAY": self.display, "QT_QPA_PLATFORM": "xcb",
                    "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1", "LANG": "C.UTF-8", "LANGUAGE": ""})
        self.env = env
        puzzle = os.path.join(self.dir, "puzzle.txt")
        with open(puzzle, "w") as f:
            f.write(GAME_ID)
        self.log = os.path.join(self.dir, "ordano.log")
        with open(self.log, "w") as log:
            self.program = subprocess.Popen([ordano, puzzle], env=env, cwd=self.dir,
                                            stdout=log, stderr=subprocess.STDOUT)

    def check_alive(self):
        if self.program.poll() is not None:
            fail("the program ended with status %s:\n%s" % (self.program.returncode, self.output()))

    def output(self):
        with open(self.log, errors="replace") as f:
            return f.read()

    def xdotool(self, *args):
        return subprocess.run(["xdotool", *args], env=self.env, capture_output=True, text=True,
                              timeout=STEP_TIMEOUT)

    def wait_end(self):
        try:
            status = self.program.wait(timeout=START_TIMEOUT)
        except subprocess.TimeoutExpired:
            fail("the program did not end")
        if status != 0:
            fail("the program ended with status %d:\n%s" % (status, self.output()))

    def close(self):
        for p in (self.program, self.xvfb):
            if p and p.poll() is None:
                p.send_signal(signal.SIGTERM)
                try:
                    p.wait(timeout=10)
                except subprocess.TimeoutExpired:
                    p.kill()


def run(ordano):
    import pyatspi
    from gi.repository import GLib

    context = GLib.MainContext.default()

    def pump():
        while context.iteration(False):
            pass

    def children(node):
        return [node.getChildAtIndex(i) for i in range(node.childCount)]

    def states(node):
        return node.getState()

    session = TSession()
    try:
        session.start(ordano)
        def find_app():
            session.check_alive()
            for app in pyatspi.Registry.getDesktop(0):
                if app is not None and app.name == "ordano" and app.childCount > 0:
                    return app
            return None

        app = wait_for("program on the accessibility bus", find_app, START_TIMEOUT)
        window = app.getChildAtIndex(0)

        def board_ready():
            session.check_alive()
            for node in children(window):
                if node.getRoleName() == "table" and node.childCount == 16:
                    return node
            return None

        board = wait_for("board of 16 cells (the tree: %s)" % [
            (n.getRoleName(), n.name, n.childCount) for n in children(window)],
            board_ready, START_TIMEOUT)

        # ---- the window
        if window.getRoleName() != "frame" or not window.name.startswith("Ordano"):
            fail("the window reads as %s %r, not as a frame named Ordano" %
                 (window.getRoleName(), window.name))

        # ---- every button named, group by group
        groups = [n for n in children(window) if n.getRoleName() == "panel"]
        read = [[b.name for b in children(g)] for g in groups]
        roles = {b.getRoleName() for g in groups for b in children(g)}
        print("buttons as read:")
        for g, names in zip(groups, read):
            print("  %-14s %s" % (repr(g.name), names))
        if len(read) != len(PANEL):
            fail("%d button groups, not %d" % (len(read), len(PANEL)))
        for names, want in zip(read, PANEL):
            if len(names) != len(want) or any(
                    w is not None and n != w or not n for n, w in zip(names, want)):
                fail("a group reads %s, not %s" % (names, want))
        if roles - {"push button", "check box"}:
            fail("buttons read as %s" % sorted(roles))
        # Every group has a name: its heading where it has one.
        names = [g.name for g in groups]
        if names != GROUPS:
            fail("the button groups read %s, not %s" % (names, GROUPS))

        # ---- the board
        if board.name != "board, 4 x 4":
            fail("the board reads %r" % board.name)
        table = board.queryTable()
        if (table.nRows, table.nColumns) != (4, 4):
            fail("the board is a table of %d x %d" % (table.nRows, table.nColumns))
        cells = children(board)
        print("cells as read:")
        for i, cell in enumerate(cells):
            place = "ABCD"[i // 4] + str(i % 4 + 1)
            print("  " + cell.name)
            if cell.getRoleName() != "table cell" or not re.match(place + ", ", cell.name):
                fail("cell %d reads as %s %r" % (i, cell.getRoleName(), cell.name))
            if table.getAccessibleAt(i // 4, i % 4).name != cell.name:
                fail("the table's cell at %s is not its child %d" % (place, i))
            if place in GIVENS and cell.name != GIVENS[place]:
                fail("%r, not %r" % (cell.name, GIVENS[place]))

        # ---- a key moves the cursor: the focus and the selection follow it
        heard = []

        def listener(event):
            source = event.source.name if event.source is not None else ""
            heard.append((event.type, source, event.detail1))

        pyatspi.Registry.registerEventListener(
            listener, "focus:", "object:state-changed:focused", "object:state-changed:selected",
            "object:property-change:accessible-name")

        def selected():
            return [c.name for c in children(board) if states(c).contains(pyatspi.STATE_SELECTED)]

        before = selected()
        if len(before) != 1 or not before[0].startswith("A1,"):
            fail("the cursor's cell at the start is %s, not A1" % before)
        wait_for("window to focus", lambda: session.xdotool(
            "search", "--onlyvisible", "--name", "^Ordano", "windowfocus", "--sync").returncode == 0)
        wait_for("active window", lambda: states(window).contains(pyatspi.STATE_ACTIVE), pump=pump)
        session.xdotool("key", "Right")
        after = wait_for(lambda: "cursor on A2 (selected: %s)" % selected(),
                         lambda: [n for n in selected() if n.startswith("A2,")], pump=pump)
        print("after Right: selected %s" % after)
        cell = board.getChildAtIndex(1)
        if not states(cell).contains(pyatspi.STATE_FOCUSED):
            def walk(n):
                yield n
                for c in children(n):
                    yield from walk(c)
            focused = [(n.getRoleName(), n.name) for n in walk(window)
                       if states(n).contains(pyatspi.STATE_FOCUSED)]
            fail("A2 is selected but not focused; focused: %s" % focused)
        wait_for(lambda: "focus event for A2 (heard: %s)" % heard,
                 lambda: any(t.startswith("focus") and s.startswith("A2,") for t, s, _ in heard),
                 pump=pump)
        wait_for(lambda: "A1 no longer selected (heard: %s)" % heard,
                 lambda: any(t == "object:state-changed:selected" and s.startswith("A1,") and d == 0
                             for t, s, d in heard), pump=pump)

        # ---- a number typed is heard as the cell's new name
        session.xdotool("key", "4")
        # Mode new, as a text opens: the number typed is a given one.
        wait_for(lambda: "A2 read as holding 4 (reads %r)" % cell.name,
                 lambda: cell.name.startswith("A2, 4, given"), pump=pump)
        wait_for(lambda: "name change event for A2 (heard: %s)" % heard,
                 lambda: any(t.startswith("object:property-change:accessible-name")
                             and s.startswith("A2, 4") for t, s, _ in heard), pump=pump)
        print("after 4: %r" % cell.name)

        # ---- Tab onto the board (the keyboard focus was on the menu, the
        # first control): the focus goes on from the board to its cell.
        cursor = selected()
        if len(cursor) != 1:
            fail("selected after typing: %s" % cursor)
        del heard[:]
        session.xdotool("key", "Tab")
        wait_for(lambda: "focus event for %s after Tab (heard: %s)" % (cursor[0], heard),
                 lambda: any(t == "focus:" and s == cursor[0] for t, s, _ in heard), pump=pump)
        focus = [(t, s) for t, s, _ in heard if t == "focus:"]
        if focus[0][1] != board.name or focus[-1][1] != cursor[0]:
            fail("focus went %s, not from the board to %s" % (focus, cursor[0]))
        print("after Tab: focus %s" % [s for t, s in focus])
        pyatspi.Registry.deregisterEventListener(
            listener, "focus:", "object:state-changed:focused", "object:state-changed:selected",
            "object:property-change:accessible-name")
        # ---- Ctrl+Q asks about the change; the question is answered as a
        # screen reader's user answers it, through the button's action.
        session.check_alive()
        session.xdotool("key", "ctrl+q")

        def question():
            session.check_alive()
            for node in children(app):
                if node.getRoleName() in ("dialog", "alert"):
                    return node
            return None

        box = wait_for("question about the changes", question)

        def buttons(node):
            if node.getRoleName() == "push button":
                yield node
            for c in children(node):
                yield from buttons(c)

        names = [b.name for b in buttons(box)]
        print("asked %r: %s" % (box.name, names))
        discard = [b for b in buttons(box) if b.name.replace("&", "") == "Discard"]
        if not discard:
            fail("no Discard button among %s" % names)
        discard[0].queryAction().doAction(0)
        session.wait_end()
        print("PASS")
    finally:
        session.close()


def main():
    if len(sys.argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    ordano = os.path.abspath(sys.argv[1])
    if not os.access(ordano, os.X_OK):
        fail("no program at " + ordano)
    skip_if_missing()
    if os.environ.get(INNER) == "1":
        run(ordano)
        return 0
    # A private session bus in a fresh home: the accessibility bus starts on
    # it, and nothing of the desktop this runs on is seen or touched.
    base = tempfile.mkdtemp(prefix="ordano-atspi-")
    try:
        home = os.path.join(base, "home")
        runtime = os.path.join(base, "runtime")
        os.makedirs(home)
        os.makedirs(runtime, mode=0o700)
        env = dict(os.environ, **{
            INNER: "1", DIR: base, "HOME": home, "XDG_RUNTIME_DIR": runtime,
            "XDG_CONFIG_HOME": os.path.join(home, ".config"),
            "XDG_DATA_HOME": os.path.join(home, ".local", "share"),
            "XDG_CACHE_HOME": os.path.join(home, ".cache")})
        for name in ("DBUS_SESSION_BUS_ADDRESS", "AT_SPI_BUS_ADDRESS", "DISPLAY"):
            env.pop(name, None)
        return subprocess.call(["dbus-run-session", "--", sys.executable, os.path.abspath(__file__),
                                ordano], env=env)
    finally:
        shutil.rmtree(base, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
