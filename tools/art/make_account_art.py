#!/usr/bin/env python3
"""Writes the images of the account screens into resources/images: the about logo, the detail
arrow of the account rows, the agreement row, the background presets and their check mark.

    python3 tools/art/make_account_art.py <repo>
"""
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_art import ACCENT, DARK, LINE, MID, WHITE, glyph, logo_disc, svg, vgrad  # noqa: E402

W, H = 375, 667


def detail_arrow():
    return svg(9, 16, f'<path d="M1.5 1.5 L7.5 8 L1.5 14.5" fill="none" stroke="{MID}" stroke-width="2" '
                      'stroke-linecap="round" stroke-linejoin="round"/>')


def check_box(checked):
    if checked:
        body = f'<circle cx="22" cy="22" r="10" fill="{ACCENT}"/>' + glyph("check", 14, 14, 16, WHITE, width=2.6)
    else:
        body = f'<circle cx="22" cy="22" r="9.5" fill="{WHITE}" stroke="{MID}" stroke-width="1.5"/>'
    return svg(44, 44, body)


def agreement():
    """The agreement link: a short accent line of text marks, readable in any language."""
    body = f'<rect x="0" y="5" width="120" height="4" rx="2" fill="{ACCENT}" fill-opacity="0.85"/>'
    body += f'<rect x="0" y="12" width="120" height="1.2" fill="{ACCENT}"/>'
    return svg(176, 14, body)


def outline_button():
    return svg(180, 50, f'<rect x="1" y="1" width="178" height="48" rx="8" fill="{WHITE}" stroke="{LINE}" '
                        'stroke-width="2"/>')


def selected_mark():
    body = f'<circle cx="14" cy="14" r="13" fill="{ACCENT}" stroke="{WHITE}" stroke-width="2"/>'
    return svg(28, 28, body + glyph("check", 6, 6, 16, WHITE, width=2.8))


def starry_sky():
    rng = random.Random(7)
    body = f'<rect width="{W}" height="{H}" fill="url(#sky)"/>'
    for _ in range(140):
        x, y = rng.uniform(0, W), rng.uniform(0, H * 0.8)
        r = rng.choice((0.6, 0.8, 1.0, 1.4))
        body += f'<circle cx="{x:.1f}" cy="{y:.1f}" r="{r}" fill="{WHITE}" fill-opacity="{rng.uniform(0.4, 1):.2f}"/>'
    body += '<circle cx="290" cy="120" r="34" fill="#F4F1DE"/><circle cx="304" cy="110" r="30" fill="#141C3A"/>'
    body += f'<path d="M0 {H} V560 Q90 520 180 560 T{W} 540 V{H} Z" fill="#0B1024"/>'
    return svg(W, H, body, defs=vgrad("sky", "#141C3A", "#2B3A75"))


def artistic():
    body = f'<rect width="{W}" height="{H}" fill="url(#mist)"/>'
    body += '<circle cx="110" cy="190" r="46" fill="#F2C6A0" fill-opacity="0.8"/>'
    for i, (base, color, opacity) in enumerate(((430, "#7C8DA6", 0.55), (500, "#56657E", 0.7), (575, "#36445C", 0.9))):
        body += (f'<path d="M0 {base} Q70 {base - 90 + i * 20} 150 {base - 20} T300 {base - 60} T{W} {base - 10} '
                 f'V{H} H0 Z" fill="{color}" fill-opacity="{opacity}"/>')
    body += f'<path d="M200 300 q10 -6 20 0 q10 -6 20 0" fill="none" stroke="{DARK}" stroke-width="1.6"/>'
    return svg(W, H, body, defs=vgrad("mist", "#E8E4DA", "#B9C3CF"))


def road():
    body = f'<rect width="{W}" height="{H}" fill="url(#dusk)"/>'
    body += f'<path d="M0 330 H{W} V{H} H0 Z" fill="#4E5A47"/>'
    body += f'<path d="M160 330 H215 L{W + 60} {H} H-60 Z" fill="#3A3D42"/>'
    for k in range(9):
        y0 = 340 + k * k * 4.2
        h = 6 + k * 3.2
        w = 2 + k * 1.4
        body += f'<rect x="{187.5 - w / 2:.1f}" y="{y0:.1f}" width="{w:.1f}" height="{h:.1f}" fill="#F2D16B"/>'
    body += f'<path d="M0 330 Q90 300 160 330 Z" fill="#3F4A39"/><path d="M215 330 Q300 290 {W} 320 V330 Z" fill="#3F4A39"/>'
    return svg(W, H, body, defs=vgrad("dusk", "#F6B27A", "#F8DDB5"))


def morning():
    body = f'<rect width="{W}" height="{H}" fill="url(#dawn)"/>'
    body += '<circle cx="187" cy="380" r="70" fill="#FFE3A3"/><circle cx="187" cy="380" r="110" fill="#FFE3A3" fill-opacity="0.25"/>'
    body += f'<path d="M0 420 Q100 370 200 410 T{W} 400 V{H} H0 Z" fill="#9CC5A1"/>'
    body += f'<path d="M0 480 Q120 440 240 480 T{W} 470 V{H} H0 Z" fill="#6FA57A"/>'
    body += f'<path d="M0 560 Q150 520 300 560 T{W} 550 V{H} H0 Z" fill="#4C8A5C"/>'
    return svg(W, H, body, defs=vgrad("dawn", "#BFD9F2", "#FBE8D0"))


def artwork():
    return {
        "logo": logo_disc(120),
        "行车记录_详情": detail_arrow(),
        "注册_无沟": check_box(False),
        "注册_沟": check_box(True),
        "协议": agreement(),
        "注册登录_界面": outline_button(),
        "背景_选中": selected_mark(),
        "星空": starry_sky(),
        "意境": artistic(),
        "马路": road(),
        "清晨": morning(),
    }


def main():
    images = os.path.join(sys.argv[1], "resources", "images")
    os.makedirs(images, exist_ok=True)
    for name, text in artwork().items():
        with open(os.path.join(images, name + ".svg"), "w", encoding="utf-8") as f:
            f.write(text)


if __name__ == "__main__":
    main()
