"""Where the windows come on a real desktop (Xvfb and openbox), measured
with the frames the window manager gives them:

- the main window at its stored place, (220, 119), wherever it fits;
- moved onto the screen's free area where a scale factor makes it too big
  for that place;
- the About dialog centred over the main window on its first showing as on
  later ones (its frame does not exist before the first one).

Usage: check_placement.py PROGRAM
"""

import os
import sys

# The desktop session, shared with the Windows edition's desktop test.
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "desktop"))
from desktop_session import ABOUT_BUTTON, ABOUT_CAPTION, CAPTION, Desktop, check, main

STORED = (220, 119)


def centre(frame):
    left, top, width, height = frame
    return (left + width / 2, top + height / 2)


def on_area(frame, area):
    """Whether the frame lies on the area; a frame taller or wider than the
    area must start at its edge, title bar first."""
    left, top, width, height = frame
    a_left, a_top, a_width, a_height = area
    fits_across = left >= a_left and left + width <= a_left + a_width
    fits_down = top >= a_top and top + height <= a_top + a_height
    if width > a_width:
        fits_across = left == a_left
    if height > a_height:
        fits_down = top == a_top
    return fits_across and fits_down


def main_window_at_its_place(program, width, height, scale, stored_fits):
    with Desktop(width, height) as desktop:
        desktop.start(program, QT_SCALE_FACTOR=str(scale))
        frame = desktop.frame(desktop.window(CAPTION))
        area = desktop.work_area()
        print(f"{width}×{height}, scale {scale}: main window's frame {frame}, free area {area}")
        check(on_area(frame, area), f"the main window {frame} is not on the free area {area}")
        if stored_fits:
            check(frame[:2] == tuple(v * scale for v in STORED),
                  f"the main window is at {frame[:2]}, not at its stored place")


def about_centred(program):
    with Desktop(1280, 1024) as desktop:
        desktop.start(program)
        main = desktop.window(CAPTION)
        main_frame = desktop.frame(main)
        for showing in ("first", "second", "third"):
            desktop.click(main, *ABOUT_BUTTON)
            about = desktop.window(ABOUT_CAPTION)
            about_frame = desktop.frame(about)
            off = tuple(a - m for a, m in zip(centre(about_frame), centre(main_frame)))
            print(f"About, {showing} showing: frame {about_frame}, its centre off the main window's by {off}")
            check(max(abs(v) for v in off) <= 1, f"the About dialog is off centre by {off} on its {showing} showing")
            desktop.keys("Escape")
            desktop.gone(ABOUT_CAPTION)


def run(program):
    main_window_at_its_place(program, 1280, 1024, 1, stored_fits=True)
    main_window_at_its_place(program, 1280, 1024, 2, stored_fits=False)
    main_window_at_its_place(program, 1920, 1200, 2, stored_fits=False)
    main_window_at_its_place(program, 800, 600, 1, stored_fits=False)
    about_centred(program)


if __name__ == "__main__":
    main(run)
