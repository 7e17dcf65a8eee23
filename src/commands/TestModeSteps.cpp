/*
 * Holds the instruction lines of each test step and moves a position through the steps. baseDic
 * hands out the lines under the step number as text, while last and next change the index and tell
 * the caller whether to show a step, stay or finish. The index is clamped before either returns,
 * so it stays within the table.
 */
#include "commands/TestModeSteps.h"

using namespace Qt::StringLiterals;

namespace {

// The instructions as the device's test expects them to be followed; spaces included.
const QStringList steps[TestModeSteps::kCount] = {
    { u"关闭所有门，进入CAN_TEST测试模式"_s, u"打开左前门，等1秒，关闭左前门，等1秒"_s,
        u"打开左后门，等1秒，关闭左后门，等1秒"_s, u"打开右后门，等1秒，关闭右后门，等1秒"_s,
        u"打开右前门，等1秒，关闭右前门，等1秒"_s, u"打开后备箱，等1秒，关闭后备箱，等1秒"_s },
    { u"插入钥匙，等1秒"_s, u"打到ACC状态，等1秒"_s, u"打到ON状态，等1秒"_s, u"启动，等1秒"_s, u"熄火，等1秒"_s },
    { u"打开左前车窗，等1秒，关闭左前车窗，等1秒"_s, u"打开左后车窗，等1秒，关闭左后车窗，等1秒"_s,
        u"打开右后车窗，等1秒，关闭右后车窗，等1秒"_s, u"打开右前车窗，等1秒，关闭右前车窗，等1秒"_s },
    { u"打到小灯状态，等1秒"_s, u"打到大灯状态，等1秒"_s, u"打到Auto挡，等1秒"_s, u"打到OFF挡，等1秒"_s },
    { u"打开左转向灯，等3秒，关闭左转向灯，等3秒"_s, u"打开右转向灯，等3秒，关闭右转向灯，等3秒"_s,
        u"打开警告灯，  等3秒，关闭警告灯，等3秒"_s },
    { u"档位处于P挡，等1秒"_s, u"打到R挡，等1秒"_s, u"打到N挡，等1秒"_s, u"打到D挡，等1秒"_s, u"打到P挡，等1秒"_s },
    { u"方向盘转角处于中间位置,等2秒"_s, u"慢慢转方向盘,转到最左边,停2秒"_s, u"慢慢转方向盘，到最右边,停2秒"_s,
        u"慢慢转方向盘，到中间,停2秒"_s },
    { u"ACC/ON状态下，踩下脚刹，等1秒，松开脚刹，等1秒"_s, u"放下手刹，等5秒，拉起手刹，         等1秒"_s,
        u"系上安全带，等1秒，解开安全带，等1秒"_s },
    { u"Off状态下，按下遥控器上锁，等5秒，一定要等待，转向灯闪完，后视镜折好(如果有的话)"_s },
    { u"Off状态下，按下遥控器解锁，     等5秒"_s },
    { u"Off状态下，按下内部上锁，等5秒，一定要等待，转向灯闪完，后视镜折好(如果有的话)"_s },
    { u"Off状态下，按下内部解锁，         等5秒"_s },
    { u"Off状态下，用PKE上锁，等5秒，一定要等待，转向灯闪完，后视镜折好(如果有的话)"_s },
    { u"Off状态下，用PKE解锁，等5秒"_s },
    { u"Off状态下，按下遥控器上锁，等5秒，遥控开尾箱，等5秒，解锁"_s },
    { u"OFF状态下， 车窗降下， 关闭所有门，按下遥控器上锁，长按遥控器上锁键，直到所有车窗升到顶部（如果有的话）"_s },
};

} // namespace

QHash<QString, QStringList> TestModeSteps::baseDic()
{
    QHash<QString, QStringList> dictionary;
    // The keys are "0", "1" and so on. A QHash has no order, so steps have to be looked up by
    // number, not by iterating.
    for (int step = 0; step < kCount; ++step)
        dictionary.insert(QString::number(step), steps[step]);
    return dictionary;
}

TestModeSteps::Move TestModeSteps::last()
{
    --m_index;
    // Going back from any step means the final one is no longer showing.
    m_compete = false;
    if (m_index < 0) {
        m_index = 0;
        return Move::Stay;
    }
    return Move::Show;
}

TestModeSteps::Move TestModeSteps::next()
{
    // The test uses the index before the increment. With 16 steps, moving from 14 to 15 sets the
    // flag, so it is on when the final step appears; one more call returns Finish and stays at 15.
    if (m_index > kCount - 3)
        m_compete = true;
    ++m_index;
    if (m_index > kCount - 1) {
        m_index = kCount - 1;
        return Move::Finish;
    }
    return Move::Show;
}
