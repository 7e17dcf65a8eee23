/*
 * Builds and fills the tables of the vehicle choice screens. A screen makes its table first and
 * calls showRows once its list has arrived, or showLoadFailure if it could not be loaded; the rows
 * themselves come from nameCell and stepCell. No state is kept here: it all lives in the tables,
 * cells and labels.
 */
#include "devices/CarChoiceScreen.h"

#include "devices/CarChoiceRules.h"
#include "platform/DeviceEnv.h"
#include "platform/ui/ImageLoader.h"
#include "platform/ui/Images.h"
#include "platform/ui/ViewController.h"
#include "widgets/JRHUDManager.h"
#include "widgets/Theme.h"

#include <QLabel>

namespace CarChoiceScreen {

TableView* makeTable(ViewController* screen, int y)
{
    const QSizeF size = DeviceEnv::sharedInstance()->mainScreenSize();
    auto* table = new TableView(TableView::Style::Plain, screen->view());
    table->setGeometry(0, y, int(size.width()), int(size.height()) - 64);
    table->setBackgroundColor(Theme::backgroundGray);
    table->setRowHeight(Theme::rowHeight);
    return table;
}

TableViewCell* nameCell(TableView* table, const QString& identifier, const QString& name)
{
    // A reused cell still shows its former row, so the settings below are applied to new and
    // reused cells alike.
    TableViewCell* cell = table->dequeueReusableCell(identifier);
    if (!cell)
        cell = new TableViewCell(TableViewCell::Style::Default, identifier);
    cell->setSelectionStyle(TableViewCell::SelectionStyle::None);
    // Keeps a name that contains markup from being rendered as rich text.
    cell->textLabel()->setTextFormat(Qt::PlainText);
    cell->textLabel()->setText(name);
    return cell;
}

TableViewCell* stepCell(TableView* table, const QString& name)
{
    TableViewCell* cell = nameCell(table, QStringLiteral("brand"), name);
    cell->setAccessoryType(TableViewCell::Accessory::DisclosureIndicator);
    return cell;
}

void showLoadFailure(ViewController* screen, const QString& text)
{
    // Held until the result has been asked for, which then stands its second.
    const JRHUDManager::BusyHold busy = JRHUDManager::sharedInstance()->busyOver(screen, QString());
    JRHUDManager::sharedInstance()->failed(text);
}

void showRows(TableView* table, qsizetype count)
{
    const double screenHeight = DeviceEnv::sharedInstance()->mainScreenSize().height();
    // Without a value the table keeps its height and scrolling.
    if (const std::optional<int> height = CarChoiceRules::shrunkHeight(count, screenHeight)) {
        table->resize(table->width(), *height);
        table->setScrollEnabled(false);
    }
    table->setSeparatorStyle(TableView::SeparatorStyle::SingleLine);
    table->reloadData();
}

// A logo shows 44 points square, whatever size the server drew it at.
void loadLogo(QLabel* label, const QString& address)
{
    const QSize side(44, 44);
    ImageLoader::sharedInstance()->loadImage(
        label, address, Images::named(QStringLiteral("汽车品牌_B"), side), [label, side](const QPixmap& image) {
            if (image.deviceIndependentSize().toSize() == side) {
                label->setPixmap(image);
                return;
            }
            // Scaled in device pixels to stay sharp: at a ratio of 2, a 200 by 100 image becomes
            // 88 by 44 pixels, which shows as 44 by 22 points.
            const qreal ratio = label->devicePixelRatioF();
            QPixmap fitted = image.scaled(side * ratio, Qt::KeepAspectRatio, Qt::SmoothTransformation);
            fitted.setDevicePixelRatio(ratio);
            label->setPixmap(fitted);
        });
}

} // namespace CarChoiceScreen
