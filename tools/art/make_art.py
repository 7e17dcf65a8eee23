#!/usr/bin/env python3
"""Writes the application's artwork into resources/images.

SVG files are written directly. Images whose bundle name carries ".png" are written as SVG
sources into a work folder and rasterised with render.cpp (see README.md).

    python3 tools/art/make_art.py <repo> <png-source-folder>
"""
import math
import os
import sys

ACCENT = "#2F80ED"
ACCENT_DARK = "#1C5FBF"
ACCENT_DEEP = "#163F7A"
TINT = "#EAF2FD"
TINT2 = "#D3E4FB"
LIGHT = "#F0F0F0"
LINE = "#E0E0E0"
MID = "#999999"
DARK = "#333333"
WHITE = "#FFFFFF"

# --- Glyphs: line icons drawn on a 24 x 24 grid ---------------------------------------------


def gear_path():
    points = []
    teeth = 8
    for i in range(teeth * 4):
        angle = (i / (teeth * 4)) * 2 * math.pi - math.pi / 2
        radius = 9.5 if (i % 4) in (1, 2) else 7.3
        points.append((12 + radius * math.cos(angle), 12 + radius * math.sin(angle)))
    return "M" + " L".join(f"{x:.2f} {y:.2f}" for x, y in points) + " Z"


GLYPHS = {
    "home": '<path d="M3.5 11 L12 3.8 L20.5 11"/><path d="M5.8 9.3 V20 H18.2 V9.3"/>'
            '<path d="M10 20 V14.5 H14 V20"/>',
    "map": '<path d="M3 6.5 L9 4 L15 6.5 L21 4 V17.5 L15 20 L9 17.5 L3 20 Z"/>'
           '<path d="M9 4 V17.5"/><path d="M15 6.5 V20"/>',
    "pin": '<path d="M12 21.2 C12 21.2 5 14.8 5 9.6 A7 7 0 0 1 19 9.6 C19 14.8 12 21.2 12 21.2 Z"/>'
           '<circle cx="12" cy="9.6" r="2.6"/>',
    "fence": '<path d="M12 2.8 L20.6 8.4 L18.4 19.2 H5.6 L3.4 8.4 Z" stroke-dasharray="3 2.4"/>'
             '<circle cx="12" cy="12.4" r="2.6"/>',
    "bell": '<path d="M6 16.5 V11 A6 6 0 0 1 18 11 V16.5 L19.6 18.5 H4.4 Z"/>'
            '<path d="M9.8 20.8 A2.3 2.3 0 0 0 14.2 20.8"/><path d="M12 3 V5"/>',
    "mail": '<rect x="3" y="5.5" width="18" height="13" rx="2"/><path d="M3.8 6.8 L12 13 L20.2 6.8"/>',
    "clipboard": '<rect x="4.5" y="4.5" width="15" height="16.5" rx="2"/>'
                 '<rect x="8.5" y="2.8" width="7" height="3.6" rx="1.2"/>'
                 '<path d="M8 11 H16"/><path d="M8 14.5 H16"/><path d="M8 18 H13"/>',
    "gear": f'<path d="{gear_path()}"/><circle cx="12" cy="12" r="3"/>',
    "route": '<circle cx="5.5" cy="18.5" r="2.2"/>'
             '<path d="M7.7 18.5 H14 A3.2 3.2 0 0 0 14 12.1 H10 A3.2 3.2 0 0 1 10 5.7 H15"/>'
             '<path d="M18.5 9.3 C18.5 9.3 15.6 6.8 15.6 4.9 A2.9 2.9 0 0 1 21.4 4.9 C21.4 6.8 18.5 9.3 18.5 9.3 Z"/>',
    "navigate": '<path d="M12 3 L19.5 20.5 L12 16.2 L4.5 20.5 Z"/>',
    "plane": '<path d="M21 3 L3 10.6 L10.2 13.8 L13.4 21 Z"/><path d="M10.2 13.8 L21 3"/>',
    "lock": '<rect x="5" y="10.5" width="14" height="10.5" rx="2.2"/><path d="M8 10.5 V7.6 A4 4 0 0 1 16 7.6 V10.5"/>'
            '<path d="M12 14.5 V17"/>',
    "unlock": '<rect x="5" y="10.5" width="14" height="10.5" rx="2.2"/><path d="M8 10.5 V7.6 A4 4 0 0 1 15.6 5.9"/>'
              '<path d="M12 14.5 V17"/>',
    "user": '<circle cx="12" cy="8" r="4.2"/><path d="M4 21 C4 16.6 7.6 14 12 14 C16.4 14 20 16.6 20 21"/>',
    "check": '<path d="M5 12.5 L10 17.3 L19.2 7.2"/>',
    "cross": '<path d="M6.5 6.5 L17.5 17.5"/><path d="M17.5 6.5 L6.5 17.5"/>',
    "back": '<path d="M15.5 3.5 L7 12 L15.5 20.5"/>',
    "menu": '<path d="M3 6 H21"/><path d="M3 12 H21"/><path d="M3 18 H21"/>',
    "shield": '<path d="M12 2.6 L19.8 5.6 V11.2 C19.8 16 16.6 19.7 12 21.4 C7.4 19.7 4.2 16 4.2 11.2 V5.6 Z"/>'
              '<path d="M8.4 11.8 L11 14.4 L15.8 9.4"/>',
    "carfront": '<path d="M5 11.8 L6.6 7.4 A2 2 0 0 1 8.5 6 H15.5 A2 2 0 0 1 17.4 7.4 L19 11.8"/>'
                '<rect x="3.8" y="11.8" width="16.4" height="5.8" rx="1.6"/>'
                '<path d="M6 17.6 V19.6"/><path d="M18 17.6 V19.6"/>'
                '<circle cx="7.6" cy="14.7" r="0.9"/><circle cx="16.4" cy="14.7" r="0.9"/>',
    "bolt": '<path d="M13.2 2.5 L5.2 13.4 H11.2 L10.4 21.5 L18.6 10.4 H12.4 Z"/>',
}


def glyph(name, x, y, size, color, width=1.9, fill="none"):
    """A glyph placed with its 24-unit grid scaled to size at (x, y)."""
    scale = size / 24.0
    stroke = width / scale
    return (f'<g transform="translate({x:.2f} {y:.2f}) scale({scale:.4f})" fill="{fill}" stroke="{color}" '
            f'stroke-width="{stroke:.3f}" stroke-linecap="round" stroke-linejoin="round">{GLYPHS[name]}</g>')


def svg(width, height, body, defs=""):
    head = f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" viewBox="0 0 {width} {height}">'
    return head + (f"<defs>{defs}</defs>" if defs else "") + body + "</svg>\n"


def vgrad(name, top, bottom):
    return (f'<linearGradient id="{name}" x1="0" y1="0" x2="0" y2="1">'
            f'<stop offset="0" stop-color="{top}"/><stop offset="1" stop-color="{bottom}"/></linearGradient>')


