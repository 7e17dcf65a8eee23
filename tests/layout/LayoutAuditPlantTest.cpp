// The audit catches a fault planted in a state that passes: a text moved off the window, put under a
// bar, made too long for its label, or set in white on a white picture.

#include "LayoutAudit.h"

#include "ScreenshotRegistry.h"
#include "platform/Localizer.h"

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

} // namespace
