"""Draws the images of the controls gallery (samples/skin/gallery.xml) into
the sample skin: state strips for buttons, check boxes, radio buttons, the
slider's thumb, bars, the combo box's arrow and the tree's folder buttons, as
PNG, and a spinner as an animated GIF. Shapes are filled with 4 x 4 samples
per pixel for smooth edges. The files are committed; run this again after a
change:  python3 samples/make_gallery_images.py [skin folder]"""
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'tests', 'lib'))

import imagefiles  # noqa: E402

SAMPLES = 4  # per axis and pixel

# The gallery's palette (the sample form's colours).
NAVY = (0x2D, 0x5B, 0x8C)
BLUE = (0x4F, 0x86, 0xBD)
BLUE_LIGHT = (0x64, 0x9D, 0xD6)
BLUE_PALE = (0xDD, 0xEA, 0xF7)
BORDER = (0xC5, 0xCE, 0xD9)
BORDER_DARK = (0x8A, 0x9B, 0xB0)
TRACK = (0xE1, 0xE7, 0xEE)
GREY = (0xD5, 0xDC, 0xE4)
GREY_TEXT = (0x6B, 0x7A, 0x8C)
WHITE = (0xFF, 0xFF, 0xFF)


# ---- Shapes: a test of one sample point ----------------------------------

def rounded_rect(left, top, right, bottom, radius):
    def inside(x, y):
        if not (left <= x < right and top <= y < bottom):
            return False
        cx = min(max(x, left + radius), right - radius)
        cy = min(max(y, top + radius), bottom - radius)
        return (x - cx) ** 2 + (y - cy) ** 2 <= radius ** 2
    return inside


def circle(cx, cy, radius):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= radius ** 2


def stroke(points, width):
    """A polyline of that width with round joints."""
    segments = list(zip(points, points[1:]))
    half = width / 2

    def inside(x, y):
        for (x0, y0), (x1, y1) in segments:
            dx, dy = x1 - x0, y1 - y0
            t = max(0.0, min(1.0, ((x - x0) * dx + (y - y0) * dy) / float(dx * dx + dy * dy)))
            if (x - x0 - t * dx) ** 2 + (y - y0 - t * dy) ** 2 <= half * half:
                return True
        return False
    return inside


def polygon(points):
    def inside(x, y):
        result = False
        for (x0, y0), (x1, y1) in zip(points, points[1:] + points[:1]):
            if (y0 > y) != (y1 > y) and x < x0 + (y - y0) * (x1 - x0) / (y1 - y0):
                result = not result
        return result
    return inside


def vertical_gradient(top_colour, bottom_colour, top, bottom):
    def colour(_x, y):
        t = min(max((y - top) / float(bottom - top), 0.0), 1.0)
        return tuple(a + (b - a) * t for a, b in zip(top_colour, bottom_colour))
    return colour


# ---- Canvas ----------------------------------------------------------------

class Canvas:
    """Premultiplied RGBA floats, filled shape by shape with "over"."""

    def __init__(self, width, height, background=None):
        self.width, self.height = width, height
        fill = (0.0, 0.0, 0.0, 0.0) if background is None else tuple(float(c) for c in background) + (255.0,)
        self.pixels = [list(fill) for _ in range(width * height)]

    def fill(self, shape, colour, box=None):
        """colour: (r, g, b) or a function of the pixel centre giving one."""
        left, top, right, bottom = box or (0, 0, self.width, self.height)
        for y in range(max(top, 0), min(bottom, self.height)):
            for x in range(max(left, 0), min(right, self.width)):
                hits = sum(1 for sy in range(SAMPLES) for sx in range(SAMPLES)
                           if shape(x + (sx + 0.5) / SAMPLES, y + (sy + 0.5) / SAMPLES))
                if hits == 0:
                    continue
                a = hits / float(SAMPLES * SAMPLES)
                rgb = colour(x + 0.5, y + 0.5) if callable(colour) else colour
                pixel = self.pixels[y * self.width + x]
                for i in range(3):
                    pixel[i] = rgb[i] * a + pixel[i] * (1 - a)
                pixel[3] = 255.0 * a + pixel[3] * (1 - a)

    def rgba(self, x, y):
        r, g, b, a = self.pixels[y * self.width + x]
        if a <= 0:
            return (0, 0, 0, 0)
        return tuple(int(round(min(255.0, c * 255.0 / a))) for c in (r, g, b)) + (int(round(a)),)

    def png(self):
        return imagefiles.png_bytes(self.width, self.height, self.rgba)