def dgrad(name, a, b):
    return (f'<linearGradient id="{name}" x1="0" y1="0" x2="1" y2="1">'
            f'<stop offset="0" stop-color="{a}"/><stop offset="1" stop-color="{b}"/></linearGradient>')


def soft_shadow(shape, steps=4, spread=1.5, opacity=0.05, dy=2):
    """A blur-free soft shadow: the shape repeated with growing strokes at low opacity."""
    out = []
    for i in range(steps, 0, -1):
        out.append(f'<g transform="translate(0 {dy})" fill="#000" fill-opacity="{opacity}" stroke="#000" '
                   f'stroke-opacity="{opacity}" stroke-width="{i * spread * 2:.1f}" stroke-linejoin="round">{shape}</g>')
    return "".join(out)


# --- Brand mark ---------------------------------------------------------------------------------


def pin_path(cx, top, width):
    """A map-pin outline whose round head is width wide, starting at top."""
    r = width / 2
    cy = top + r
    tip = top + width * 1.38
    return (f"M{cx} {tip:.2f} C{cx - r * 0.35:.2f} {tip - r * 0.55:.2f} {cx - r:.2f} {cy + r * 0.75:.2f} {cx - r:.2f} {cy:.2f} "
            f"A{r:.2f} {r:.2f} 0 0 1 {cx + r:.2f} {cy:.2f} "
            f"C{cx + r:.2f} {cy + r * 0.75:.2f} {cx + r * 0.35:.2f} {tip - r * 0.55:.2f} {cx} {tip:.2f} Z")


def brand_mark(cx, cy, size, pin_color=WHITE, car_color=ACCENT):
    """The app's mark: a map pin holding a small car front, centred on (cx, cy), size tall."""
    width = size / 1.38
    top = cy - size / 2
    r = width / 2
    car = size / 24.0 * 0.62
    car_x = cx - 12 * car
    car_y = top + r - 12.8 * car
    return (f'<path d="{pin_path(cx, top, width)}" fill="{pin_color}"/>'
            f'<g transform="translate({car_x:.2f} {car_y:.2f}) scale({car:.4f})">'
            f'<path d="M5 11.8 L6.6 7.4 A2 2 0 0 1 8.5 6 H15.5 A2 2 0 0 1 17.4 7.4 L19 11.8 Z" fill="{car_color}"/>'
            f'<rect x="3.8" y="11.4" width="16.4" height="6.4" rx="1.8" fill="{car_color}"/>'
            f'<rect x="5.2" y="16.5" width="3" height="3.3" rx="1" fill="{car_color}"/>'
            f'<rect x="15.8" y="16.5" width="3" height="3.3" rx="1" fill="{car_color}"/>'
            f'<path d="M7.4 11.2 L8.5 8.2 H15.5 L16.6 11.2 Z" fill="{pin_color}" fill-opacity="0.9"/>'
            f'<circle cx="7.3" cy="14.5" r="1.15" fill="{pin_color}"/><circle cx="16.7" cy="14.5" r="1.15" fill="{pin_color}"/>'
            "</g>")


def logo_disc(size):
    c = size / 2
    return svg(size, size,
               f'<circle cx="{c}" cy="{c}" r="{c}" fill="url(#g)"/>'
               f'<circle cx="{c}" cy="{c}" r="{c * 0.86:.2f}" fill="none" stroke="{WHITE}" stroke-opacity="0.25" stroke-width="{size / 60:.2f}"/>'
               + brand_mark(c, c + size * 0.02, size * 0.56),
               defs=dgrad("g", "#4A95F2", ACCENT_DARK))


# --- Shell: navigation bar, side menu, login -----------------------------------------------------


def nav_bar():
    return svg(375, 64, f'<rect width="375" height="64" fill="url(#g)"/>', defs=vgrad("g", "#3B89F0", ACCENT))


def drawer_background():
    body = '<rect width="375" height="667" fill="url(#g)"/>'
    body += f'<circle cx="330" cy="90" r="150" fill="{WHITE}" fill-opacity="0.05"/>'
    body += f'<circle cx="-20" cy="610" r="190" fill="{WHITE}" fill-opacity="0.05"/>'
    body += f'<circle cx="300" cy="560" r="70" fill="{WHITE}" fill-opacity="0.04"/>'
    body += (f'<path d="M-10 520 C80 470 120 560 210 510 S330 430 390 470" fill="none" stroke="{WHITE}" '
             f'stroke-opacity="0.08" stroke-width="2" stroke-dasharray="6 8"/>')
    return svg(375, 667, body, defs=dgrad("g", ACCENT, ACCENT_DEEP))


def avatar(size):
    c = size / 2
    body = f'<circle cx="{c}" cy="{c}" r="{c}" fill="{WHITE}" fill-opacity="0.25"/>'
    body += f'<circle cx="{c}" cy="{c}" r="{c * 0.86:.2f}" fill="{WHITE}"/>'
    body += f'<circle cx="{c}" cy="{c * 0.8:.2f}" r="{size * 0.17:.2f}" fill="{TINT2}"/>'
    body += (f'<path d="M{c - size * 0.3:.2f} {size * 0.8:.2f} C{c - size * 0.26:.2f} {size * 0.58:.2f} {c + size * 0.26:.2f} '
             f'{size * 0.58:.2f} {c + size * 0.3:.2f} {size * 0.8:.2f} Q{c} {size * 0.9:.2f} {c - size * 0.3:.2f} {size * 0.8:.2f} Z" '
             f'fill="{TINT2}"/>')
    body += f'<circle cx="{c}" cy="{c * 0.8:.2f}" r="{size * 0.13:.2f}" fill="{ACCENT}"/>'
    body += (f'<path d="M{c - size * 0.24:.2f} {size * 0.79:.2f} C{c - size * 0.2:.2f} {size * 0.62:.2f} {c + size * 0.2:.2f} '
             f'{size * 0.62:.2f} {c + size * 0.24:.2f} {size * 0.79:.2f} Q{c} {size * 0.87:.2f} {c - size * 0.24:.2f} {size * 0.79:.2f} Z" '
             f'fill="{ACCENT}"/>')
    return svg(size, size, body)


def login_button():
    return svg(341, 50, f'<rect width="341" height="50" rx="8" fill="url(#g)"/>', defs=vgrad("g", "#3D8BF1", "#2A76E0"))


def field_icon(name):
    return svg(20, 22, glyph(name, -1, 0, 22, MID, width=1.8))


# --- Guide pages and splash ----------------------------------------------------------------------


