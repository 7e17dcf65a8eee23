// Kit pieces with long texts: a pop-up whose title shrinks and wraps, cells that end in "…".

#include "ScreenshotRegistry.h"

#include "platform/Localizer.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/Window.h"
#include "widgets/MyPopBox.h"
#include "widgets/PasswordPrompt.h"

#include <QLabel>

namespace {

class LongRows : public TableViewDataSource
{
public:
    int numberOfRowsInSection(TableView*, int) override { return 3; }
    TableViewCell* cellForRowAtIndexPath(TableView*, const IndexPath& indexPath) override
    {
        auto* cell = new TableViewCell(TableViewCell::Style::Subtitle, QString());
        // A name the user typed, shown as typed, as the vehicle list shows it.
        cell->textLabel()->setTextFormat(Qt::PlainText);
        cell->textLabel()->setText(QStringLiteral("My car with a very long name, row %1").arg(indexPath.row));
        cell->detailTextLabel()->setText(QStringLiteral("868120145233604 · 广东省深圳市南山区科技园南区高新南七道"));
        return cell;
    }
};

const ScreenshotGroup group([](ScreenshotRegistry& r) {
    r.add(QStringLiteral("kit-popbox-long-title"), [] {
        auto* window = new Window;
        window->makeKeyAndVisible();
        // The longest title a prompt has: the home screen's disarm.
        PasswordPrompt::ask(L(QStringLiteral("Unlock - please input password")), window, [] {});
        ScreenshotRegistry::settle();
        return static_cast<QWidget*>(window);
    });
    r.add(QStringLiteral("kit-cells-long-text"), [] {
        static LongRows rows;
        auto* window = new Window;
        auto* table = new TableView(TableView::Style::Plain, window);
        table->setGeometry(window->rect());
        table->setRowHeight(60);
        table->setDataSource(&rows);
        table->reloadData();
        window->makeKeyAndVisible();
        ScreenshotRegistry::settle();
        return static_cast<QWidget*>(window);
    });
});

} // namespace
