// The audit catches a fault planted in a state that passes: a text moved off the window (also where a
// clear layer holds a toast over the screen), put under a bar, made too long for its label or its
// field, set in white on a white picture, parked with its panel off the window, run out of its strip,
// or a bar title wrapped; a text behind a painted veil is out of reach. An exception excuses its own
// widget's text, not the same text on another widget nor a marquee that shows nothing.
// Also caught: a text below the fold of a scroller that cannot scroll (a list cut there), under a child
// of its own or a separate window, read in a separate window where it stands on the screen, drawn
// invisible (its background's colour, a clear colour, an opacity of 0), a marquee showing a sliver.

#include "LayoutAudit.h"
#include "LayoutExceptions.h"

#include "DemoSession.h"
#include "ScreenshotRegistry.h"
#include "lock/QXLockLabel.h"
#include "platform/Localizer.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/OverlayLayer.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "server/TrackServer.h"
#include "vehicle/StatusStrip.h"

#include <gtest/gtest.h>

#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>

#include <functional>
#include <memory>

namespace {

using Check = LayoutFinding::Check;

// label moved into the content of a scroller twice its height, below the fold.
void belowTheFold(QLabel* label, bool scrolls)
{
    auto* scroll = new ScrollView(label->parentWidget());
    scroll->setGeometry(label->x(), label->y(), label->width(), label->height() * 2);
    scroll->setContentSize(QSizeF(label->width(), label->height() * 4));
    scroll->setScrollEnabled(scrolls);
    label->setParent(scroll->contentView());
    label->move(0, label->height() * 3);
    scroll->show();
    label->show();
}

// A red square of the label's height on it, at x.
void iconOn(QLabel* label, int x)
{
    QPixmap red(label->height(), label->height());
    red.fill(Qt::red);
    auto* icon = new QLabel(label);
    icon->setPixmap(red);
    icon->setGeometry(x, 0, red.width(), red.height());
    icon->show();
}

// A separate window that belongs to the label's screen, at the place on the screen of the label's
// point at.
QWidget* separateWindow(QLabel* label, const QPoint& at, const QSize& size)
{
    auto* window = new QWidget(label->parentWidget(), Qt::Tool);
    window->setGeometry(QRect(label->mapToGlobal(at), size));
    window->show();
    return window;
}

// The colour the screen shows beside the label's text.
QColor backgroundBeside(QLabel* label)
{
    QWidget* window = label->window();
    const QPoint beside = label->mapTo(window, QPoint(label->width() - 2, label->height() / 2));
    return window->grab(QRect(beside, QSize(1, 1))).toImage().pixelColor(0, 0);
}

void underOpacity(QWidget* widget, double opacity)
{
    auto* effect = new QGraphicsOpacityEffect(widget);
    effect->setOpacity(opacity);
    widget->setGraphicsEffect(effect);
}

QList<Check> checksOf(const QList<LayoutFinding>& findings, const QString& text)
{
    QList<Check> checks;
    for (const LayoutFinding& finding : findings) {
        if (finding.text == text)
            checks << finding.check;
    }
    return checks;
}

TEST(LayoutAuditPlant, FindsEachPlantedFaultInAStateThatPasses)
{
    ScreenshotRegistry::setUpProcess();
    ShotVariant::all().front().apply();
    const QString text = L(QStringLiteral("Status"));
    struct Plant
    {
        const char* name;
        std::function<void(QLabel*)> plant;
        QList<Check> expected;
    };
    const QList<Plant> plants = {
        { "none", [](QLabel*) {}, {} },
        { "off the window", [](QLabel* label) { label->move(label->window()->width() - 10, label->y()); },
            { Check::Inside } },
        { "under a bar",
            [](QLabel* label) {
                auto* bar = new QWidget(label->parentWidget());
                bar->setAutoFillBackground(true);
                bar->setGeometry(0, label->y() - 5, label->parentWidget()->width(), 44);
                bar->show();
            },
            { Check::Uncovered } },
        { "too long",
            [](QLabel* label) { label->resize(label->fontMetrics().horizontalAdvance(label->text()) / 2, label->height()); },
            { Check::Fits } },
        { "off the window under a clear layer holding a toast",
            [](QLabel* label) {
                QWidget* window = label->window();
                label->move(label->mapFrom(window, QPoint(window->width() - 10, 0)).x() + label->x(), label->y());
                auto* layer = new OverlayLayer(window);
                layer->setGeometry(window->rect());
                auto* toast = new QLabel(QStringLiteral("Saved"), layer);
                toast->setAutoFillBackground(true);
                toast->setGeometry(10, window->height() - 60, 100, 30);
                toast->show();
                layer->show();
                layer->raise();
            },
            { Check::Inside } },
        { "off the window under a painted veil",
            [](QLabel* label) {
                QWidget* window = label->window();
                label->move(window->width() - 10, label->y());
                auto* veil = new QWidget(window);
                veil->setAutoFillBackground(true);
                QPalette shade = veil->palette();
                shade.setColor(QPalette::Window, QColor(0, 0, 0, 128));
                veil->setPalette(shade);
                veil->setGeometry(window->rect());
                veil->show();
                veil->raise();
            },
            {} },
        { "parked with its panel off the window",
            [](QLabel* label) {
                auto* panel = new QWidget(label->parentWidget());
                panel->setGeometry(label->window()->width() + 20, label->y(), label->width(), label->height());
                label->setParent(panel);
                label->move(0, 0);
                panel->show();
                label->show();
            },
            { Check::Shown } },
        { "run out of its strip",
            [](QLabel* label) {
                auto* strip = new QWidget(label->parentWidget());
                strip->setGeometry(label->geometry());
                label->setParent(strip);
                label->move(strip->width(), 0);
                strip->show();
                label->show();
            },
            { Check::Shown } },
        { "too long for its field",
            [](QLabel* label) {
                auto* field = new QLineEdit(label->text(), label->parentWidget());
                field->setGeometry(label->x(), label->y(), label->fontMetrics().horizontalAdvance(label->text()) / 2,
                    qMax(label->height(), field->sizeHint().height()));
                field->show();
                label->hide();
            },
            { Check::Fits } },
        { "white on a white picture",
            [](QLabel* label) {
                QPixmap white(label->size());
                white.fill(Qt::white);
                auto* picture = new QLabel(label->parentWidget());
                picture->setPixmap(white);
                picture->setGeometry(label->geometry());
                picture->show();
                label->raise();
                label->setStyleSheet(QStringLiteral("color: white"));
            },
            { Check::Contrast } },
        { "below the fold of a scroller that scrolls to it", [](QLabel* label) { belowTheFold(label, true); }, {} },
        { "below the fold of a scroller that cannot scroll", [](QLabel* label) { belowTheFold(label, false); },
            { Check::Shown } },
        { "under an icon of its own", [](QLabel* label) { iconOn(label, 0); }, { Check::Uncovered } },
        { "beside an icon of its own",
            [](QLabel* label) { iconOn(label, label->fontMetrics().horizontalAdvance(label->text()) + 4); }, {} },
        { "under a separate window",
            [](QLabel* label) { separateWindow(label, QPoint(0, 0), QSize(60, label->height())); },
            { Check::Uncovered } },
        { "too long for a separate window",
            [](QLabel* label) {
                QWidget* window = separateWindow(label, QPoint(0, 0), QSize(label->width(), label->height()));
                label->setParent(window);
                label->setGeometry(0, 0, label->fontMetrics().horizontalAdvance(label->text()) / 2, label->height());
                label->show();
            },
            { Check::Fits } },
        { "whole in a separate window at the foot of the screen",
            [](QLabel* label) {
                const QPoint foot
                    = label->mapFrom(label->window(), QPoint(label->x(), label->window()->height() - label->height()));
                QWidget* window = separateWindow(label, foot, QSize(label->width(), label->height()));
                label->setParent(window);
                label->move(0, 0);
                label->show();
            },
            {} },
        { "in a separate window half off the screen",
            [](QLabel* label) {
                const QPoint edge = label->mapFrom(label->window(), QPoint(label->window()->width(), 0));
                const int half = label->fontMetrics().horizontalAdvance(label->text()) / 2;
                QWidget* window
                    = separateWindow(label, QPoint(edge.x() - half, 0), QSize(label->width(), label->height()));
                label->setParent(window);
                label->move(0, 0);
                label->show();
            },
            { Check::Inside } },
        { "in the colour of its background",
            [](QLabel* label) {
                label->setStyleSheet(QStringLiteral("color: %1").arg(backgroundBeside(label).name()));
            },
            { Check::Visible } },
        { "in a clear colour", [](QLabel* label) { label->setStyleSheet(QStringLiteral("color: transparent")); },
            { Check::Visible } },
        { "under an opacity of 0", [](QLabel* label) { underOpacity(label, 0); }, { Check::Visible } },
        { "in a panel under an opacity of 0",
            [](QLabel* label) {
                auto* panel = new QWidget(label->parentWidget());
                panel->setGeometry(label->geometry());
                label->setParent(panel);
                label->move(0, 0);
                underOpacity(panel, 0);
                panel->show();
                label->show();
            },
            { Check::Visible } },
        { "under an opacity of one half", [](QLabel* label) { underOpacity(label, 0.5); }, {} },
    };
    for (const Plant& plant : plants) {
        SCOPED_TRACE(plant.name);
        std::unique_ptr<QWidget> window(ScreenshotRegistry::instance().show(QStringLiteral("base-screen-pushed")));
        ASSERT_TRUE(window);
        QLabel* label = nullptr;
        for (QLabel* candidate : window->findChildren<QLabel*>()) {
            if (candidate->text() == text)
                label = candidate;
        }
        ASSERT_TRUE(label);
        plant.plant(label);
        ScreenshotRegistry::settle(0);
        const QString planted = label->text();
        EXPECT_EQ(checksOf(LayoutAudit::run(window.get()), planted), plant.expected);
    }
}

TEST(LayoutAuditPlant, FindsABarTitleOnTwoLines)
{
    ScreenshotRegistry::setUpProcess();
    ShotVariant::all().front().apply();
    std::unique_ptr<QWidget> window(ScreenshotRegistry::instance().show(QStringLiteral("base-screen-pushed")));
    ASSERT_TRUE(window);
    QLabel* title = nullptr;
    for (auto* bar : window->findChildren<NavigationBar*>()) {
        for (QLabel* label : bar->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
            if (label->isVisibleTo(window.get()))
                title = label;
        }
    }
    ASSERT_TRUE(title);
    EXPECT_EQ(checksOf(LayoutAudit::run(window.get()), title->text()), QList<Check> {});
    title->setWordWrap(true);
    title->setText(QStringLiteral("A title far too long for the bar"));
    ScreenshotRegistry::settle(0);
    EXPECT_EQ(checksOf(LayoutAudit::run(window.get()), title->text()), QList<Check> { Check::Fits });
}

} // namespace