def guide_frame(content, accent_blob=True):
    body = '<rect width="375" height="667" fill="url(#bg)"/>'
    body += f'<circle cx="330" cy="40" r="110" fill="{ACCENT}" fill-opacity="0.06"/>'
    body += f'<circle cx="20" cy="560" r="90" fill="{ACCENT}" fill-opacity="0.05"/>'
    if accent_blob:
        body += f'<circle cx="187.5" cy="300" r="148" fill="{TINT}"/>'
        body += f'<circle cx="187.5" cy="300" r="148" fill="none" stroke="{TINT2}" stroke-width="2" stroke-dasharray="3 9"/>'
    for x, y, r in ((70, 150, 5), (312, 200, 4), (300, 430, 6), (82, 420, 3.5), (150, 520, 3), (250, 120, 3)):
        body += f'<circle cx="{x}" cy="{y}" r="{r}" fill="{ACCENT}" fill-opacity="0.25"/>'
    body += content
    # A short bar under the picture where a caption would sit, and a base line for the scene.
    body += f'<rect x="137.5" y="500" width="100" height="6" rx="3" fill="{ACCENT}" fill-opacity="0.25"/>'
    return svg(375, 667, body, defs=vgrad("bg", WHITE, "#F3F7FD"))


def side_car(x, y, scale, body=ACCENT, glass=TINT, outline=None):
    """A flat side view of a saloon facing right, 200 x 80 units, at (x, y)."""
    s = (f'<g transform="translate({x} {y}) scale({scale})">'
         f'<ellipse cx="100" cy="80" rx="98" ry="6" fill="#000" fill-opacity="0.08"/>'
         f'<path d="M8 58 C8 46 14 42 30 40 L58 36 L82 16 C88 11 94 10 102 10 H136 C146 10 152 13 158 19 L176 38 '
         f'C188 40 196 46 196 56 V62 C196 66 193 68 189 68 H14 C10 68 8 66 8 62 Z" fill="{body}"/>'
         f'<path d="M66 38 L86 20 C90 17 94 16 100 16 H116 V38 Z" fill="{glass}"/>'
         f'<path d="M122 16 H136 C142 16 146 18 150 22 L166 38 H122 Z" fill="{glass}"/>'
         f'<rect x="117" y="16" width="4" height="24" fill="{body}"/>'
         f'<path d="M8 52 H20" stroke="{WHITE}" stroke-width="3" stroke-linecap="round" stroke-opacity="0.7"/>'
         f'<path d="M184 48 H194" stroke="{WHITE}" stroke-width="4" stroke-linecap="round"/>'
         f'<path d="M70 46 H180" stroke="{WHITE}" stroke-opacity="0.25" stroke-width="2"/>'
         f'<rect x="100" y="44" width="10" height="3" rx="1.5" fill="{WHITE}" fill-opacity="0.8"/>'
         f'<rect x="146" y="44" width="10" height="3" rx="1.5" fill="{WHITE}" fill-opacity="0.8"/>')
    for cx in (48, 158):
        s += (f'<circle cx="{cx}" cy="68" r="16" fill="{DARK}"/><circle cx="{cx}" cy="68" r="7.5" fill="{LIGHT}"/>'
              f'<circle cx="{cx}" cy="68" r="3" fill="{MID}"/>')
    return s + "</g>"


def guide_car():
    c = side_car(87.5, 270, 1.0)
    # Signal waves above the car: the tracker reporting.
    for i, r in enumerate((22, 40, 58)):
        c += (f'<path d="M{187.5 - r * 0.7:.1f} {235 - r * 0.7:.1f} A{r} {r} 0 0 1 {187.5 + r * 0.7:.1f} {235 - r * 0.7:.1f}" '
              f'fill="none" stroke="{ACCENT}" stroke-width="6" stroke-linecap="round" stroke-opacity="{0.9 - i * 0.25:.2f}"/>')
    c += f'<circle cx="187.5" cy="238" r="8" fill="{ACCENT}"/>'
    # Road.
    c += f'<rect x="60" y="356" width="255" height="10" rx="5" fill="{LINE}"/>'
    c += (f'<path d="M80 361 H295" stroke="{WHITE}" stroke-width="3" stroke-dasharray="16 12" stroke-linecap="round"/>')
    return guide_frame(c)


def guide_map():
    c = ""
    # A folded map card.
    c += soft_shadow('<path d="M77 205 L147 185 L227 205 L297 185 V385 L227 405 L147 385 L77 405 Z"/>', steps=3, opacity=0.04)
    c += f'<path d="M77 205 L147 185 V385 L77 405 Z" fill="{WHITE}"/>'
    c += f'<path d="M147 185 L227 205 V405 L147 385 Z" fill="#F7FAFE"/>'
    c += f'<path d="M227 205 L297 185 V385 L227 405 Z" fill="{WHITE}"/>'
    c += f'<path d="M77 205 L147 185 L227 205 L297 185 V385 L227 405 L147 385 L77 405 Z" fill="none" stroke="{LINE}" stroke-width="2" stroke-linejoin="round"/>'
    # Blocks and roads on the map.
    c += f'<path d="M77 300 L297 270" stroke="{LINE}" stroke-width="9"/>'
    c += f'<path d="M190 195 L176 396" stroke="{LINE}" stroke-width="7"/>'
    c += f'<rect x="96" y="228" width="36" height="26" rx="4" fill="{TINT}"/>'
    c += f'<rect x="238" y="300" width="40" height="30" rx="4" fill="{TINT}"/>'
    c += f'<rect x="100" y="330" width="30" height="38" rx="4" fill="{TINT}"/>'
    # The route with its start point.
    c += (f'<path d="M112 372 C140 372 150 330 180 325 S232 300 236 262" fill="none" stroke="{ACCENT}" stroke-width="6" '
          f'stroke-linecap="round" stroke-dasharray="1 12"/>')
    c += f'<circle cx="112" cy="372" r="9" fill="{WHITE}" stroke="{ACCENT}" stroke-width="5"/>'
    # The big pin.
    c += f'<ellipse cx="236" cy="262" rx="20" ry="6" fill="#000" fill-opacity="0.12"/>'
    c += f'<path d="{pin_path(236, 150, 82)}" fill="{ACCENT}"/>'
    c += f'<circle cx="236" cy="191" r="24" fill="{WHITE}"/>'
    c += glyph("carfront", 222, 177, 28, ACCENT, width=2.6)
    return guide_frame(c)


