#pragma once
// What moves on its own in real time while a state is shown (the status strip's marquee, the
// running engine's fan): held at one moment, so that every render of a state is the same picture.

class QWidget;

class MovingParts
{
public:
    // Where the held marquee's text starts, in points from the strip's left edge.
    static constexpr int kMarqueeInset = 10;

    // Holds each running marquee in window with its text starting kMarqueeInset in from the strip's
    // left edge, and every other endless animation at its start.
    static void holdStill(QWidget* window);
};
