#!/usr/bin/env python3
"""The test player of the end-to-end tests. It knows the game only through screenshots and plays
it only through the mouse, as a person would.

Whatever differs from the known desktop picture is the game's: the score digits at the top right,
the weapon icon at the top left, the banner at the top centre, the weapon under the mouse and the
insects. Differing pixels are grouped into blobs; a compact blob outside those known regions is an
insect (or a fading splat).

  player.py watch DESKTOP --seconds S   watches without a click: insects move, leave no trails,
                                        and the score falls only through escapes
  player.py hunt DESKTOP --seconds S    clicks insects until the fly swatter's banner shows
  player.py pick DESKTOP --out FILE     keeps the screenshot of the next --seconds that shows the
                                        most of the insects, as a PNG
  player.py score DESKTOP --zero SHOT   prints what the score says now: zero, negative or
                                        positive; SHOT is a screenshot of the start's "0"
  player.py measure DESKTOP --seconds S prints the boxes of the score, the weapon icon and the
                                        insects in view on screenshots of the next seconds
  player.py seen DESKTOP --region R ... watches until an insect has been seen in each region (a
                                        monitor) or --seconds have passed; with --hunt it clicks
                                        the insects it sees, so that new ones come

All take --scale N for a game drawn at scale N (every box of the game N times as large), and
--home WxH+X+Y for a game over several monitors: the monitor that holds its score and icon; and
--monitor WxH+X+Y for a game on one monitor of several: the screenshots are of that part of the
root window, the desktop picture is that monitor's, and the boxes count from its corner.

Both take --mouse X,Y (where the mouse is, so the weapon there is left out) and --exclude WxH+X+Y
(more regions to leave out). Standard library only; screenshots come from ImageMagick's import.
"""

import argparse
import math
import subprocess
import sys
import time

# A pixel differs from the desktop when its channels differ by more than this, summed.
TOLERANCE = 30
# Differing pixels closer than about one cell join the same blob (an insect's legs and body).
CELL = 4
# The largest insect's background box; nothing an insect draws reaches beyond it.
INSECT_BOX = 81

# The score digits: boxes of 22 x 30 at y 2, right-aligned, the last ending 20 pixels left of the
# screen's right edge; at most 11 characters.
DIGIT_WIDTH = 22
DIGIT_HEIGHT = 30
DIGIT_TOP = 2
SCORE_RIGHT_MARGIN = 20
SCORE_SLOTS = 11
# The weapon icon at (0, 0): the newspaper's 33 x 63 is the tallest, the pistol's 41 the widest.
ICON_AREA = (0, 0, 48, 70)
# The banner: 360 x 56 at the top centre.
BANNER_WIDTH = 360
BANNER_HEIGHT = 56
# The weapon's picture is centred on the mouse; the newspaper's is 66 x 126.
WEAPON_HALF = (36, 66)
# The game's screen scale: every box above is that many times as large (--scale).
SCALE = 1


def log(*words):
    print("player:", *words, file=sys.stderr, flush=True)


def parse_ppm(data):
    """Width, height and RGB bytes of a binary 8-bit PPM."""
    fields = []
    pos = 0
    while len(fields) < 4:
        while data[pos:pos + 1].isspace():
            pos += 1
        if data[pos:pos + 1] == b"#":
            pos = data.index(b"\n", pos)
            continue
        end = pos
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(data[pos:end])
        pos = end
    if fields[0] != b"P6" or fields[3] != b"255":
        raise ValueError("not an 8-bit binary PPM")
    width, height = int(fields[1]), int(fields[2])
    pixels = data[pos + 1:pos + 1 + width * height * 3]
    if len(pixels) != width * height * 3:
        raise ValueError("short PPM")
    return width, height, pixels


def load_picture(path):
    data = subprocess.run(["convert", path, "-depth", "8", "ppm:-"], check=True,
                          stdout=subprocess.PIPE).stdout
    return parse_ppm(data)


class Rect:
    def __init__(self, x, y, w, h):
        self.x0, self.y0, self.x1, self.y1 = x, y, x + w, y + h

    @staticmethod
    def parse(text):
        size, x, y = text.replace("-", "+-").split("+")[:3]
        w, h = size.split("x")
        return Rect(int(x), int(y), int(w), int(h))

    def contains(self, x, y):
        return self.x0 <= x < self.x1 and self.y0 <= y < self.y1

    def near(self, blob, margin):
        return (blob.x0 < self.x1 + margin and blob.x1 > self.x0 - margin and
                blob.y0 < self.y1 + margin and blob.y1 > self.y0 - margin)


