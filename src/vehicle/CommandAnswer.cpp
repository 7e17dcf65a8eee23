/*
 * Turns a sent command order into a result text and optional screen changes, keeping no state
 * between calls. An order on the Dictate channel is judged by its command and value alone. An
 * order on another channel has its answer compared with two fixed refusal texts, and only then is
 * an armed state reported.
 */
#include "vehicle/CommandAnswer.h"

#include "platform/Localizer.h"

namespace {

const QString autoArmingRefusal = QStringLiteral("终端处于自动设防模式，本指令不执行！");
const QString invalidCommandAnswer = QStringLiteral("invalid command!");

QString sentText()
{
    return L(QStringLiteral("Command sent successfully"));
}

CommandEffect carEffect(const CommandOrder& order)
{
    CommandEffect effect { sentText(), std::nullopt, std::nullopt, std::nullopt };
    // A value other than "0", even an empty one, counts as armed, whereas the trunk value below is
    // passed on unchanged.
    if (order.command == QStringLiteral("burglarStatus"))
        effect.armed = order.value != QStringLiteral("0");
    else if (order.command == QStringLiteral("statusTrunk"))
        effect.trunk = order.value;
    return effect;
}

CommandEffect otherEffect(const CommandOrder& order, const QString& answer)
{
    const bool arming = order.command == QStringLiteral("111#") || order.command == QStringLiteral("000#");
    CommandEffect effect { sentText(), std::nullopt, std::nullopt, std::nullopt };
    if (!arming && order.command != QStringLiteral("SPKS#")) {
        // The relay: the device's answer is not examined.
        effect.powerCut = order.value == QStringLiteral("1");
        return effect;
    }
    if (answer == autoArmingRefusal) {
        effect.text = L(QStringLiteral("Terminal in automatic arming mode, this instruction is not executed!"));
    } else if (answer == invalidCommandAnswer) {
        effect.text = QStringLiteral("无效指令");
    } else if (arming && (order.value == QStringLiteral("1") || order.value == QStringLiteral("0"))) {
        effect.armed = order.value == QStringLiteral("1");
    }
    return effect;
}

} // namespace

CommandEffect CommandAnswer::read(const CommandOrder& order, const QString& answer)
{
    return order.channel == CommandOrder::Channel::Dictate ? carEffect(order) : otherEffect(order, answer);
}
