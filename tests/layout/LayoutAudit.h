#pragma once
// Reads what a window draws, as a user would, and reports each text that is cut, off the window,
// covered by a widget drawn above it, or unreadable on the picture behind it. Texts are label texts,
// button titles, the texts of fields and the placeholders of empty ones.

#include <QList>
#include <QRect>
#include <QString>

class QWidget;

struct LayoutFinding
{
    // Shown: some of the text lies where its ancestors let it show (Inside is a text partly cut).
    enum class Check { Fits, Inside, Shown, Uncovered, Contrast };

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
};