def guide_phone():
    c = ""
    c += soft_shadow('<rect x="117" y="160" width="141" height="270" rx="22"/>', steps=3, opacity=0.05)
    c += f'<rect x="117" y="160" width="141" height="270" rx="22" fill="{DARK}"/>'
    c += f'<rect x="125" y="176" width="125" height="238" rx="12" fill="{WHITE}"/>'
    c += f'<rect x="167" y="166" width="41" height="5" rx="2.5" fill="#555"/>'
    # Screen content: a header bar and list rows.
    c += f'<rect x="125" y="176" width="125" height="30" rx="12" fill="{ACCENT}"/><rect x="125" y="194" width="125" height="12" fill="{ACCENT}"/>'
    for i, y in enumerate((222, 262, 302, 342)):
        c += f'<circle cx="142" cy="{y + 12}" r="8" fill="{TINT2 if i else ACCENT}"/>'
        c += f'<rect x="156" y="{y + 6}" width="74" height="6" rx="3" fill="{LINE}"/>'
        c += f'<rect x="156" y="{y + 16}" width="48" height="5" rx="2.5" fill="{LIGHT}"/>'
    c += f'<rect x="165" y="392" width="45" height="6" rx="3" fill="{LIGHT}"/>'
    # Alert bubble with a bell, popping out of the phone.
    c += soft_shadow('<rect x="196" y="188" width="112" height="52" rx="14"/>', steps=3, opacity=0.05)
    c += f'<rect x="196" y="188" width="112" height="52" rx="14" fill="{WHITE}"/>'
    c += f'<circle cx="222" cy="214" r="15" fill="{ACCENT}"/>'
    c += glyph("bell", 212, 204, 20, WHITE, width=2)
    c += f'<rect x="244" y="204" width="50" height="7" rx="3.5" fill="{DARK}" fill-opacity="0.8"/>'
    c += f'<rect x="244" y="217" width="34" height="6" rx="3" fill="{LINE}"/>'
    c += f'<circle cx="304" cy="192" r="9" fill="{ACCENT_DARK}"/><circle cx="304" cy="192" r="3" fill="{WHITE}"/>'
    # Second smaller bubble on the left.
    c += soft_shadow('<rect x="70" y="300" width="84" height="40" rx="12"/>', steps=3, opacity=0.05)
    c += f'<rect x="70" y="300" width="84" height="40" rx="12" fill="{WHITE}"/>'
    c += glyph("mail", 80, 310, 20, ACCENT, width=2)
    c += f'<rect x="106" y="312" width="38" height="6" rx="3" fill="{MID}" fill-opacity="0.6"/>'
    c += f'<rect x="106" y="323" width="26" height="5" rx="2.5" fill="{LINE}"/>'
    # Vibration marks.
    for d in (0, 1):
        c += (f'<path d="M{103 - d * 9} {206 + d * 5} q-6 8 0 16 q6 8 0 16" fill="none" stroke="{ACCENT}" stroke-width="4" '
              f'stroke-linecap="round" stroke-opacity="{0.7 - d * 0.3}"/>')
    return guide_frame(c)


def guide_shield():
    c = ""
    shield = "M187.5 150 L272 182 V262 C272 330 236 378 187.5 402 C139 378 103 330 103 262 V182 Z"
    c += soft_shadow(f'<path d="{shield}"/>', steps=3, opacity=0.05)
    c += f'<path d="{shield}" fill="url(#sh)"/>'
    c += (f'<path d="M187.5 172 L254 197 V262 C254 318 225 358 187.5 379 C150 358 121 318 121 262 V197 Z" '
          f'fill="none" stroke="{WHITE}" stroke-opacity="0.35" stroke-width="3"/>')
    # Padlock in the shield.
    c += f'<rect x="153" y="258" width="69" height="56" rx="10" fill="{WHITE}"/>'
    c += f'<path d="M165 258 V240 A22.5 22.5 0 0 1 210 240 V258" fill="none" stroke="{WHITE}" stroke-width="11"/>'
    c += f'<circle cx="187.5" cy="281" r="7" fill="{ACCENT}"/><rect x="184" y="283" width="7" height="16" rx="3.5" fill="{ACCENT}"/>'
    # Check badge.
    c += f'<circle cx="262" cy="366" r="28" fill="{WHITE}"/><circle cx="262" cy="366" r="22" fill="{ACCENT_DARK}"/>'
    c += glyph("check", 248, 352, 28, WHITE, width=4)
    # Sparkles.
    for x, y, s in ((96, 180, 10), (288, 150, 8), (92, 350, 7)):
        c += (f'<path d="M{x} {y - s} L{x + s * 0.28:.1f} {y - s * 0.28:.1f} L{x + s} {y} L{x + s * 0.28:.1f} {y + s * 0.28:.1f} '
              f'L{x} {y + s} L{x - s * 0.28:.1f} {y + s * 0.28:.1f} L{x - s} {y} L{x - s * 0.28:.1f} {y - s * 0.28:.1f} Z" fill="{ACCENT}" fill-opacity="0.55"/>')
    page = guide_frame(c)
    return page.replace("<defs>", "<defs>" + dgrad("sh", "#4A95F2", ACCENT_DARK), 1)


def splash():
    body = '<rect width="375" height="667" fill="url(#g)"/>'
    body += f'<circle cx="187.5" cy="300" r="120" fill="{WHITE}" fill-opacity="0.06"/>'
    body += f'<circle cx="187.5" cy="300" r="84" fill="{WHITE}" fill-opacity="0.08"/>'
    body += brand_mark(187.5, 298, 110)
    body += (f'<path d="M0 600 C90 570 150 630 240 600 S340 570 375 585 V667 H0 Z" fill="{WHITE}" fill-opacity="0.07"/>'
             f'<path d="M0 630 C100 605 170 655 260 628 S350 610 375 618 V667 H0 Z" fill="{WHITE}" fill-opacity="0.07"/>')
    return svg(375, 667, body, defs=dgrad("g", "#3F8FF3", ACCENT_DEEP))


# --- Indicator, switch -----------------------------------------------------------------------------


def hud_image(name):
    return svg(36, 36, glyph(name, 3, 3, 30, WHITE, width=3.2))


def switch_base(on):
    fill = ACCENT if on else "#DADADA"
    inner = "" if on else f'<rect x="1.5" y="5.5" width="57" height="21" rx="10.5" fill="{LIGHT}"/>'
    return svg(60, 28, f'<rect x="0.5" y="4.5" width="59" height="23" rx="11.5" fill="{fill}"/>' + inner)


def switch_knob():
    body = ""
    for i, o in ((3, 0.04), (2, 0.06), (1, 0.08)):
        body += f'<circle cx="15" cy="16" r="{12.5 + i * 0.7:.1f}" fill="#000" fill-opacity="{o}"/>'
    body += f'<circle cx="15" cy="15" r="12.5" fill="{WHITE}"/>'
    body += f'<circle cx="15" cy="15" r="12" fill="none" stroke="{LINE}" stroke-width="1"/>'
    return svg(30, 30, body)


def switch_background():
    return svg(60, 28, f'<rect x="1" y="6" width="58" height="23" rx="11.5" fill="#000" fill-opacity="0.04"/>')


# --- Home screen: the car seen from above -------------------------------------------------------
# One frame for the whole picture: 194 x 334, the car's nose up. Body, doors and trunk are all
# drawn on this canvas so their image views share one frame; the lock badge and the fan are small
# squares placed at CAR_LOCK and CAR_FAN.

