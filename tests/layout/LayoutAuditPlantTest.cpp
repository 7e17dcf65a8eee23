// The audit catches a fault planted in a state that passes: a text moved off the window (also where a
// clear layer holds a toast over the screen), put under a bar, made too long for its label, set in
// white on a white picture, or a bar title wrapped; a text behind a painted veil is out of reach.

#include "LayoutAudit.h"

#include "ScreenshotRegistry.h"
#include "platform/Localizer.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/OverlayLayer.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPixmap>

#include <functional>
#include <memory>

namespace {

using Check = LayoutFinding::Check;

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