def strip(cell_width, height, painters):
    """One cell per painter, side by side; each painter draws at an x offset."""
    canvas = Canvas(cell_width * len(painters), height)
    for index, paint in enumerate(painters):
        paint(canvas, index * cell_width)
    return canvas


# ---- The images ------------------------------------------------------------

def button_cell(fill_top, fill_bottom, border, width=40, height=30):
    def paint(canvas, x):
        box = (x, 0, x + width, height)
        canvas.fill(rounded_rect(x, 0, x + width, height, 4), border, box)
        canvas.fill(rounded_rect(x + 1, 1, x + width - 1, height - 1, 3),
                    vertical_gradient(fill_top, fill_bottom, 1, height - 1), box)
    return paint


def buttons():
    """Normal, hot, pushed and disabled: a filled button for the 5-pixel
    corners of a nine-grid."""
    return strip(40, 30, [button_cell((0x5A, 0x92, 0xC9), (0x46, 0x7C, 0xB3), NAVY),
                          button_cell((0x72, 0xA9, 0xDF), (0x5A, 0x92, 0xC9), NAVY),
                          button_cell((0x33, 0x63, 0x96), (0x2D, 0x5B, 0x8C), NAVY),
                          button_cell((0xE6, 0xEA, 0xEF), GREY, BORDER)])


def fade_buttons():
    """Normal and hot of the fade button: an outlined button that fills."""
    return strip(40, 30, [button_cell(WHITE, WHITE, BLUE), button_cell(BLUE_PALE, (0xC9, 0xDD, 0xF2), BLUE)])


def check_boxes():
    """Unchecked, unchecked hot, checked."""
    def box(border, fill, mark):
        def paint(canvas, x):
            cell = (x, 0, x + 16, 16)
            canvas.fill(rounded_rect(x + 1, 1, x + 15, 15, 3), border, cell)
            canvas.fill(rounded_rect(x + 2, 2, x + 14, 14, 2), fill, cell)
            if mark:
                canvas.fill(stroke([(x + 4.5, 8.2), (x + 7, 10.8), (x + 11.6, 5.4)], 2.0), WHITE, cell)
        return paint
    return strip(16, 16, [box(BORDER_DARK, WHITE, False), box(BLUE, BLUE_PALE, False), box(BLUE, BLUE, True)])


def radio_buttons():
    """Off, off hot, on."""
    def radio(border, fill, dot):
        def paint(canvas, x):
            cell = (x, 0, x + 16, 16)
            canvas.fill(circle(x + 8, 8, 7), border, cell)
            canvas.fill(circle(x + 8, 8, 6), fill, cell)
            if dot:
                canvas.fill(circle(x + 8, 8, 3.5), BLUE, cell)
        return paint
    return strip(16, 16, [radio(BORDER_DARK, WHITE, False), radio(BLUE, BLUE_PALE, False), radio(BLUE, WHITE, True)])


def progress_bars():
    """The track and the fill of a 14-pixel progress bar, for 6-pixel
    corners at the left and right."""
    def track(canvas, x):
        canvas.fill(rounded_rect(x, 0, x + 20, 14, 7), BORDER, (x, 0, x + 20, 14))
        canvas.fill(rounded_rect(x + 1, 1, x + 19, 13, 6), TRACK, (x, 0, x + 20, 14))

    def fill(canvas, x):
        canvas.fill(rounded_rect(x, 0, x + 20, 14, 7),
                    vertical_gradient((0x6F, 0xC2, 0x6F), (0x4C, 0xA8, 0x4C), 0, 14), (x, 0, x + 20, 14))
    return strip(20, 14, [track, fill])