CAR_W, CAR_H = 194, 334
CAR_LOCK = (79, 169, 36, 36)
CAR_FAN = (77, 40, 40, 40)
BODY = ("M66 22 C80 18 114 18 128 22 C146 27 153 38 153 58 V286 C153 302 146 310 130 312 "
        "C112 314 82 314 64 312 C48 310 41 302 41 286 V58 C41 38 48 27 66 22 Z")
DOORS = {
    # name: (side, top, bottom)
    "左前门": ("left", 106, 180),
    "右前门": ("right", 106, 180),
    "左后门": ("left", 181, 246),
    "右后门": ("right", 181, 246),
}


def car_canvas(body):
    return svg(CAR_W, CAR_H, body)


def mirror_x(content):
    return f'<g transform="translate({CAR_W} 0) scale(-1 1)">{content}</g>'


def car_body():
    b = soft_shadow(f'<path d="{BODY}"/>', steps=4, spread=1.6, opacity=0.05, dy=3)
    # Wheels peeking out at the sides.
    for y in (52, 254):
        b += f'<rect x="35" y="{y}" width="12" height="40" rx="5" fill="{DARK}"/>'
        b += f'<rect x="147" y="{y}" width="12" height="40" rx="5" fill="{DARK}"/>'
    # Mirrors.
    b += f'<path d="M42 106 L31 109 C28 110 28 117 31 118 L42 120 Z" fill="{WHITE}" stroke="#D5D5D5" stroke-width="1"/>'
    b += f'<path d="M152 106 L163 109 C166 110 166 117 163 118 L152 120 Z" fill="{WHITE}" stroke="#D5D5D5" stroke-width="1"/>'
    b += f'<path d="{BODY}" fill="url(#paint)" stroke="#CFCFCF" stroke-width="1"/>'
    # Bumpers and lights.
    b += f'<path d="M60 26 C80 21 114 21 134 26" fill="none" stroke="{LINE}" stroke-width="2"/>'
    b += f'<path d="M50 34 C54 28 60 26 68 25 L66 32 C60 33 55 35 50 40 Z" fill="{TINT2}" stroke="{ACCENT}" stroke-width="1"/>'
    b += f'<path d="M144 34 C140 28 134 26 126 25 L128 32 C134 33 139 35 144 40 Z" fill="{TINT2}" stroke="{ACCENT}" stroke-width="1"/>'
    b += f'<path d="M47 300 C50 306 56 308 64 309 V304 C57 303 52 301 47 296 Z" fill="{DARK}"/>'
    b += f'<path d="M147 300 C144 306 138 308 130 309 V304 C137 303 142 301 147 296 Z" fill="{DARK}"/>'
    # Hood creases.
    b += f'<path d="M72 36 C70 60 68 84 64 100" fill="none" stroke="{LINE}" stroke-width="1.4"/>'
    b += f'<path d="M122 36 C124 60 126 84 130 100" fill="none" stroke="{LINE}" stroke-width="1.4"/>'
    # Windshield, roof and rear window.
    b += f'<path d="M55 104 C80 98 114 98 139 104 L128 142 C108 139 86 139 66 142 Z" fill="url(#glass)"/>'
    b += f'<path d="M60 108 L70 108 L62 130 Z" fill="{WHITE}" fill-opacity="0.18"/>'
    b += f'<path d="M66 142 C86 139 108 139 128 142 V232 C108 235 86 235 66 232 Z" fill="url(#roof)" stroke="{LINE}" stroke-width="1"/>'
    b += f'<path d="M66 232 C86 235 108 235 128 232 L138 258 C112 262 82 262 56 258 Z" fill="url(#glass)"/>'
    # The sills along both sides under the doors.
    b += f'<path d="M41 104 V248" stroke="#D5D5D5" stroke-width="1"/><path d="M153 104 V248" stroke="#D5D5D5" stroke-width="1"/>'
    defs = (vgrad("glass", "#4A4F57", DARK) + vgrad("roof", WHITE, "#F4F6F9")
            + '<linearGradient id="paint" x1="0" y1="0" x2="1" y2="0"><stop offset="0" stop-color="#F2F4F7"/>'
              '<stop offset="0.3" stop-color="#FFFFFF"/><stop offset="0.7" stop-color="#FFFFFF"/>'
              '<stop offset="1" stop-color="#F2F4F7"/></linearGradient>')
    return svg(CAR_W, CAR_H, b, defs=defs)


def door_glass_left(top, bottom, front):
    """The side window of a left door: between the beltline (x 54) and the roof edge (x 66)."""
    if front:
        return f"M55 {top + 3} L64 {top + 34} V{bottom - 2} H55 Z"
    return f"M55 {top + 2} H64 V{bottom - 16} L55 {bottom - 4} Z"


def left_door(top, bottom, door_open, window_open, front):
    length = bottom - top
    out = ""
    if not door_open:
        glass = door_glass_left(top, bottom, front)
        # The door panel, its seams and the window.
        out += f'<rect x="41.5" y="{top}" width="13" height="{length}" fill="{WHITE}"/>'
        out += f'<path d="M41 {top} H55 M41 {bottom} H55" stroke="#C8C8C8" stroke-width="1.2"/>'
        out += f'<rect x="44" y="{top + length * 0.62:.1f}" width="3" height="9" rx="1.5" fill="#C8C8C8"/>'
        if window_open:
            out += f'<path d="{glass}" fill="{TINT}" stroke="{ACCENT}" stroke-width="1.6" stroke-linejoin="round"/>'
            out += f'<path d="M59.5 {top + (20 if front else 10)} V{bottom - (10 if front else 22)}" stroke="{ACCENT}" stroke-width="1.4" stroke-dasharray="2 3" stroke-linecap="round"/>'
        else:
            out += f'<path d="{glass}" fill="{DARK}"/>'
            out += f'<path d="M57 {top + (14 if front else 6)} L61 {top + (24 if front else 16)}" stroke="{WHITE}" stroke-opacity="0.25" stroke-width="2"/>'
        return out
    # Open: the cabin shows where the door was, the door swings out about its front hinge.
    glass = door_glass_left(top, bottom, front)
    out += f'<path d="M41 {top} H55 V{bottom} H41 Z" fill="{DARK}"/>'
    out += f'<path d="{glass}" fill="{DARK}"/>'
    out += f'<rect x="47" y="{top + 10}" width="15" height="{length - 22}" rx="5" fill="{MID}"/>'
    out += f'<rect x="49" y="{top + 14}" width="11" height="{length - 30}" rx="4" fill="#B5B5B5"/>'
    # 24 degrees keeps the swung rear corner inside the canvas (x >= 1).
    angle = 24
    slab_length = length - 2
    # The swing: a dashed arc from where the door's rear edge stood to where it stands now.
    rad = math.radians(angle)
    end_x, end_y = 41 - slab_length * math.sin(rad), top + slab_length * math.cos(rad)
    out += (f'<path d="M41 {top + slab_length} A{slab_length} {slab_length} 0 0 1 {end_x:.1f} {end_y:.1f}" fill="none" '
            f'stroke="{ACCENT}" stroke-opacity="0.55" stroke-width="1.3" stroke-dasharray="3 3"/>')
    # The door from above: outer skin, the trim panel with its pull handle, and the window frame
    # (dark glass when shut, empty when open).
    slab = f'<rect x="30" y="{top}" width="11" height="{slab_length}" rx="3" fill="{ACCENT}" stroke="{ACCENT_DARK}" stroke-width="1"/>'
    slab += f'<rect x="36" y="{top + 3}" width="4" height="{slab_length - 6}" rx="1.6" fill="{TINT2}"/>'
    slab += f'<rect x="36.5" y="{top + slab_length * 0.55:.1f}" width="3" height="9" rx="1.5" fill="{ACCENT_DEEP}"/>'
    frame_h = slab_length * 0.42
    glass_fill = WHITE if window_open else DARK
    slab += (f'<rect x="31.8" y="{top + 5}" width="3.4" height="{frame_h:.1f}" rx="1.2" fill="{glass_fill}" '
             f'stroke="{WHITE}" stroke-width="0.8"/>')
    slab += f'<circle cx="40" cy="{top + 2.5}" r="1.6" fill="{ACCENT_DEEP}"/>'
    out += f'<g transform="rotate({angle} 41 {top})">{slab}</g>'
    return out


