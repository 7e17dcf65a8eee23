// Long texts are read whole or end visibly: cell labels end in "…", a pop-up's title shrinks and
// then wraps.

#include "support/TestSupport.h"

#include "platform/ui/FittingLabel.h"
#include "platform/ui/TableViewCell.h"
#include "widgets/AlertCell.h"

#include <QFontMetricsF>

#include <gtest/gtest.h>

// The cell is resized again after the text is set, so the label is measured at its final width of
// a 320-point row. The elision affects only shownText(); text() must go on returning the full
// name.
TEST(LongTextTest, CellLabelEndsInAnEllipsisWhenCut)
{
    TableViewCell cell(TableViewCell::Style::Value1, QStringLiteral("c"));
    cell.resize(320, 44);
    cell.show();
    const QString name = QStringLiteral("A very long vehicle name that no phone row can hold in one line");
    cell.textLabel()->setText(name);
    cell.resize(320, 44);
    auto* label = qobject_cast<FittingLabel*>(cell.textLabel());
    ASSERT_NE(label, nullptr);
    const QString shown = label->shownText();
    EXPECT_TRUE(shown.endsWith(QChar(0x2026))) << shown.toStdString();
    EXPECT_LE(QFontMetricsF(label->font()).horizontalAdvance(shown), label->contentsRect().width());
    EXPECT_EQ(label->text(), name) << "the text itself stays whole";

    // A short text on the same label must come back untouched, so no trace of the earlier cut may
    // remain.
    label->setText(QStringLiteral("Car"));
    EXPECT_EQ(label->shownText(), QStringLiteral("Car"));
}

TEST(LongTextTest, PopUpTitleShrinksToFitThenWraps)
{
    AlertCell panel;
    panel.show();
    auto* title = qobject_cast<FittingLabel*>(panel.title());
    ASSERT_NE(title, nullptr);
    // The designed size is read before any text is set and is the yardstick for both the unshrunk
    // and the shrunk title.
    const int designed = title->font().pixelSize();

    title->setText(QStringLiteral("Enter password"));
    EXPECT_EQ(title->fittedFont().pixelSize(), designed);
    EXPECT_FALSE(title->wrapsText());

    title->setText(QStringLiteral("Cut off power - please enter your password"));
    const QFont fitted = title->fittedFont();
    EXPECT_LT(fitted.pixelSize(), designed);
    // Whether this middle length already wraps depends on the font in use, so the one-line width
    // is checked only when it does not.
    if (!title->wrapsText()) {
        EXPECT_LE(QFontMetricsF(fitted).horizontalAdvance(title->text()), title->contentsRect().width());
    }

    title->setText(QStringLiteral("Restore oil and power - please enter your password to send the command"));
    EXPECT_EQ(title->fittedFont().pixelSize(), 13) << "down to the floor";
    EXPECT_TRUE(title->wrapsText()) << "then it wraps";
    EXPECT_EQ(title->shownText(), title->text());
}
