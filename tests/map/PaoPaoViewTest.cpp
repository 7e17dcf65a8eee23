// The two vehicle call-outs: their lines for a record, the address line, the layout for their size,
// and which taps run which action.

#include "map/PaoPaoView.h"
#include "map/PaoPaoAnnotationView.h"
#include "platform/Localizer.h"
#include "platform/ui/FittingLabel.h"
#include "platform/ui/ImageButton.h"
#include "store/CarListManager.h"

#include <QTest>

#include <gtest/gtest.h>

namespace {

// Builds the text expected of a captioned line: two blanks, the caption looked up with L, a colon,
// two blanks and the value. Looking the caption up here too keeps the expectations independent of
// the language in use.
QString captioned(const char* key, const QString& value)
{
    return QStringLiteral("  ") + L(QString::fromUtf8(key)) + QStringLiteral(":  ") + value;
}

// The caption is a parameter because the two views look up different keys: "status" in one,
// "Status" in the other.
QString state(const char* caption, bool online)
{
    return captioned(caption, L(online ? QStringLiteral("Online") : QStringLiteral("Offline")));
}

QString acc(bool on)
{
    return QStringLiteral("  ACC:  ") + L(on ? QStringLiteral("ON") : QStringLiteral("OFF"));
}

// Fills the fields that the cases share and leaves plate, status and ACC to the caller;
// std::nullopt stands for an absent field. Inside, acc means the parameter, which hides the helper
// above.
CarLocationData record(const OptionalText& plate, const OptionalText& status, const OptionalText& acc)
{
    CarLocationData data;
    data.plateNum = plate;
    data.status = status;
    data.acc = acc;
    data.time = QStringLiteral("2024-01-15 09:00:00");
    data.addres = QStringLiteral("深南大道 6008 号");
    data.imei = QStringLiteral("868120201234567");
    return data;
}

// Clicks what a user would hit at pos: childAt finds the innermost visible child there, and top
// itself takes the click when there is none. The position is then mapped into the target's own
// coordinates, as mouseClick expects them.
void tapAt(QWidget* top, const QPoint& pos)
{
    QWidget* target = top->childAt(pos);
    if (!target)
        target = top;
    QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(top, pos));
}

} // namespace

TEST(PaoPaoViewTest, TheLinesShowTheRecord)
{
    struct Case
    {
        OptionalText plate;
        OptionalText status;
        OptionalText acc;
        QString name;
        QString state;
        QString accLine;
    };
    // The current IMEI is empty without a vehicle list.
    const QString current = CarListManager::sharedInstance()->currentImei();
    // The third case has an empty plate, so the name falls back on the current IMEI. Status and
    // ACC read like numbers: "2" and "12x" count as on, while "0", "on" with no leading digits and
    // an absent status count as off.
    for (const Case& test : {
             Case { QStringLiteral("粤B12345"), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("  粤B12345"),
                 state("status", true), acc(true) },
             Case { QStringLiteral("粤B12345"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("  粤B12345"),
                 state("status", false), acc(false) },
             Case { QString(), QStringLiteral("2"), QStringLiteral("12x"), QStringLiteral("  ") + current,
                 state("status", true), acc(true) },
             Case { QStringLiteral("A"), std::nullopt, QStringLiteral("on"), QStringLiteral("  A"),
                 state("status", false), acc(false) },
         }) {
        PaoPaoView view(QRect(0, 0, 260, 160));
        view.setItem(record(test.plate, test.status, test.acc));
        EXPECT_EQ(view.nameLabel()->text(), test.name);
        EXPECT_EQ(view.stateLabel()->text(), test.state);
        EXPECT_EQ(view.accLabel()->text(), test.accLine);
        EXPECT_EQ(view.timeLabel()->text(), captioned("Time", QStringLiteral("2024-01-15 09:00:00")));
        EXPECT_EQ(view.addressLabel()->text(), captioned("Address", QStringLiteral("深南大道 6008 号")));
        // By default a QLabel guesses whether its text is rich text, so a plate holding tags could
        // be rendered as markup.
        EXPECT_EQ(view.nameLabel()->textFormat(), Qt::PlainText);
    }
    PaoPaoView view(QRect(0, 0, 260, 160));
    view.setAddress(QStringLiteral("<b>福田区</b>"));
    EXPECT_EQ(view.addressLabel()->text(), captioned("Address", QStringLiteral("<b>福田区</b>")));
}

// A long address ends in "…" within its line; it is never cut in the middle of a character.
TEST(PaoPaoViewTest, ALongAddressEndsInAnEllipsisWithinItsLine)
{
    PaoPaoView view(QRect(0, 0, 260, 160));
    const QString line = captioned("Address", QStringLiteral("广东省深圳市福田区深南大道 6008 号特区报业大厦"));
    view.setAddress(QStringLiteral("广东省深圳市福田区深南大道 6008 号特区报业大厦"));
    // shownText() belongs to FittingLabel: text() keeps the whole line, shownText() gives the part
    // that fits the width.
    auto* label = qobject_cast<FittingLabel*>(view.addressLabel());
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), line);
    const QString shown = label->shownText();
    EXPECT_TRUE(shown.endsWith(QChar(0x2026))) << shown.toStdString();
    // Without its last character, the ellipsis, the shown text must be a plain prefix of the line.
    EXPECT_TRUE(line.startsWith(shown.chopped(1)));
    EXPECT_LE(QFontMetricsF(label->font()).horizontalAdvance(shown), label->contentsRect().width());
    // A short one shows whole.
    view.setAddress(QStringLiteral("福田区"));
    EXPECT_EQ(label->shownText(), captioned("Address", QStringLiteral("福田区")));
}

