// Outside text (a device name, a server message) that looks like HTML shows as the characters it is,
// in every shared builder that can show it.

#include "support/TestSupport.h"

#include "platform/ui/AlertView.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/Window.h"
#include "widgets/AlertCell.h"
#include "widgets/HVProgressHUD.h"
#include "widgets/JRHUDManager.h"

#include <QLabel>

#include <gtest/gtest.h>

namespace {

// Nested, well-formed tags, so a label left on Qt's automatic text format would take this for rich
// text and draw a heading.
const QString kMarkup = QStringLiteral("<h1>My <b>car</b></h1>");

// The format check carries the weight: text() hands back the string as it was set, tags included,
// even on a label that renders them.
bool drawsAsPlainText(QLabel* label)
{
    return label->textFormat() == Qt::PlainText && label->text() == kMarkup;
}

} // namespace

TEST(PlainTextTest, SharedBuildersShowMarkupAsText)
{
    // The alert is shown without naming a window, so this one has to be key first for its overlay
    // layer to hold the labels searched below.
    Window window;
    window.makeKeyAndVisible();

    AlertView alert(kMarkup, kMarkup, QStringLiteral("OK"), {});
    alert.show();
    const auto alertLabels = window.overlayLayer()->findChildren<QLabel*>();
    int markupLabels = 0;
    for (QLabel* label : alertLabels) {
        // Labels with other text are passed over, so the count of 2 after the loop is what stops
        // the test passing when no label matched.
        if (label->text() == kMarkup) {
            ++markupLabels;
            EXPECT_TRUE(drawsAsPlainText(label)) << "alert";
        }
    }
    EXPECT_EQ(markupLabels, 2) << "the alert's title and message";

    TableViewCell cell(TableViewCell::Style::Subtitle, QStringLiteral("c"));
    cell.textLabel()->setText(kMarkup);
    cell.detailTextLabel()->setText(kMarkup);
    EXPECT_TRUE(drawsAsPlainText(cell.textLabel())) << "cell";
    EXPECT_TRUE(drawsAsPlainText(cell.detailTextLabel())) << "cell detail";

    NavigationBar bar;
    bar.showItem(nullptr, kMarkup, false);
    EXPECT_TRUE(drawsAsPlainText(bar.titleLabel())) << "bar title";

    AlertCell panel;
    panel.title()->setText(kMarkup);
    EXPECT_TRUE(drawsAsPlainText(panel.title())) << "pop-up panel title";

    // The toast is read back from the shared manager, and the assert ends the test before a null
    // one is used.
    JRHUDManager::totastOnView(nullptr, kMarkup);
    HVProgressHUD* toast = JRHUDManager::sharedInstance()->toast();
    ASSERT_NE(toast, nullptr);
    EXPECT_TRUE(drawsAsPlainText(toast->detailsLabel())) << "toast";
    QWidget host(&window);
    // The named hold lives until the test ends, past the label checks. Locals go in reverse order:
    // the hold, then the host, then the window that is the host's parent.
    const JRHUDManager::BusyHold busy
        = JRHUDManager::sharedInstance()->progressHUDOnView(&host, nullptr, HVProgressHUD::Indeterminate, kMarkup, kMarkup);
    HVProgressHUD* hud = JRHUDManager::sharedInstance()->progressHUD();
    ASSERT_NE(hud, nullptr);
    EXPECT_TRUE(drawsAsPlainText(hud->titleLabel())) << "indicator title";
    EXPECT_TRUE(drawsAsPlainText(hud->detailsLabel())) << "indicator details";
}
