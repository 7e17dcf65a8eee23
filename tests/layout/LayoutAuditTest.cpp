// Every state the screenshot tool renders, in both languages on both screens, audited as drawn: no
// text cut, off the window, covered or unreadable on a picture, but where LayoutExceptions says so.
// Each state renders in a process of its own (one test each), from a fresh demo world and stores.

#include "LayoutAudit.h"
#include "LayoutExceptions.h"

#include "ScreenshotRegistry.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <memory>
#include <ostream>

namespace {

struct AuditCase
{
    ShotVariant variant;
    QString state;
};

void PrintTo(const AuditCase& audit, std::ostream* out)
{
    *out << qPrintable(audit.variant.name() + QLatin1Char(' ') + audit.state);
}

std::vector<AuditCase> allCases()
{
    std::vector<AuditCase> cases;
    for (const ShotVariant& variant : ShotVariant::all()) {
        for (const QString& state : ScreenshotRegistry::instance().names())
            cases.push_back({ variant, state });
    }
    return cases;
}

std::string caseName(const ::testing::TestParamInfo<AuditCase>& info)
{
    QString name = info.param.variant.name() + QLatin1Char('_') + info.param.state;
    return name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]")), QStringLiteral("_")).toStdString();
}

class LayoutAuditTest : public ::testing::TestWithParam<AuditCase>
{
};

TEST_P(LayoutAuditTest, TextsShowWhole)
{
    ScreenshotRegistry::setUpProcess();
    const AuditCase& audit = GetParam();
    audit.variant.apply();
    std::unique_ptr<QWidget> window(ScreenshotRegistry::instance().show(audit.state));
    ASSERT_TRUE(window);
    ASSERT_EQ(window->devicePixelRatio(), qEnvironmentVariableIntValue("QT_SCALE_FACTOR"));
    QStringList undeclared;
    for (const LayoutFinding& finding : LayoutAudit::run(window.get())) {
        if (!LayoutException::covers(finding, audit.state, audit.variant.name()))
            undeclared << finding.toString();
    }
    EXPECT_TRUE(undeclared.isEmpty()) << qPrintable(undeclared.join(QLatin1Char('\n')));
    window.reset();
    ScreenshotRegistry::settle(0);
}

INSTANTIATE_TEST_SUITE_P(States, LayoutAuditTest, ::testing::ValuesIn(allCases()), caseName);

} // namespace