class Blob:
    def __init__(self, pixels):
        xs = [p[0] for p in pixels]
        ys = [p[1] for p in pixels]
        self.x0, self.x1 = min(xs), max(xs) + 1
        self.y0, self.y1 = min(ys), max(ys) + 1
        self.count = len(pixels)
        self.cx = sum(xs) / len(xs)
        self.cy = sum(ys) / len(ys)

    @property
    def width(self):
        return self.x1 - self.x0

    @property
    def height(self):
        return self.y1 - self.y0

    def signature(self):
        return (self.x0, self.y0, self.x1, self.y1, self.count)

    def __str__(self):
        return f"{self.width}x{self.height}+{self.x0}+{self.y0} ({self.count} px)"


class Screen:
    """The screen as screenshots show it, against the known desktop picture."""

    def __init__(self, desktop_path, monitor=None, home=None):
        self.width, self.height, self.desktop = load_picture(desktop_path)
        self.monitor = monitor
        self.row = self.width * 3
        self.home = home or Rect(0, 0, self.width, self.height)
        left, top, right = self.home.x0, self.home.y0, self.home.x1
        self.score_area = Rect(right - SCORE_RIGHT_MARGIN - SCORE_SLOTS * DIGIT_WIDTH - 2, top,
                               SCORE_SLOTS * DIGIT_WIDTH + SCORE_RIGHT_MARGIN + 2,
                               DIGIT_TOP + DIGIT_HEIGHT + 2)
        self.icon_area = Rect(left + ICON_AREA[0], top + ICON_AREA[1], ICON_AREA[2], ICON_AREA[3])
        self.banner = Rect((left + right) // 2 - BANNER_WIDTH // 2, top, BANNER_WIDTH, BANNER_HEIGHT)

    def grab(self):
        """A screenshot and the moment it shows (the middle of the grab)."""
        before = time.monotonic()
        command = ["import", "-window", "root"]
        if self.monitor:
            m = self.monitor
            command += ["-crop", f"{m.x1 - m.x0}x{m.y1 - m.y0}+{m.x0}+{m.y0}", "+repage"]
        data = subprocess.run(command + ["-depth", "8", "ppm:-"], check=True, stdout=subprocess.PIPE).stdout
        after = time.monotonic()
        width, height, pixels = parse_ppm(data)
        if (width, height) != (self.width, self.height):
            raise ValueError(f"the screen is {width}x{height}, the desktop picture "
                             f"{self.width}x{self.height}")
        return pixels, (before + after) / 2

    def differs(self, shot, x, y):
        i = (y * self.width + x) * 3
        d = self.desktop
        return abs(shot[i] - d[i]) + abs(shot[i + 1] - d[i + 1]) + abs(shot[i + 2] - d[i + 2]) > TOLERANCE

    def differing(self, shot, region=None):
        """The differing pixels, inside region if given, else on the whole screen."""
        x0, y0, x1, y1 = (0, 0, self.width, self.height) if region is None else (
            max(region.x0, 0), max(region.y0, 0), min(region.x1, self.width), min(region.y1, self.height))
        chunk = 16 * 3
        found = []
        d = self.desktop
        for y in range(y0, y1):
            start, end = y * self.row + x0 * 3, y * self.row + x1 * 3
            if shot[start:end] == d[start:end]:
                continue
            for c in range(start, end, chunk):
                e = min(c + chunk, end)
                if shot[c:e] == d[c:e]:
                    continue
                for i in range(c, e, 3):
                    if abs(shot[i] - d[i]) + abs(shot[i + 1] - d[i + 1]) + abs(shot[i + 2] - d[i + 2]) > TOLERANCE:
                        found.append(((i - y * self.row) // 3, y))
        return found

    def blobs(self, shot, excluded):
        """Groups of differing pixels outside the excluded rectangles, largest first."""
        cells = {}
        for x, y in self.differing(shot):
            if any(r.contains(x, y) for r in excluded):
                continue
            cells.setdefault((x // CELL, y // CELL), []).append((x, y))
        blobs = []
        seen = set()
        for cell in cells:
            if cell in seen:
                continue
            seen.add(cell)
            stack, pixels = [cell], []
            while stack:
                cx, cy = stack.pop()
                pixels.extend(cells[(cx, cy)])
                for nx in (cx - 1, cx, cx + 1):
                    for ny in (cy - 1, cy, cy + 1):
                        if (nx, ny) in cells and (nx, ny) not in seen:
                            seen.add((nx, ny))
                            stack.append((nx, ny))
            blobs.append(Blob(pixels))
        blobs.sort(key=lambda b: -b.count)
        return blobs

    def digit_slot(self, k):
        """The box of the k-th score character counted from the right, k from 1."""
        x = self.home.x1 - SCORE_RIGHT_MARGIN - k * DIGIT_WIDTH
        return Rect(x, self.home.y0 + DIGIT_TOP, DIGIT_WIDTH, DIGIT_HEIGHT)

    def slot_pixels(self, shot, k):
        r = self.digit_slot(k)
        return b"".join(shot[y * self.row + r.x0 * 3:y * self.row + r.x1 * 3] for y in range(r.y0, r.y1))

    def read_score(self, shot, zero):
        """What the score digits say: "zero" (the single digit matches the start's "0"),
        "negative" (the leftmost character is the minus bar), "positive", or None when nothing
        readable shows. zero is the slot of the start's "0", as slot_pixels gives it."""
        present = []
        for k in range(1, SCORE_SLOTS + 1):
            pixels = self.differing(shot, self.digit_slot(k))
            if len(pixels) < 20:
                break
            present.append(pixels)
        if not present:
            return None
        if len(present) == 1:
            here = self.slot_pixels(shot, 1)
            mismatched = sum(1 for i in range(0, len(here), 3)
                             if abs(here[i] - zero[i]) + abs(here[i + 1] - zero[i + 1]) +
                             abs(here[i + 2] - zero[i + 2]) > TOLERANCE)
            return "zero" if mismatched <= 10 else "positive"
        leftmost = present[-1]
        rows = max(p[1] for p in leftmost) - min(p[1] for p in leftmost) + 1
        columns = max(p[0] for p in leftmost) - min(p[0] for p in leftmost) + 1
        # The minus is a bar: wide and low. Every digit fills most of the box's height.
        return "negative" if rows <= DIGIT_HEIGHT // 2 and columns >= DIGIT_WIDTH // 3 else "positive"

    def score_undisturbed(self, shot, insects):
        """No insect blob touches or approaches the score, and nothing differs in the score area
        outside the digit boxes, so a reading shows the digits alone."""
        if any(self.score_area.near(b, 50) for b in insects):
            return False
        top = self.score_area.y0
        below = Rect(self.score_area.x0, top + DIGIT_TOP + DIGIT_HEIGHT, self.score_area.x1 - self.score_area.x0,
                     self.score_area.y1 - top - DIGIT_TOP - DIGIT_HEIGHT)
        above = Rect(self.score_area.x0, top, self.score_area.x1 - self.score_area.x0, DIGIT_TOP)
        return not self.differing(shot, below) and not self.differing(shot, above)

    def banner_shown(self, shot):
        r = self.banner
        return len(self.differing(shot, r)) > (r.x1 - r.x0) * (r.y1 - r.y0) // 2


def weapon_area(mouse):
    x, y = mouse
    return Rect(x - WEAPON_HALF[0], y - WEAPON_HALF[1], 2 * WEAPON_HALF[0], 2 * WEAPON_HALF[1])


def xdotool(*args):
    subprocess.run(["xdotool", *map(str, args)], check=True)


def watch(screen, args):
    """Insects move over the desktop and leave nothing behind; no click, so the score can only
    fall, by escapes."""
    excluded = [screen.score_area, screen.icon_area, weapon_area(args.mouse)] + args.exclude
    zero = None
    grabs = with_insects = pairs = moves = 0
    readings = []
    previous = None
    previous_blobs = []
    history = []  # the blob signatures of each grab, newest last
    start = time.monotonic()
    while True:
        elapsed = time.monotonic() - start
        escaped = "negative" in readings
        if elapsed >= args.seconds and (escaped or not args.expect_escape or elapsed >= args.max_seconds):
            break
        shot, _ = screen.grab()
        grabs += 1
        if zero is None:
            zero = screen.slot_pixels(shot, 1)
            if len(screen.differing(shot, screen.digit_slot(1))) < 20:
                log("FAIL: the first screenshot shows no score digit")
                return 1
        blobs = screen.blobs(shot, excluded)
        for b in blobs:
            if b.width > INSECT_BOX or b.height > INSECT_BOX:
                log(f"FAIL: grab {grabs}: {b} is larger than any insect: a trail or a stray picture")
                return 1
        if len(blobs) > args.max_blobs:
            log(f"FAIL: grab {grabs}: {len(blobs)} blobs, at most {args.max_blobs} insects expected:",
                ", ".join(map(str, blobs)))
            return 1
        signatures = {b.signature() for b in blobs}
        history.append(signatures)
        # Something that stays exactly as it is for several seconds is no insect but a leftover.
        still = args.still_grabs
        if len(history) > still:
            for sig in signatures:
                if all(sig in h for h in history[-still - 1:-1]):
                    log(f"FAIL: grab {grabs}: a blob {sig} has not changed for {still} grabs: a leftover picture")
                    return 1
        if blobs:
            with_insects += 1
            if previous_blobs:
                pairs += 1
                if signatures != {b.signature() for b in previous_blobs}:
                    moves += 1
        clean = screen.score_undisturbed(shot, blobs) and screen.score_undisturbed(
            previous, previous_blobs) if previous is not None else False
        reading = screen.read_score(shot, zero) if clean else "disturbed"
        readings.append(reading)
        if reading in ("positive", None):
            log(f"FAIL: grab {grabs}: the score reads {reading} without any click")
            return 1
        previous, previous_blobs = shot, blobs
        time.sleep(args.interval)
    counts = {r: readings.count(r) for r in set(readings)}
    log(f"{grabs} grabs in {time.monotonic() - start:.0f} s, {with_insects} with insects, {moves} of {pairs} pairs moved; score readings {counts}")
    if with_insects < grabs // 2:
        log("FAIL: insects showed in fewer than half of the screenshots")
        return 1
    if moves < pairs * 2 // 3 or pairs == 0:
        log("FAIL: the insects did not move between most screenshots")
        return 1
    if counts.get("zero", 0) + counts.get("negative", 0) < grabs // 4:
        log("FAIL: the score was readable in fewer than a quarter of the screenshots")
        return 1
    if args.expect_escape and counts.get("negative", 0) == 0:
        log(f"FAIL: no insect escaped in {args.max_seconds:.0f} s: the score never went below zero")
        return 1
    return 0


def hunt(screen, args):
    """Clicks at insects until the fly swatter's banner shows. Each target is seen on two
    screenshots, so the click can lead it by its speed."""
    mouse = args.mouse
    start = time.monotonic()
    end = start + args.seconds
    recent = []  # (x, y, when) of clicks: the splats lie there for a while
    clicks = 0

    def look():
        shot, when = screen.grab()
        if screen.banner_shown(shot):
            return shot, when, None
        excluded = [screen.score_area, screen.icon_area, screen.banner, weapon_area(mouse)] + args.exclude
        insects = [b for b in screen.blobs(shot, excluded)
                   if b.width <= INSECT_BOX and b.height <= INSECT_BOX and b.count >= 15]
        return shot, when, insects

    while time.monotonic() < end:
        _, first_when, first = look()
        if first is None:
            break
        if not first:
            time.sleep(0.05)
            continue
        _, second_when, second = look()
        if second is None:
            break
        now = time.monotonic()
        recent = [c for c in recent if now - c[2] < args.splat_seconds]
        targets = []
        for b in second:
            match = min(first, key=lambda a: math.hypot(a.cx - b.cx, a.cy - b.cy))
            distance = math.hypot(match.cx - b.cx, match.cy - b.cy)
            dt = second_when - first_when
            vx, vy = ((b.cx - match.cx) / dt, (b.cy - match.cy) / dt) if distance < 60 else (0.0, 0.0)
            moving = math.hypot(vx, vy) > 10
            near_click = any(math.hypot(b.cx - x, b.cy - y) < 45 for x, y, _ in recent)
            if not moving and near_click:
                continue
            targets.append((not moving, math.hypot(b.cx - mouse[0], b.cy - mouse[1]), b, vx, vy))
        if not targets:
            time.sleep(0.05)
            continue
        targets.sort(key=lambda t: (t[0], t[1]))
        _, _, b, vx, vy = targets[0]
        lead = time.monotonic() - second_when + args.strike_delay
        x = min(max(int(b.cx + vx * lead), 0), screen.width - 1)
        y = min(max(int(b.cy + vy * lead), 0), screen.height - 1)
        corner = (screen.monitor.x0, screen.monitor.y0) if screen.monitor else (0, 0)
        xdotool("mousemove", "--sync", x + corner[0], y + corner[1], "click", 1)
        mouse = (x, y)
        clicks += 1
        recent.append((x, y, time.monotonic()))
        log(f"{time.monotonic() - start:6.2f}s click {clicks} at {x},{y} on {b} moving {vx:.0f},{vy:.0f} px/s")
        # The strike follows the mouse until its strike frame: let it land where it was aimed.
        time.sleep(args.strike_delay)
    else:
        log(f"FAIL: no banner after {args.seconds} s and {clicks} clicks")
        return 1
    log(f"the banner shows after {time.monotonic() - start:.1f} s and {clicks} clicks")
    print(f"{mouse[0]} {mouse[1]}")
    return 0


def score(screen, args):
    """Reads the score once nothing crosses it, for up to --seconds."""
    _, _, start = load_picture(args.zero)
    zero = screen.slot_pixels(start, 1)
    excluded = [screen.icon_area, weapon_area(args.mouse)] + args.exclude
    end = time.monotonic() + args.seconds
    while time.monotonic() < end:
        shot, _ = screen.grab()
        insects = [b for b in screen.blobs(shot, excluded + [screen.score_area])]
        if screen.score_undisturbed(shot, insects):
            print(screen.read_score(shot, zero))
            return 0
        time.sleep(0.2)
    log(f"FAIL: insects kept crossing the score for {args.seconds} s")
    return 1


def pick(screen, args):
    """Of the screenshots of the next --seconds, keeps the one with the most insect pixels in
    blobs clear of the screen's edges (insects wholly in view)."""
    excluded = [screen.score_area, screen.icon_area, screen.banner, weapon_area(args.mouse)] + args.exclude
    best, best_value = None, -1
    end = time.monotonic() + args.seconds
    while time.monotonic() < end:
        shot, _ = screen.grab()
        value = sum(b.count for b in screen.blobs(shot, excluded)
                    if b.count >= 150 and b.x0 > 2 and b.y0 > 2 and
                    b.x1 < screen.width - 2 and b.y1 < screen.height - 2)
        if value > best_value:
            best, best_value = shot, value
        time.sleep(0.1)
    header = f"P6 {screen.width} {screen.height} 255\n".encode()
    subprocess.run(["convert", "ppm:-", "-strip", "-define", "png:compression-level=9", args.out],
                   input=header + best, check=True)
    log(f"kept a screenshot with {best_value} insect pixels in {args.out}")
    return 0


def measure(screen, args):
    """The boxes of what the game shows, one "WHAT WIDTH HEIGHT" line each: the score's "0" and the
    weapon icon (the bounds of their pixels) on the first screenshot, and every insect wholly in
    view, clear of the other boxes, on screenshots of the next --seconds."""
    excluded = [screen.score_area, screen.icon_area, screen.banner, weapon_area(args.mouse)] + args.exclude
    end = time.monotonic() + args.seconds
    first = True
    while first or time.monotonic() < end:
        shot, _ = screen.grab()
        if first:
            for what, area in (("score", screen.score_area), ("icon", screen.icon_area)):
                pixels = screen.differing(shot, area)
                if pixels:
                    box = Blob(pixels)
                    print(what, box.width, box.height)
            first = False
        for b in screen.blobs(shot, excluded):
            clear = b.x0 > 2 and b.y0 > 2 and b.x1 < screen.width - 2 and b.y1 < screen.height - 2
            if clear and b.count >= 150 * SCALE * SCALE and not any(r.near(b, 4 * SCALE) for r in excluded):
                print("insect", b.width, b.height)
        time.sleep(0.2)
    return 0


def seen(screen, args):
    """An insect in each --region (a monitor) at some time within --seconds: a blob of an insect's
    size whose middle lies in the region, clear of the score, the icon and the weapon. With --hunt
    every insect seen is clicked at: a kill frees its place for a new insect at the field's edge,
    and the points bring more insects at a time."""
    mouse = args.mouse
    start = time.monotonic()
    unseen = list(args.region)
    recent = []  # (x, y, when) of clicks: the splats lie there for a while
    while unseen and time.monotonic() - start < args.seconds:
        shot, _ = screen.grab()
        now = time.monotonic()
        recent = [c for c in recent if now - c[2] < args.splat_seconds]
        excluded = [screen.score_area, screen.icon_area, screen.banner, weapon_area(mouse)] + args.exclude
        insects = []
        for b in screen.blobs(shot, excluded):
            if b.count < 100 * SCALE * SCALE or b.width > INSECT_BOX or b.height > INSECT_BOX:
                continue
            if any(math.hypot(b.cx - x, b.cy - y) < 45 for x, y, _ in recent):
                continue
            insects.append(b)
            middle = ((b.x0 + b.x1) // 2, (b.y0 + b.y1) // 2)
            for region in [r for r in unseen if r.contains(*middle)]:
                log(f"an insect at {middle[0]},{middle[1]} after {now - start:.1f} s: {b}")
                unseen.remove(region)
        if args.hunt and insects:
            b = min(insects, key=lambda i: math.hypot(i.cx - mouse[0], i.cy - mouse[1]))
            mouse = (int(b.cx), int(b.cy))
            xdotool("mousemove", "--sync", mouse[0], mouse[1], "click", 1)
            recent.append((mouse[0], mouse[1], time.monotonic()))
            time.sleep(args.strike_delay)
        time.sleep(0.2)
    for r in unseen:
        log(f"FAIL: no insect seen in {r.x1 - r.x0}x{r.y1 - r.y0}+{r.x0}+{r.y0} within {args.seconds} s")
    return 1 if unseen else 0


def apply_scale(scale):
    """Every box of the game's screen scale times as large."""
    global SCALE, CELL, INSECT_BOX, DIGIT_WIDTH, DIGIT_HEIGHT, DIGIT_TOP, SCORE_RIGHT_MARGIN, ICON_AREA
    global BANNER_WIDTH, BANNER_HEIGHT, WEAPON_HALF
    SCALE = scale
    CELL *= scale
    INSECT_BOX *= scale
    DIGIT_WIDTH *= scale
    DIGIT_HEIGHT *= scale
    DIGIT_TOP *= scale
    SCORE_RIGHT_MARGIN *= scale
    ICON_AREA = tuple(v * scale for v in ICON_AREA)
    BANNER_WIDTH *= scale
    BANNER_HEIGHT *= scale
    WEAPON_HALF = tuple(v * scale for v in WEAPON_HALF)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("mode", choices=["watch", "hunt", "score", "pick", "measure", "seen"])
    parser.add_argument("desktop", help="the desktop picture the screen shows beneath the game")
    parser.add_argument("--seconds", type=float, default=30)
    parser.add_argument("--mouse", type=lambda s: tuple(map(int, s.split(","))), required=True,
                        help="X,Y of the mouse, where the weapon is drawn")
    parser.add_argument("--exclude", type=Rect.parse, action="append", default=[],
                        help="WxH+X+Y: a region to leave out")
    parser.add_argument("--interval", type=float, default=0.5, help="watch: seconds between screenshots")
    parser.add_argument("--max-blobs", type=int, default=4, help="watch: the most blobs one screenshot may hold")
    parser.add_argument("--still-grabs", type=int, default=8,
                        help="watch: a blob unchanged over this many screenshots is a leftover")
    parser.add_argument("--expect-escape", action="store_true",
                        help="watch: the score must go below zero; watches on until it does")
    parser.add_argument("--max-seconds", type=float, default=60,
                        help="watch: how long to wait for an escape beyond --seconds")
    parser.add_argument("--out", help="pick: the PNG file to write")
    parser.add_argument("--zero", help="score: a screenshot that shows the score 0")
    parser.add_argument("--strike-delay", type=float, default=0.2,
                        help="hunt: seconds from a click to the strike frame")
    parser.add_argument("--splat-seconds", type=float, default=5,
                        help="hunt: how long a still blob where a click fell counts as a splat")
    parser.add_argument("--scale", type=int, default=1, help="the game's screen scale")
    parser.add_argument("--monitor", type=Rect.parse, help="WxH+X+Y: the monitor the game covers")
    parser.add_argument("--home", type=Rect.parse, help="WxH+X+Y: the monitor with the score and icon")
    parser.add_argument("--region", type=Rect.parse, action="append", default=[],
                        help="seen: WxH+X+Y, a region (a monitor) an insect must be seen in")
    parser.add_argument("--hunt", action="store_true", help="seen: click the insects seen")
    args = parser.parse_args()
    apply_scale(args.scale)
    screen = Screen(args.desktop, args.monitor, args.home)
    return {"watch": watch, "hunt": hunt, "score": score, "pick": pick, "measure": measure,
            "seen": seen}[args.mode](screen, args)


if __name__ == "__main__":
    sys.exit(main())
