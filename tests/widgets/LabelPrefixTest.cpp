// A label given a text far longer than it can show measures and draws only the start it can show:
// a one-line label elides it, a shrinking one shrinks to its floor and wraps it, as for a text just
// too long for its room.

#include "support/TestSupport.h"

#include "platform/ui/FittingLabel.h"

#include <gtest/gtest.h>

TEST(LabelPrefix, ALongTextIsLaidOutFromItsStartOnly)
{
    const QString huge(4 * 1024 * 1024, u'Z');
    struct Case
    {
        const char* name;
        FittingLabel::Fit fit;
    };
    for (const Case& c :
        { Case { "elide", FittingLabel::Fit::Elide }, Case { "shrink", FittingLabel::Fit::ShrinkThenWrap } }) {
        SCOPED_TRACE(c.name);
        FittingLabel label(c.fit);
        QFont font = label.font();
        font.setPixelSize(17);
        label.setFont(font);
        label.setMinimumPixelSize(12);
        label.resize(300, 40);
        label.setText(huge);
        const QString shown = label.shownText();
        EXPECT_TRUE(huge.startsWith(shown.chopped(1)));
        EXPECT_LE(shown.size(), 1024);
        if (c.fit == FittingLabel::Fit::ShrinkThenWrap) {
            EXPECT_EQ(label.fittedFont().pixelSize(), 12);
            EXPECT_TRUE(label.wrapsText());
        }
        EXPECT_EQ(label.text(), huge) << "the text itself stays whole";
    }
}