def slider_bars():
    """The track and the fill of a 16-pixel slider: a 4-pixel bar through the
    middle, transparent above and below."""
    def bar(colour):
        def paint(canvas, x):
            canvas.fill(rounded_rect(x, 6, x + 20, 10, 2), colour, (x, 0, x + 20, 16))
        return paint
    return strip(20, 16, [bar(TRACK), bar(BLUE)])


def thumbs():
    """Normal and hot (also pushed) thumb."""
    def thumb(fill):
        def paint(canvas, x):
            cell = (x, 0, x + 16, 16)
            canvas.fill(circle(x + 8, 8, 7.5), BLUE, cell)
            canvas.fill(circle(x + 8, 8, 5.5), fill, cell)
        return paint
    return strip(16, 16, [thumb(WHITE), thumb(BLUE_PALE)])


def combo_arrows():
    """Normal, hot, pushed, focused and disabled arrows, 20 x 24 each: a
    separator line and a chevron."""
    def arrow(background, colour):
        def paint(canvas, x):
            cell = (x, 0, x + 20, 24)
            if background:
                canvas.fill(lambda px, py: True, background, cell)
            canvas.fill(lambda px, py: x <= px < x + 1 and 4 <= py < 20, BORDER, cell)
            canvas.fill(stroke([(x + 6.5, 10), (x + 10.5, 14), (x + 14.5, 10)], 1.8), colour, cell)
        return paint
    return strip(20, 24, [arrow(None, GREY_TEXT), arrow(BLUE_PALE, NAVY), arrow((0xC9, 0xDD, 0xF2), NAVY),
                          arrow(None, BLUE), arrow(None, BORDER)])


def folders():
    """A tree node's folder button, collapsed and expanded."""
    def collapsed(canvas, x):
        canvas.fill(polygon([(x + 6, 4), (x + 11, 8), (x + 6, 12)]), GREY_TEXT, (x, 0, x + 16, 16))

    def expanded(canvas, x):
        canvas.fill(polygon([(x + 4, 6), (x + 12, 6), (x + 8, 11)]), NAVY, (x, 0, x + 16, 16))
    return strip(16, 16, [collapsed, expanded])


# ---- The spinner GIF ---------------------------------------------------------

SPINNER_SIZE = 32
SPINNER_DOTS = 8
# On the background of the gallery's tab pages.
SPINNER_PALETTE = [(0xF7, 0xF9, 0xFB), NAVY, BLUE_LIGHT, (0xC6, 0xD8, 0xEC)]


def spinner_frames():
    """Eight dots on a circle: the lead dot navy, the one behind it blue, the
    others pale; each frame moves the lead one dot on. A GIF of four colours,
    so the dots have hard edges."""
    frames = []
    for frame in range(SPINNER_DOTS):
        pixels = [0] * (SPINNER_SIZE * SPINNER_SIZE)
        for dot in range(SPINNER_DOTS):
            angle = 2 * math.pi * dot / SPINNER_DOTS - math.pi / 2
            inside = circle(16 + 11 * math.cos(angle), 16 + 11 * math.sin(angle), 3.4)
            colour = 1 + min((frame - dot) % SPINNER_DOTS, 2)
            for y in range(SPINNER_SIZE):
                for x in range(SPINNER_SIZE):
                    if inside(x + 0.5, y + 0.5):
                        pixels[y * SPINNER_SIZE + x] = colour
        frames.append(pixels)
    return frames


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), 'skin')
    images = {
        'button.png': buttons(),
        'fadebutton.png': fade_buttons(),
        'check.png': check_boxes(),
        'radio.png': radio_buttons(),
        'progress.png': progress_bars(),
        'slider.png': slider_bars(),
        'thumb.png': thumbs(),
        'arrow.png': combo_arrows(),
        'folder.png': folders(),
    }
    for name, canvas in images.items():
        imagefiles.write(os.path.join(folder, name), canvas.png())
    # Ten hundredths of a second a frame.
    frames = [(pixels, 10) for pixels in spinner_frames()]
    imagefiles.write(os.path.join(folder, 'spinner.gif'),
                     imagefiles.gif_bytes(SPINNER_SIZE, SPINNER_SIZE, SPINNER_PALETTE, frames))


if __name__ == '__main__':
    main()
