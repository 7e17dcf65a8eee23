// The indicator's busy title and one-line result are never cut: every text the screens hand it, in
// English, fits the line on the narrowest phone. A new long text in the table fails here.

#include "net/MsgWithCodeBase.h"
#include "platform/Localizer.h"
#include "widgets/HVProgressHUD.h"

#include <QFontMetricsF>
#include <QLabel>

#include <gtest/gtest.h>

namespace {

// The busy titles, results and transport failures the screens show on the indicator, by key.
const char* const indicatorKeys[] = {
    "Loging in", "Sending command", "Changing", "Registering", "Issuing", "Verifying", "Sending", "saving",
    "Device adding", "Logon success", "Request Success", "changed", "Registered", "Request issued,Please check SMS.",
    "Validation success", "Command sent successfully", "Send success", "Operation done", "Saved",
    "Terminal in automatic arming mode, this instruction is not executed!", "Registered failed",
    "JSON parsing error", "Abnormal server", "Abnormal network", "Session expiration",
};

// Texts the screens show as they stand.
const char* const fixedTexts[] = { "正在请求...", "正在刷新数据", "刷新成功", "无效指令" };

QStringList indicatorTexts()
{
    QStringList texts;
    for (const char* key : indicatorKeys)
        texts << L(QString::fromUtf8(key));
    for (const char* text : fixedTexts)
        texts << QString::fromUtf8(text);
    // Every row of the result-code table: a failed request shows its code's text.
    for (int code = -1000; code <= 30000; ++code) {
        if (const std::optional<QString> text = MsgWithCodeBase::StringWithCode(code))
            texts << *text;
    }
    texts.removeDuplicates();
    return texts;
}

// The room the title line takes for text on a screen width points wide, against what it needs.
struct TitleLine
{
    double needed;
    int given;
};

TitleLine resultLine(const QString& text, int width)
{
    QWidget host;
    host.resize(width, 480);
    HVProgressHUD hud(&host);
    auto* image = new QLabel;
    image->resize(36, 36);
    hud.setCustomView(image);
    hud.setMode(HVProgressHUD::CustomView);
    hud.setLabelText(text);
    const QLabel* title = hud.titleLabel();
    return { QFontMetricsF(title->font()).horizontalAdvance(title->text()), title->width() };
}

} // namespace

TEST(IndicatorTextsTest, EveryEnglishTextFitsTheOneLineResultOnANarrowPhone)
{
    Localizer::sharedInstance()->setLanguage(QStringLiteral("en-US"));
    ASSERT_EQ(L(QStringLiteral("Abnormal network")), QStringLiteral("Network error")) << "the English table is read";
    const QStringList texts = indicatorTexts();
    ASSERT_GT(texts.size(), 80);
    for (int width : { 320, 375 }) {
        for (const QString& text : texts) {
            const TitleLine line = resultLine(text, width);
            EXPECT_LE(line.needed, line.given) << width << " points: \"" << text.toStdString() << "\" is cut";
        }
    }
}

TEST(IndicatorTextsTest, ATooLongTextIsCaught)
{
    const TitleLine line
        = resultLine(QStringLiteral("Unable to get the latest status, check whether the device is online"), 320);
    EXPECT_GT(line.needed, line.given);
}
