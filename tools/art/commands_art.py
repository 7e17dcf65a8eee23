#!/usr/bin/env python3
"""Writes the images of the command screens into resources/images, in the style of make_art.py.

    python3 tools/art/commands_art.py <repo>
"""
import os
import sys

from make_art import ACCENT, ACCENT_DARK, LINE, WHITE, glyph, svg

FAILED = "#E5484D"
PENDING = "#F2A33A"

REFRESH = ('<path d="M19.5 8.5 A8 8 0 1 0 20 13.5"/>'
           '<path d="M20.2 3.8 V8.9 H15.1"/>')
CLOCK = '<circle cx="12" cy="12" r="6.2"/><path d="M12 8.6 V12.3 L14.6 13.9"/>'


def state_icon(color, mark):
    """A filled disc of the state's colour with its white mark (22 x 22)."""
    return svg(22, 22, f'<circle cx="11" cy="11" r="11" fill="{color}"/>' + mark)


def marked(name, size, offset):
    return glyph(name, offset, offset, size, WHITE, width=2.2)


def clock_mark():
    return (f'<g transform="translate(1 1) scale(0.8333)" fill="none" stroke="{WHITE}" stroke-width="2.4" '
            f'stroke-linecap="round" stroke-linejoin="round">{CLOCK}</g>')


def bullet():
    return svg(14, 14, f'<circle cx="7" cy="7" r="6" fill="{ACCENT}"/><circle cx="7" cy="7" r="2.4" fill="{WHITE}"/>')


def step_button(pressed):
    if pressed:
        body = (f'<rect x="0.5" y="0.5" width="119" height="43" rx="8" fill="{WHITE}" stroke="{LINE}" '
                f'stroke-width="1"/>')
    else:
        body = f'<rect x="0" y="0" width="120" height="44" rx="8" fill="{ACCENT}"/>'
        body += f'<rect x="0" y="40" width="120" height="4" rx="2" fill="{ACCENT_DARK}" fill-opacity="0.35"/>'
    return svg(120, 44, body)


def refresh_icon():
    return svg(25, 25, f'<g transform="scale(1.0417)" fill="none" stroke="{WHITE}" stroke-width="2.2" '
                       f'stroke-linecap="round" stroke-linejoin="round">{REFRESH}</g>')


def artwork():
    return {
        "发送成功": state_icon(ACCENT, marked("check", 16, 3)),
        "正在发送": state_icon(PENDING, clock_mark()),
        "发送失败": state_icon(FAILED, marked("cross", 14, 4)),
        "blue": bullet(),
        "test_btn": step_button(False),
        "test_btn_pree": step_button(True),
        "警告消息_刷新": refresh_icon(),
    }


def main():
    images = os.path.join(sys.argv[1], "resources", "images")
    for name, text in artwork().items():
        with open(os.path.join(images, name + ".svg"), "w", encoding="utf-8") as f:
            f.write(text)


if __name__ == "__main__":
    main()