def car_door(name, door_open, window_open):
    side, top, bottom = DOORS[name]
    content = left_door(top, bottom, door_open, window_open, front=(name in ("左前门", "右前门")))
    return car_canvas(content if side == "left" else mirror_x(content))


def car_trunk(is_open):
    if not is_open:
        t = f'<path d="M55 259 C82 263 112 263 139 259 L146 286 C146 298 140 303 128 304 C108 306 86 306 66 304 C54 303 48 298 48 286 Z" fill="{WHITE}" stroke="#C8C8C8" stroke-width="1.2"/>'
        t += f'<path d="M70 292 C88 295 106 295 124 292" fill="none" stroke="{LINE}" stroke-width="1.4"/>'
        t += f'<rect x="90" y="282" width="14" height="5" rx="2.5" fill="{ACCENT}"/>'
        return car_canvas(t)
    t = f'<path d="M55 259 C82 263 112 263 139 259 L146 286 C146 298 140 303 128 304 C108 306 86 306 66 304 C54 303 48 298 48 286 Z" fill="{DARK}"/>'
    t += f'<path d="M62 270 C86 273 108 273 132 270 L136 290 C118 294 76 294 58 290 Z" fill="#4A4F57"/>'
    # The lid raised behind the car, seen foreshortened.
    t += f'<path d="M50 303 C80 309 114 309 144 303 L140 326 C112 331 82 331 54 326 Z" fill="{ACCENT}" stroke="{ACCENT_DARK}" stroke-width="1"/>'
    t += f'<path d="M62 316 C86 320 108 320 132 316" fill="none" stroke="{WHITE}" stroke-opacity="0.5" stroke-width="2"/>'
    return car_canvas(t)


def lock_badge(locked):
    body = ""
    for i, o in ((2, 0.05), (1, 0.08)):
        body += f'<circle cx="18" cy="19" r="{16 + i}" fill="#000" fill-opacity="{o}"/>'
    if locked:
        body += f'<circle cx="18" cy="18" r="16" fill="{ACCENT}"/>'
        body += glyph("lock", 7, 6.5, 22, WHITE, width=2.4)
    else:
        body += f'<circle cx="18" cy="18" r="16" fill="{WHITE}"/><circle cx="18" cy="18" r="15" fill="none" stroke="{MID}" stroke-width="1.5"/>'
        body += glyph("unlock", 7, 6.5, 22, MID, width=2.4)
    return svg(36, 36, body)


def fan():
    """The engine's cooling fan: three swept blades on a hub inside a round guard."""
    body = f'<circle cx="20" cy="20" r="19" fill="{WHITE}"/>'
    body += f'<circle cx="20" cy="20" r="17.6" fill="none" stroke="{ACCENT_DARK}" stroke-width="2.2"/>'
    body += f'<circle cx="20" cy="20" r="13.8" fill="none" stroke="{TINT2}" stroke-width="0.9"/>'
    blade = (f'<path d="M20 20 C18.5 14.5 19 8 24.5 4.6 C29.5 6.5 30.5 12.5 27 16.2 C25 18.2 22.5 19.4 20 20 Z" '
             f'fill="{ACCENT}" stroke="{ACCENT_DARK}" stroke-width="0.7" stroke-linejoin="round"/>')
    for k in range(3):
        body += f'<g transform="rotate({k * 120} 20 20)">{blade}</g>'
    body += f'<circle cx="20" cy="20" r="4.6" fill="{ACCENT_DARK}"/><circle cx="20" cy="20" r="1.8" fill="{WHITE}"/>'
    return svg(40, 40, body)


def scooter():
    s = f'<ellipse cx="110" cy="182" rx="92" ry="7" fill="#000" fill-opacity="0.08"/>'
    # Wheels.
    for cx in (52, 170):
        s += (f'<circle cx="{cx}" cy="150" r="30" fill="{DARK}"/><circle cx="{cx}" cy="150" r="17" fill="{LIGHT}"/>'
              f'<circle cx="{cx}" cy="150" r="6" fill="{MID}"/>')
    # Body: rear cowl, floor board, front shield and fork.
    s += f'<path d="M24 118 C26 96 48 86 80 86 H120 C128 86 132 92 130 100 L124 128 H62 C48 128 40 134 36 142 H26 C22 136 22 126 24 118 Z" fill="{ACCENT}"/>'
    s += f'<path d="M62 128 H140 L146 118 H124 Z" fill="{ACCENT_DARK}"/>'
    s += f'<path d="M124 128 L152 44 C154 38 160 36 166 38 L172 40 L150 128 Z" fill="{ACCENT}"/>'
    s += f'<path d="M160 52 L176 150" stroke="{DARK}" stroke-width="7" stroke-linecap="round"/>'
    s += f'<path d="M150 36 L160 22 H186" fill="none" stroke="{DARK}" stroke-width="7" stroke-linecap="round" stroke-linejoin="round"/>'
    s += f'<rect x="178" y="16" width="16" height="10" rx="5" fill="{DARK}"/>'
    s += f'<path d="M166 44 C176 42 182 48 180 56 L170 58 Z" fill="{TINT2}"/>'
    # Seat.
    s += f'<path d="M40 84 C44 72 60 68 80 68 H114 C122 68 124 78 116 82 C100 88 60 90 40 84 Z" fill="{DARK}"/>'
    # Battery stripe and tail light.
    s += f'<rect x="56" y="100" width="50" height="8" rx="4" fill="{WHITE}" fill-opacity="0.6"/>'
    s += glyph("bolt", 108, 92, 22, WHITE, width=1, fill=WHITE)
    s += f'<rect x="20" y="104" width="10" height="8" rx="3" fill="{DARK}"/>'
    return svg(220, 200, f'<g transform="translate(0 6)">{s}</g>')


