#pragma once
// Reads what a window draws, as a user would, and reports each text that is cut, off the window,
// covered by a widget drawn above it (its own children and separate windows included), drawn
// invisible, or unreadable on the picture behind it, and each scroller whose content runs past what
// it can scroll to. Texts are label texts, button titles, the texts of fields and the placeholders of
// empty ones, on the window and on the separate windows that belong to it.

#include <QList>
#include <QRect>
#include <QString>

class QWidget;

struct LayoutFinding
{
    // Shown: enough of the text to read lies where its ancestors let it show (Inside is a text partly
    // cut). Visible: its ink stands apart from what lies behind it. Reach: a scroller's content lies
    // where it can scroll to (the text is empty: rows out of sight may not exist as widgets).
    enum class Check { Fits, Inside, Shown, Uncovered, Contrast, Visible, Reach };

    Check check;
    QString text;    // as the widget holds it
    QString widget;  // class and rectangle in window coordinates
    QString path;    // the screens and named widgets it lies in, from the window down, then its class
    QString detail;

    static QString name(Check check);
    QString toString() const;
};

class LayoutAudit
{
public:
    // Audits every visible text in window.
    static QList<LayoutFinding> run(QWidget* window);

    // Below this contrast ratio a pixel behind a text counts as too close to the text's colour.
    static constexpr double kMinimumContrast = 2.0;
    // A text on a picture may have this share of its ink on background too close to its colour.
    static constexpr double kMaximumLowContrastShare = 0.1;
    // A text shows when this share of the pixels its glyphs cover differ from its box's commonest
    // colour by this much in some channel (0-255); texts of fewer inked pixels are not measured.
    static constexpr double kMinimumShownInk = 0.25;
    static constexpr int kMinimumInkDifference = 24;
    static constexpr int kMinimumInk = 12;
};
