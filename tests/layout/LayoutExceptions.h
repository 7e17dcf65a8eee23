#pragma once
// The one place where states declare what they show cut, covered or off the window on purpose, each
// bound to its widget and text, with its reason, and the faults whose fix is under way elsewhere.

#include "LayoutAudit.h"

#include <QString>

struct LayoutException
{
    QString states;   // pattern over state names
    QString variants; // pattern over "en-375x667" and the like
    QString checks;   // pattern over check names
    QString widget;   // pattern over the end of the widget's path: "StatusStrip/QLabel" and the like
    QString text;     // pattern over the text as the widget holds it
    QString reason;

    // Whether finding, met in state rendered as variant, is declared here.
    static bool covers(const LayoutFinding& finding, const QString& state, const QString& variant);
};