def armed_badge():
    body = f'<circle cx="26" cy="27" r="24" fill="#000" fill-opacity="0.08"/>'
    body += f'<circle cx="26" cy="26" r="24" fill="{WHITE}"/>'
    body += f'<path d="M26 9 L39 14 V24 C39 32 33.5 38 26 41 C18.5 38 13 32 13 24 V14 Z" fill="{ACCENT}"/>'
    body += glyph("check", 16, 15, 20, WHITE, width=3)
    return svg(52, 52, body)


# --- Home screen: command panel and menu -----------------------------------------------------------


def panel_base():
    body = ""
    for i, o in ((3, 0.03), (2, 0.04), (1, 0.05)):
        body += f'<rect x="{6 - i}" y="{6 - i + 2}" width="{268 + 2 * i}" height="{122 + 2 * i}" rx="{22 + i}" fill="#000" fill-opacity="{o}"/>'
    body += f'<rect x="6" y="6" width="268" height="122" rx="22" fill="{WHITE}" fill-opacity="0.96"/>'
    body += f'<path d="M140 14 V120 M14 67 H266" stroke="{LINE}" stroke-width="1"/>'
    body += f'<circle cx="140" cy="67" r="47" fill="{WHITE}"/><circle cx="140" cy="67" r="46" fill="none" stroke="{LINE}" stroke-width="1.2"/>'
    return svg(280, 134, body)


def panel_icon(glyph_name, quarter, color=ACCENT, badge=None, muted=False):
    """A 140 x 67 quarter button: the icon sits away from the round logo in the panel's middle."""
    cx = 56 if quarter in ("tl", "bl") else 84
    cy = 37 if quarter in ("tl", "tr") else 30
    body = f'<circle cx="{cx}" cy="{cy}" r="20" fill="{LIGHT if muted else TINT}"/>'
    body += glyph(glyph_name, cx - 12, cy - 12, 24, MID if muted else color, width=2.1)
    if badge:
        body += badge(cx, cy)
    return svg(140, 67, body)


def arrow_badge(direction):
    def draw(cx, cy):
        x, y = cx + 14, cy - 13
        d = f"M{x} {y + 3.5} V{y - 3.5} M{x - 3} {y - 0.8} L{x} {y - 3.8} L{x + 3} {y - 0.8}" if direction == "up" else \
            f"M{x} {y - 3.5} V{y + 3.5} M{x - 3} {y + 0.8} L{x} {y + 3.8} L{x + 3} {y + 0.8}"
        return (f'<circle cx="{x}" cy="{y}" r="7.5" fill="{ACCENT}" stroke="{WHITE}" stroke-width="1.5"/>'
                f'<path d="{d}" fill="none" stroke="{WHITE}" stroke-width="1.7" stroke-linecap="round" stroke-linejoin="round"/>')
    return draw


def trunk_icon(is_open, quarter):
    cx = 56 if quarter in ("tl", "bl") else 84
    cy = 37 if quarter in ("tl", "tr") else 30
    body = f'<circle cx="{cx}" cy="{cy}" r="20" fill="{TINT}"/>'
    # Side view of a hatchback facing left with the tailgate shut or lifted.
    g = f'<g transform="translate({cx - 13} {cy - 10})" fill="none" stroke="{ACCENT}" stroke-width="2" stroke-linecap="round" stroke-linejoin="round">'
    g += '<path d="M1 14 V10.5 L4 9.5 L8 4 H17 L20 9.5 H24 A1.5 1.5 0 0 1 25.5 11 V14"/>'
    g += '<path d="M1 14 H4 M9 14 H17 M22 14 H25.5"/>'
    g += '<circle cx="6.5" cy="14.5" r="2.5"/><circle cx="19.5" cy="14.5" r="2.5"/>'
    if is_open:
        g += '<path d="M17 4 L23 -1.5"/>'
    g += "</g>"
    body += g
    body += arrow_badge("up" if is_open else "down")(cx, cy)
    return svg(140, 67, body)


def find_icon(glyph_name, quarter):
    cx = 56 if quarter in ("tl", "bl") else 84
    cy = 37 if quarter in ("tl", "tr") else 30
    body = f'<circle cx="{cx}" cy="{cy}" r="20" fill="{TINT}"/>'
    body += glyph(glyph_name, cx - 11, cy - 11, 22, ACCENT, width=2.1)
    for side in (-1, 1):
        for k, r in enumerate((25, 31)):
            a0, a1 = -0.55, 0.55
            x0 = cx + side * r * math.cos(a0)
            y0 = cy + r * math.sin(a0)
            x1 = cx + side * r * math.cos(a1)
            y1 = cy + r * math.sin(a1)
            sweep = 1 if side == 1 else 0
            body += (f'<path d="M{x0:.1f} {y0:.1f} A{r} {r} 0 0 {sweep} {x1:.1f} {y1:.1f}" fill="none" stroke="{ACCENT}" '
                     f'stroke-width="2" stroke-linecap="round" stroke-opacity="{0.8 - k * 0.35:.2f}"/>')
    return svg(140, 67, body)


def scooter_glyph(x, y, size, color):
    scale = size / 24.0
    return (f'<g transform="translate({x} {y}) scale({scale:.4f})" fill="none" stroke="{color}" stroke-width="{2.1 / scale:.3f}" '
            'stroke-linecap="round" stroke-linejoin="round">'
            '<circle cx="5" cy="17" r="3"/><circle cx="19" cy="17" r="3"/>'
            '<path d="M8 17 H14 L16.5 6 H19.5"/><path d="M16.5 6 L19 17"/><path d="M4 12.5 H11 L12 15"/></g>')


def relay_icon(power_on, quarter):
    cx = 56 if quarter in ("tl", "bl") else 84
    cy = 37 if quarter in ("tl", "tr") else 30
    if power_on:
        body = f'<circle cx="{cx}" cy="{cy}" r="20" fill="{TINT}"/>'
        body += glyph("bolt", cx - 12, cy - 12, 24, ACCENT, width=1.2, fill=ACCENT)
    else:
        body = f'<circle cx="{cx}" cy="{cy}" r="20" fill="{LIGHT}"/>'
        body += glyph("bolt", cx - 12, cy - 12, 24, MID, width=1.8)
        body += f'<path d="M{cx - 11} {cy - 11} L{cx + 11} {cy + 11}" stroke="{WHITE}" stroke-width="5" stroke-linecap="round"/>'
        body += f'<path d="M{cx - 11} {cy - 11} L{cx + 11} {cy + 11}" stroke="{ACCENT}" stroke-width="2.4" stroke-linecap="round"/>'
    return svg(140, 67, body)