namespace {

// The findings for a text holding text in state after plant that no exception declares, drawn as variant.
QStringList undeclaredAfter(const ShotVariant& variant, const QString& state, const QString& text,
    const std::function<void(QWidget*)>& plant)
{
    variant.apply();
    std::unique_ptr<QWidget> window(ScreenshotRegistry::instance().show(state));
    if (!window)
        return { QStringLiteral("no window") };
    plant(window.get());
    ScreenshotRegistry::settle(0);
    QStringList undeclared;
    for (const LayoutFinding& finding : LayoutAudit::run(window.get())) {
        if (finding.text.contains(text) && !LayoutException::covers(finding, state, variant.name()))
            undeclared << finding.toString();
    }
    window.reset();
    ScreenshotRegistry::settle(0);
    return undeclared;
}

StatusStrip* stripOf(QWidget* window)
{
    StatusStrip* strip = window->findChild<StatusStrip*>();
    EXPECT_TRUE(strip && strip->isVisibleTo(window));
    return strip;
}

TEST(LayoutAuditPlant, FindsEachPlantedFaultInARealStateWhereExceptionsExcuseOnlyTheirOwn)
{
    ScreenshotRegistry::setUpProcess();
    const ShotVariant variant = ShotVariant::all().front();
    variant.apply();
    const QString engine = L(QStringLiteral("Engine has not stalled"));
    const QString pattern = L(QStringLiteral("Pattern"));
    const QString longName = QStringLiteral("A vehicle name far too long for the field it is typed in");
    struct Plant
    {
        const char* name;
        QString state;
        QString text;
        std::function<void(QWidget*)> plant;
        bool caught;
    };
    const QList<Plant> plants = {
        { "the marquee as held", QStringLiteral("home_marquee"), engine, [](QWidget*) {}, false },
        { "the marquee showing nothing", QStringLiteral("home_marquee"), engine,
            [](QWidget* window) {
                StatusStrip* strip = stripOf(window);
                auto* label = strip->findChild<QLabel*>();
                label->move(strip->width(), label->y());
            },
            true },
        { "the marquee showing a sliver of one letter", QStringLiteral("home_marquee"), engine,
            [](QWidget* window) {
                StatusStrip* strip = stripOf(window);
                auto* label = strip->findChild<QLabel*>();
                label->move(strip->width() - label->fontMetrics().horizontalAdvance(QStringLiteral("E")) / 2, label->y());
            },
            true },
        { "the side menu's list as held", QStringLiteral("container_side_menu"), QString(), [](QWidget*) {}, false },
        { "the side menu's list cut at its fold", QStringLiteral("container_side_menu"), QString(),
            [](QWidget* window) {
                TableView* list = nullptr;
                for (TableView* table : window->findChildren<TableView*>()) {
                    if (table->isVisibleTo(window) && !table->isScrollEnabled())
                        list = table;
                }
                ASSERT_TRUE(list);
                list->resize(list->width(), int(list->contentHeight()) / 2);
            },
            true },
        { "the strip's text on another label off the window", QStringLiteral("home_marquee"), engine,
            [](QWidget* window) {
                QWidget* home = stripOf(window)->parentWidget();
                auto* label = new QLabel(L(QStringLiteral("Engine has not stalled")), home);
                label->adjustSize();
                label->move(home->width() - label->width() / 2, home->height() / 2);
                label->show();
            },
            true },
        { "the strip parked off the window", QStringLiteral("home_marquee"), engine,
            [](QWidget* window) {
                StatusStrip* strip = stripOf(window);
                strip->move(window->width() + 10, strip->y());
            },
            true },
        { "a field's own text too long for it", QStringLiteral("devices_form_other"), longName,
            [longName](QWidget* window) {
                const QList<QLineEdit*> fields = window->findChildren<QLineEdit*>();
                ASSERT_FALSE(fields.isEmpty());
                fields.last()->setText(longName);
            },
            true },
        { "the settings beneath the lock", QStringLiteral("gesture_settings_verify"), pattern, [](QWidget*) {}, false },
        { "the lock's own line covered", QStringLiteral("gesture_settings_verify"), pattern,
            [](QWidget* window) {
                auto* line = window->findChild<QXLockLabel*>();
                ASSERT_TRUE(line);
                line->setText(L(QStringLiteral("Pattern")));
                auto* cover = new QWidget(line->parentWidget());
                cover->setAutoFillBackground(true);
                cover->setGeometry(line->geometry());
                cover->show();
            },
            true },
    };
    for (const Plant& plant : plants) {
        SCOPED_TRACE(plant.name);
        const QStringList undeclared = undeclaredAfter(variant, plant.state, plant.text, plant.plant);
        EXPECT_EQ(!undeclared.isEmpty(), plant.caught) << qPrintable(undeclared.join(QLatin1Char('\n')));
    }
}

} // namespace
