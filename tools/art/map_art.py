#!/usr/bin/env python3
"""Writes the images of the map screens into resources/images, in the style of make_art.py:
the markers, the vehicle call-out and the buttons laid over the map.

    python3 tools/art/map_art.py <repo> <render-binary>

Lettering is turned into outlines by `render textpath`, so a marker reads the same on any device.
A name asked for with ".png" is served by the SVG of its base name (Images::path); the route start
"导航_起点.png" differs from the phone marker "导航_起点" and so has its own "导航_起点.png.svg".
"""
import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_art import ACCENT, ACCENT_DARK, DARK, LINE, MID, WHITE, glyph, pin_path, soft_shadow, svg  # noqa: E402

START = "#22A55B"
START_DARK = "#17803F"
END = "#E5484D"
END_DARK = "#B8282D"
OFFLINE = "#8C8C8C"
OFFLINE_DARK = "#666666"
FENCE = "#0E80FA"
CJK = "WenQuanYi Micro Hei"
LATIN = "DejaVu Sans"

RENDER = None

CAR_TOP = ('<path d="M7.5 3.5 C7.5 2 9 1 12 1 C15 1 16.5 2 16.5 3.5 V20.5 C16.5 22 15 23 12 23 C9 23 7.5 22 7.5 20.5 Z"/>')
SEARCH = '<circle cx="10.5" cy="10.5" r="6"/><path d="M15 15 L20.5 20.5"/>'
LOCATE = ('<circle cx="12" cy="12" r="6.5"/><circle cx="12" cy="12" r="2.2"/>'
          '<path d="M12 2.5 V5.5"/><path d="M12 18.5 V21.5"/><path d="M2.5 12 H5.5"/><path d="M18.5 12 H21.5"/>')
PANORAMA = ('<path d="M2.5 7 C8.5 5 15.5 5 21.5 7 V17 C15.5 15 8.5 15 2.5 17 Z"/>'
            '<path d="M5 14.6 L9.2 10.5 L12.2 13.2 L14.5 11 L19 14.6"/><circle cx="16.4" cy="8.6" r="1.1"/>')


def text_path(text, size, family):
    out = subprocess.run([RENDER, "textpath", text, str(size), family], check=True, capture_output=True,
                         text=True, env=dict(os.environ, QT_QPA_PLATFORM="offscreen"))
    return out.stdout.strip()


def lettering(text, cx, cy, size, color, family):
    return f'<path transform="translate({cx} {cy})" d="{text_path(text, size, family)}" fill="{color}"/>'


def family_of(text):
    return LATIN if text.isascii() else CJK


# --- Markers -------------------------------------------------------------------------------


def pin(width, height, color, dark, inner):
    """A map pin whose tip is the bottom middle of the image (the markers lift by half their height)."""
    head = width - 4
    shape = f'<path d="{pin_path(width / 2, 1.2, head)}"/>'
    body = soft_shadow(shape, steps=2, spread=0.6, opacity=0.08, dy=0.6)
    body += f'<path d="{pin_path(width / 2, 1.2, head)}" fill="{color}" stroke="{dark}" stroke-width="1"/>'
    return svg(width, height, body + inner(width / 2, 1.2 + head / 2, head / 2))


def lettered_pin(color, dark, text):
    size = 13 if len(text) == 1 and not text.isascii() else 14
    return pin(28, 35, color, dark, lambda cx, cy, r: (
        f'<circle cx="{cx}" cy="{cy}" r="{r - 2.6:.2f}" fill="{WHITE}"/>'
        + lettering(text, cx, cy, size, dark, family_of(text))))


def car_pin(color, dark):
    return pin(28, 35, color, dark, lambda cx, cy, r: (
        f'<circle cx="{cx}" cy="{cy}" r="{r - 2.6:.2f}" fill="{WHITE}"/>'
        + glyph("carfront", cx - 7.5, cy - 7.8, 15, dark, width=1.8)))


