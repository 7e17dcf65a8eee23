/*
 * Turns a stored command record into the sentence its history row shows, and into the height of
 * that row. The result code picks a template, the command's name replaces the %@ mark, and the
 * finished text is measured in the labels' font and width. The cell takes its wrapped texts and
 * label heights from the same functions, so the height reported to the table and the layout inside
 * the cell must change together.
 */
#include "commands/MessageCellHeight.h"

#include "commands/CommandRules.h"
#include "platform/DeviceEnv.h"
#include "platform/ui/TextWrap.h"
#include "widgets/StringSize.h"
#include "widgets/Theme.h"

#include <cmath>

namespace {

// What a row needs besides its sentence: the state line, the vehicle badge and the margins.
constexpr double fixedHeight = 60;
constexpr double answerGap = 5;

QString sentenceFor(int code)
{
    switch (code) {
    case 0:
        return QStringLiteral("%@指令发送成功");
    case 1:
        return QStringLiteral("%@指令正在发送中，请耐心等待");
    case 225:
        return QStringLiteral("由于发送超时，您的指令%@发送失败，请重新尝试");
    case 226:
    case 240:
        return QStringLiteral("由于参数错误，您的指令%@发送失败，请重新尝试");
    case 227:
        return QStringLiteral("由于指令未正确执行，您的指令%@发送失败，请重新尝试");
    case 228:
        return QStringLiteral("由于与设备网络连接错误，您的%@指令发送失败，请重新尝试");
    case 238:
        return QStringLiteral("由于设备中断，您的%@指令发送失败，请重新尝试");
    case 243:
        return QStringLiteral("由于设备不支持，您的%@指令发送失败，请重新尝试");
    case 252:
        return QStringLiteral("由于设备忙，您的指令%@发送失败");
    default:
        return QStringLiteral("由于未知错误，您的%@指令发送失败，请重新尝试");
    }
}

} // namespace

QString MessageCellHeight::getErrorCode(const std::optional<QString>& why, const std::optional<QString>& cmd)
{
    return sentenceFor(CommandRules::intValue(why)).replace(QStringLiteral("%@"), cmd.value_or(QString()));
}

QString MessageCellHeight::sentence(const SendCmdData& record)
{
    const bool failed = record.msg == QStringLiteral("2");
    if (failed && CommandRules::intValue(record.why) == 1)
        return getErrorCode(QStringLiteral("-1"), record.cmd);
    return getErrorCode(record.why, record.cmd);
}

double MessageCellHeight::textWidth()
{
    // The labels start at x 44, so on a 375-point screen they are 290 wide and leave 41 points on
    // the right.
    return DeviceEnv::sharedInstance()->mainScreenSize().width() - 85;
}

QFont MessageCellHeight::textFont()
{
    return Theme::font(kTextFontSize);
}

QString MessageCellHeight::wrappable(const QString& text)
{
    return TextWrap::breakableAnywhere(text, textFont(), textWidth());
}

double MessageCellHeight::textHeight(const QString& text)
{
    // The huge height limit leaves the width as the only constraint. Rounding up keeps the last
    // line whole when the cell turns the height into an int.
    return std::ceil(StringSize::boundingWithSize(wrappable(text), QSizeF(textWidth(), 1e6), textFont()).height());
}

double MessageCellHeight::heightForCommunityCell(const SendCmdData& record)
{
    const double sentenceHeight = textHeight(sentence(record));
    const QString answer = record.results.value_or(QString());
    // A 15-point sentence alone gives 15 + 60 + 5 = 80; a 30-point answer makes it 110.
    return sentenceHeight + fixedHeight + (answer.isEmpty() ? answerGap : textHeight(answer) + answerGap);
}