def scooter_find(quarter):
    cx = 56 if quarter in ("tl", "bl") else 84
    cy = 37 if quarter in ("tl", "tr") else 30
    page = find_icon("carfront", quarter)
    # Swap the car for the scooter glyph.
    start = page.index("<g transform")
    end = page.index("</g>", start) + 4
    return page[:start] + scooter_glyph(cx - 11, cy - 12, 22, ACCENT) + page[end:]


# Each menu tile has its own colour, so the six are told apart at a glance.
TILE_COLOURS = {
    "pin": ACCENT,
    "fence": "#27AE60",
    "bell": "#EB5757",
    "mail": "#9B51E0",
    "route": "#F2994A",
    "navigate": "#00A0B0",
    "plane": "#5B6CD9",
}


def menu_tile(glyph_name, column, draw=None):
    """A 53 x 80 menu button standing against the left or right edge of the screen."""
    if column == "left":
        shape = "M0 0 H41 A12 12 0 0 1 53 12 V68 A12 12 0 0 1 41 80 H0 Z"
    else:
        shape = "M53 0 H12 A12 12 0 0 0 0 12 V68 A12 12 0 0 0 12 80 H53 Z"
    body = f'<path d="{shape}" fill="{WHITE}" fill-opacity="0.95"/>'
    cx = 26.5 + (-2 if column == "left" else 2)
    colour = TILE_COLOURS.get(glyph_name, ACCENT)
    body += f'<circle cx="{cx}" cy="40" r="19" fill="{colour}"/>'
    body += draw(cx, 40) if draw else glyph(glyph_name, cx - 12, 28, 24, WHITE, width=2.3)
    return svg(53, 80, body)


def home_logo():
    return logo_disc(82)


def side_icon(glyph_name):
    return svg(24, 24, glyph(glyph_name, 0, 0, 24, WHITE, width=1.8))


def menu_icon():
    body = "".join(f'<rect x="4" y="{y}" width="24" height="2.6" rx="1.3" fill="{WHITE}"/>' for y in (4.5, 11.2, 17.9))
    return svg(34, 25, body)


def back_icon():
    return svg(25, 25, glyph("back", 0, 0, 25, WHITE, width=2.6))


def no_device():
    """The picture of the no-device panel: an empty parking spot with a plus."""
    body = f'<circle cx="80" cy="64" r="60" fill="{TINT}"/>'
    body += f'<rect x="38" y="30" width="84" height="70" rx="14" fill="none" stroke="{ACCENT}" stroke-width="3" stroke-dasharray="8 7"/>'
    body += glyph("carfront", 56, 36, 48, ACCENT, width=2.8)
    body += f'<circle cx="118" cy="98" r="16" fill="{ACCENT}" stroke="{WHITE}" stroke-width="3"/>'
    body += f'<path d="M118 90 V106 M110 98 H126" stroke="{WHITE}" stroke-width="3" stroke-linecap="round"/>'
    return svg(160, 128, body)


# --- Writing -----------------------------------------------------------------------------------------


def artwork():
    """Every SVG image: bundle name -> SVG text."""
    a = {
        "导航栏": nav_bar(),
        "背景": drawer_background(),
        "设置": menu_icon(),
        "返回": back_icon(),
        "头像": avatar(94),
        "登录头像": logo_disc(98),
        "客户": field_icon("user"),
        "密码": field_icon("lock"),
        "测试": login_button(),
        "启动页1": splash(),
        "启动1": guide_car(),
        "启动2": guide_map(),
        "启动3": guide_phone(),
        "启动4": guide_shield(),
        "车身": car_body(),
        "后备箱_关": car_trunk(False),
        "后备箱_开": car_trunk(True),
        "设备_上锁": lock_badge(True),
        "设备_解锁": lock_badge(False),
        "风扇": fan(),
        "电动车": scooter(),
        "电动车_设防": armed_badge(),
        "按钮低": panel_base(),
        "按钮_上锁": panel_icon("lock", "tl"),
        "按钮_开锁": panel_icon("unlock", "tr"),
        "按钮_开后备箱": trunk_icon(True, "bl"),
        "按钮_关后备箱": trunk_icon(False, "bl"),
        "按钮_找车": find_icon("carfront", "br"),
        "开油开电": relay_icon(True, "bl"),
        "断油断电": relay_icon(False, "bl"),
        "找车": scooter_find("br"),
        "首页_logo": home_logo(),
        "首页_定位": menu_tile("pin", "left"),
        "首页_围栏": menu_tile("fence", "left"),
        "首页_告警": menu_tile("bell", "left"),
        "首页_消息": menu_tile("mail", "right"),
        "首页_追踪": menu_tile("route", "right"),
        "首页_轨迹": menu_tile("navigate", "right"),
        "指令下发_1": menu_tile("plane", "right"),
        "无设备": no_device(),
    }
    for i, name in enumerate(("home", "map", "fence", "bell", "mail", "clipboard", "gear")):
        a[f"left_logo{i}"] = side_icon(name)
    for door in DOORS:
        for door_open in (False, True):
            for window_open in (False, True):
                state = ("开门" if door_open else "关门") + ("开窗" if window_open else "关窗")
                a[f"{door}_{state}"] = car_door(door, door_open, window_open)
    return a


def png_sources():
    """Images shipped as PNG: bundle file name -> (SVG text, width, height)."""
    return {
        "ProgressHUD.bundle/success-white.png": (hud_image("check"), 36, 36),
        "ProgressHUD.bundle/error-white.png": (hud_image("cross"), 36, 36),
        "background.png": (switch_background(), 60, 28),
        "toggle_base.png": (switch_base(False), 60, 28),
        "toggle_base_l.png": (switch_base(False), 60, 28),
        "toggle_base_r.png": (switch_base(True), 60, 28),
        "toggle_button.png": (switch_knob(), 30, 30),
    }


def main():
    repo, work = sys.argv[1], sys.argv[2]
    images = os.path.join(repo, "resources", "images")
    os.makedirs(images, exist_ok=True)
    for name, text in artwork().items():
        with open(os.path.join(images, name + ".svg"), "w", encoding="utf-8") as f:
            f.write(text)
    with open(os.path.join(work, "pngs.txt"), "w", encoding="utf-8") as listing:
        for name, (text, w, h) in png_sources().items():
            source = os.path.join(work, name.replace("/", "__") + ".svg")
            with open(source, "w", encoding="utf-8") as f:
                f.write(text)
            # The phone's screens take two or three pixels to the point: each bitmap comes at 1x, 2x and 3x.
            for scale in (1, 2, 3):
                target = name if scale == 1 else name.replace(".png", f"@{scale}x.png")
                listing.write(f"{source}\t{os.path.join(images, target)}\t{w * scale}\t{h * scale}\n")


if __name__ == "__main__":
    main()