def phone_pin():
    """The phone: an accent pin with a white person mark; its heading mark sits at its foot."""
    return pin(28, 35, ACCENT, ACCENT_DARK, lambda cx, cy, r: (
        f'<circle cx="{cx}" cy="{cy}" r="{r - 2.6:.2f}" fill="{WHITE}"/>'
        + glyph("user", cx - 6.5, cy - 6.8, 13, ACCENT_DARK, width=2.0)))


def route_start():
    """Where the route leaves the phone: a green disc with a white walking flag, tip at the bottom."""
    body = soft_shadow('<circle cx="17.5" cy="15" r="12"/>', steps=2, spread=0.6, opacity=0.08, dy=0.6)
    body += f'<path d="M12.5 24.5 L17.5 34.5 L22.5 24.5 Z" fill="{START_DARK}"/>'
    body += f'<circle cx="17.5" cy="15" r="12.5" fill="{START}" stroke="{START_DARK}" stroke-width="1"/>'
    body += f'<path d="M14 22 V8.2" stroke="{WHITE}" stroke-width="2" stroke-linecap="round"/>'
    body += f'<path d="M14 8.2 H22.5 L20.4 11.3 L22.5 14.4 H14 Z" fill="{WHITE}"/>'
    return svg(35, 35, body)


def heading_mark():
    """The phone's position and the way it faces: a dot with a beam pointing up (it turns with the heading)."""
    body = ('<defs><radialGradient id="beam" cx="17.5" cy="17.5" r="17" gradientUnits="userSpaceOnUse">'
            f'<stop offset="0.2" stop-color="{ACCENT}" stop-opacity="0.85"/>'
            f'<stop offset="1" stop-color="{ACCENT}" stop-opacity="0.15"/></radialGradient></defs>')
    body += '<path d="M17.5 17.5 L8 1.5 A18 18 0 0 1 27 1.5 Z" fill="url(#beam)"/>'
    body += f'<circle cx="17.5" cy="17.5" r="7.2" fill="{WHITE}"/>'
    body += f'<circle cx="17.5" cy="17.5" r="5.2" fill="{ACCENT}"/>'
    body += f'<path d="M17.5 13.6 L20 19.8 L17.5 18.5 L15 19.8 Z" fill="{WHITE}"/>'
    return svg(35, 35, body)


def fence_centre():
    """The fence's centre: a white target with a blue ring and cross, readable over the blue fence."""
    body = soft_shadow('<circle cx="15" cy="15" r="12"/>', steps=2, spread=0.6, opacity=0.1, dy=0.6)
    body += f'<circle cx="15" cy="15" r="12.5" fill="{WHITE}" stroke="{FENCE}" stroke-width="2.4"/>'
    body += f'<path d="M15 5.5 V11 M15 19 V24.5 M5.5 15 H11 M19 15 H24.5" stroke="{ACCENT_DARK}" stroke-width="2" stroke-linecap="round"/>'
    body += f'<circle cx="15" cy="15" r="3" fill="{END}"/>'
    return svg(30, 30, body)


def tracked_car():
    """The moving car seen from above, nose up (it is turned by the course)."""
    body = soft_shadow('<rect x="3.5" y="2" width="18" height="36" rx="7"/>', steps=2, spread=0.6, opacity=0.12, dy=0.8)
    body += f'<rect x="3.5" y="2" width="18" height="36" rx="7" fill="{ACCENT}" stroke="{ACCENT_DARK}" stroke-width="1"/>'
    body += '<path d="M6.5 12.5 C9 10.5 16 10.5 18.5 12.5 L17.2 17 C14.5 16.2 10.5 16.2 7.8 17 Z" fill="#CFE2FB"/>'
    body += '<path d="M7.8 29 C10.5 29.8 14.5 29.8 17.2 29 L18 32.5 C15.5 34 9.5 34 7 32.5 Z" fill="#CFE2FB"/>'
    body += f'<rect x="7.8" y="18.5" width="9.4" height="9.3" rx="1.5" fill="{ACCENT_DARK}" fill-opacity="0.35"/>'
    body += f'<circle cx="7" cy="4.6" r="1.3" fill="#FFF3B0"/><circle cx="18" cy="4.6" r="1.3" fill="#FFF3B0"/>'
    body += f'<rect x="1.8" y="13" width="2.2" height="3" rx="1" fill="{ACCENT_DARK}"/>'
    body += f'<rect x="21" y="13" width="2.2" height="3" rx="1" fill="{ACCENT_DARK}"/>'
    return svg(25, 40, body)


