#pragma once
// Reads what a window draws, as a user would, and reports each text that is cut, off the window,
// covered by a widget drawn above it, or unreadable on the picture behind it. Texts are label texts,
// button titles and the placeholders of empty fields.

#include <QList>
#include <QRect>
#include <QString>

class QWidget;

struct LayoutFinding
{
    enum class Check { Fits, Inside, Uncovered, Contrast };

    Check check;
    QString text;    // as the widget holds it
    QString widget;  // class and rectangle in window coordinates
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