TEST(PaoPaoViewTest, TheOtherCalloutNamesByItsOwnImeiAndSaysWhenNoAddressCame)
{
    PaoPaoAnnotationView view(QRect(0, 0, 260, 160));
    // With an empty plate this view names the vehicle by the record's own IMEI, where PaoPaoView
    // takes the current one of the vehicle list.
    view.setItem(record(QString(), QStringLiteral("1"), QStringLiteral("1")));
    EXPECT_EQ(view.nameLabel()->text(), QStringLiteral("  868120201234567"));
    EXPECT_EQ(view.stateLabel()->text(), state("Status", true));
    EXPECT_EQ(view.accLabel()->text(), acc(true));
    view.setAddress(std::nullopt);
    EXPECT_EQ(view.addressLabel()->text(), captioned("Address", L(QStringLiteral("Unable to query"))));
    // An address that comes later replaces the failure text.
    view.setAddress(QStringLiteral("福田区"));
    EXPECT_EQ(view.addressLabel()->text(), captioned("Address", QStringLiteral("福田区")));
}

TEST(PaoPaoViewTest, ThePartsAreLaidOutFromTheSize)
{
    for (const QSize size : { QSize(260, 160), QSize(300, 220) }) {
        PaoPaoView view(QRect(QPoint(0, 0), size));
        // The height is split into six rows for five lines, each row a pixel shorter: 160 / 6 - 1
        // is about 25.67, and 220 gives 35.67.
        const double row = size.height() / 6.0 - 1;
        EXPECT_EQ(view.backgroundImageView()->geometry(), QRect(0, 0, size.width(), size.height() - 10));
        QLabel* const lines[]
            = { view.nameLabel(), view.stateLabel(), view.accLabel(), view.timeLabel(), view.addressLabel() };
        for (int k = 0; k < 5; ++k) {
            EXPECT_EQ(lines[k]->parentWidget(), view.backgroundImageView());
            // Each line is rounded from its exact place. In a view 160 high the fifth starts at 4
            // * 25.67 = 102.67, so at 103; adding up rounded rows of 26 would give 104.
            EXPECT_EQ(lines[k]->geometry(), QRectF(0, k * row, size.width() - 20, row).toRect()) << k;
            EXPECT_TRUE(lines[k]->font().bold());
            EXPECT_EQ(lines[k]->font().pixelSize(), 14);
        }
        EXPECT_EQ(view.removeButton()->geometry(), QRect(size.width() - 30, 10, 20, 20));
        EXPECT_EQ(view.detailButton()->geometry(), QRect(size.width() - 25, 65, 10, 18));
    }
    PaoPaoView view(QRect(0, 0, 260, 160));
    EXPECT_NEAR(160 / 6.0 - 1, 25.67, 0.01);
    EXPECT_EQ(view.removeButton()->pos(), QPoint(230, 10));
}

TEST(PaoPaoViewTest, ATapOnTheBubbleOpensTheDetailAndTheCloseButtonOnlyCloses)
{
    QWidget top;
    top.resize(400, 400);
    // The view sits at the origin of top, so a position within it is the same position in top.
    auto* view = new PaoPaoView(QRect(0, 0, 260, 160), &top);
    view->setItem(record(QStringLiteral("粤B12345"), QStringLiteral("1"), QStringLiteral("1")));
    // childAt skips hidden widgets, so the tree must be shown before the first tap.
    top.show();
    int closes = 0;
    int details = 0;
    QObject target;
    view->addRemoveAction(&target, [&] { ++closes; });
    view->addDetailAction(&target, [&] { ++details; });

    // The close button lies over the bubble, so this tap also checks that closing does not run the
    // detail action.
    tapAt(&top, view->removeButton()->geometry().center() + view->backgroundImageView()->pos());
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(details, 0);

    for (QWidget* part : { static_cast<QWidget*>(view->nameLabel()), static_cast<QWidget*>(view->addressLabel()),
             static_cast<QWidget*>(view->detailButton()) }) {
        tapAt(&top, part->geometry().center());
    }
    EXPECT_EQ(details, 3) << "a line or the detail mark is the bubble";
    EXPECT_EQ(closes, 1);

    // The bubble is 10 pixels shorter than the view: at 160 high it covers y 0 to 149, so 155
    // falls below it.
    tapAt(&top, QPoint(130, 155));
    EXPECT_EQ(details, 3) << "below the bubble is its pointer, not the bubble";
}