# --- Call-out ---------------------------------------------------------------------------------


def callout_bubble():
    """260 x 150: a white card of 140 with a 10-point pointer at the bottom middle."""
    w, h, tip = 260, 150, 10
    shape = (f"M8 1 H{w - 8} A7 7 0 0 1 {w - 1} 8 V{h - tip - 8} A7 7 0 0 1 {w - 8} {h - tip - 1} "
             f"H{w / 2 + 10} L{w / 2} {h - 1} L{w / 2 - 10} {h - tip - 1} H8 A7 7 0 0 1 1 {h - tip - 8} V8 A7 7 0 0 1 8 1 Z")
    body = soft_shadow(f'<path d="{shape}"/>', steps=3, spread=0.5, opacity=0.06, dy=0.5)
    body += f'<path d="{shape}" fill="{WHITE}" stroke="{LINE}" stroke-width="1"/>'
    return svg(w, h, body)


def close_mark():
    body = f'<circle cx="10" cy="10" r="9.5" fill="{MID}"/>'
    body += f'<path d="M6.6 6.6 L13.4 13.4 M13.4 6.6 L6.6 13.4" stroke="{WHITE}" stroke-width="2" stroke-linecap="round"/>'
    return svg(20, 20, body)


# --- Buttons over the map -----------------------------------------------------------------------


def map_button(inner, selected=False, size=40):
    fill, stroke = (ACCENT, ACCENT_DARK) if selected else (WHITE, LINE)
    shape = f'<rect x="1" y="1" width="{size - 2}" height="{size - 2}" rx="7"/>'
    body = soft_shadow(shape, steps=2, spread=0.6, opacity=0.1, dy=0.8)
    body += f'<rect x="1" y="1" width="{size - 2}" height="{size - 2}" rx="7" fill="{fill}" stroke="{stroke}" stroke-width="1"/>'
    return svg(size, size, body + inner(WHITE if selected else ACCENT))


def icon(markup, size=24, width=1.9):
    offset = (40 - size) / 2
    scale = size / 24
    return lambda color: (f'<g transform="translate({offset} {offset}) scale({scale:.4f})" fill="none" stroke="{color}" '
                          f'stroke-width="{width / scale:.3f}" stroke-linecap="round" stroke-linejoin="round">{markup}</g>')


def map_type(label):
    """Normal: the satellite view to switch to ("3D"); selected: back to the flat map ("2D")."""
    return lambda color: lettering(label, 20, 20, 15, color, LATIN)


def find_car(color):
    return (glyph("carfront", 7, 8, 19, color, width=1.9)
            + f'<circle cx="27.5" cy="27" r="5.2" fill="{WHITE}" stroke="{color}" stroke-width="1.9"/>'
            + f'<path d="M31.3 30.8 L34.5 34" stroke="{color}" stroke-width="2.2" stroke-linecap="round"/>')


def car_mark(color):
    return glyph("carfront", 9, 9, 22, color, width=2.0)


def zoom_button(plus):
    body = soft_shadow('<circle cx="20" cy="20" r="17"/>', steps=2, spread=0.6, opacity=0.1, dy=0.8)
    body += f'<circle cx="20" cy="20" r="17" fill="{WHITE}" stroke="{ACCENT}" stroke-width="2"/>'
    body += f'<path d="M12.5 20 H27.5" stroke="{ACCENT}" stroke-width="2.6" stroke-linecap="round"/>'
    if plus:
        body += f'<path d="M20 12.5 V27.5" stroke="{ACCENT}" stroke-width="2.6" stroke-linecap="round"/>'
    return svg(40, 40, body)


def play_button(playing):
    body = f'<circle cx="12.5" cy="12.5" r="12" fill="{ACCENT}"/>'
    if playing:
        body += f'<rect x="8" y="7.5" width="3.2" height="10" rx="1" fill="{WHITE}"/>'
        body += f'<rect x="13.8" y="7.5" width="3.2" height="10" rx="1" fill="{WHITE}"/>'
    else:
        body += f'<path d="M10 7.3 L18 12.5 L10 17.7 Z" fill="{WHITE}" stroke="{WHITE}" stroke-width="1" stroke-linejoin="round"/>'
    return svg(25, 25, body)


def speed_button(text, level):
    """A round speed badge: the word and, underneath, one to three bars for the speed."""
    body = soft_shadow('<circle cx="20" cy="20" r="18"/>', steps=2, spread=0.6, opacity=0.1, dy=0.8)
    body += f'<circle cx="20" cy="20" r="18.5" fill="{ACCENT}" stroke="{ACCENT_DARK}" stroke-width="1"/>'
    size = 15 if not text.isascii() else 11
    body += lettering(text, 20, 17, size, WHITE, family_of(text))
    for i in range(3):
        opacity = 1 if i < level else 0.35
        body += f'<rect x="{13.5 + i * 4.8:.1f}" y="27" width="3.4" height="3.4" rx="1" fill="{WHITE}" fill-opacity="{opacity}"/>'
    return svg(40, 40, body)


def day_tick():
    return svg(14, 10, f'<path d="M1.5 5 L5.3 8.5 L12.5 1.5" fill="none" stroke="{ACCENT}" stroke-width="2" '
                       'stroke-linecap="round" stroke-linejoin="round"/>')


def artwork():
    images = {
        "导航_起点": phone_pin(),
        "导航_起点.png": route_start(),
        "导航_当前": heading_mark(),
        "行车记录定位": car_pin(ACCENT, ACCENT_DARK),
        "行车轨迹_离线": car_pin(OFFLINE, OFFLINE_DARK),
        "围栏标注": fence_centre(),
        "行车轨迹_起点": lettered_pin(START, START_DARK, "起"),
        "行车轨迹_终点": lettered_pin(END, END_DARK, "终"),
        "行车轨迹_起点_英文": lettered_pin(START, START_DARK, "S"),
        "行车轨迹_终点_英文": lettered_pin(END, END_DARK, "E"),
        "跟踪_汽车": tracked_car(),
        "行车记录_提示框": callout_bubble(),
        "行车记录_close": close_mark(),
        "3D@2x_03": map_button(map_type("3D")),
        "平面@2x_03": map_button(map_type("2D"), selected=True),
        "关闭全景": map_button(icon(PANORAMA)),
        "打开全景": map_button(icon(PANORAMA), selected=True),
        "寻车": map_button(find_car),
        "地点刷新": map_button(icon(LOCATE)),
        "汽车刷新": map_button(car_mark, selected=True),
        "设置围栏_缩小": zoom_button(False),
        "设置围栏_放大": zoom_button(True),
        "汽车回放_play": play_button(False),
        "汽车回放_pause": play_button(True),
        "选择时间_沟": day_tick(),
    }
    for word, english, level in (("快", "Fast", 3), ("中", "Mid", 2), ("慢", "Slow", 1)):
        images[word] = speed_button(word, level)
        images[word + "_英文"] = speed_button(english, level)
    return images


def main():
    global RENDER
    RENDER = sys.argv[2]
    images = os.path.join(sys.argv[1], "resources", "images")
    for name, text in artwork().items():
        with open(os.path.join(images, name + ".svg"), "w", encoding="utf-8") as f:
            f.write(text)


if __name__ == "__main__":
    main()
