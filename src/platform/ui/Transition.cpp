/*
 * Runs at most one animation at a time and calls its completion, if there is one, once, whether
 * the animation ends by itself, is cut short by finish() or never starts. These paths meet in
 * complete(). Destroying the object stops the animation without calling the completion.
 */
#include "platform/ui/Transition.h"

#include "platform/ui/ViewController.h"

#include <QPropertyAnimation>
#include <QWidget>

namespace {

QPropertyAnimation* animation(QWidget* widget, const QByteArray& property, const QVariant& to)
{
    auto* result = new QPropertyAnimation(widget, property);
    result->setDuration(ViewController::kTransitionMs);
    result->setEasingCurve(QEasingCurve::OutCubic);
    // No start value is set, so the slide begins wherever the property stands when the animation
    // starts.
    result->setEndValue(to);
    return result;
}

} // namespace

QPropertyAnimation* Transition::moveAnimation(QWidget* widget, const QPoint& to)
{
    return animation(widget, "pos", to);
}

QPropertyAnimation* Transition::geometryAnimation(QWidget* widget, const QRect& to)
{
    return animation(widget, "geometry", to);
}

Transition::~Transition()
{
    if (m_animation) {
        // Disconnected first, as stop() would otherwise reach complete() through stateChanged.
        m_animation->disconnect();
        m_animation->stop();
    }
}

void Transition::start(bool animated, QAbstractAnimation* animation, std::function<void()> done)
{
    finish();
    m_done = std::move(done);
    if (!animated || !ViewController::animationsEnabled() || !animation) {
        delete animation;
        complete();
        return;
    }
    m_animation = animation;
    // stateChanged, not finished: an animation whose target goes away stops without finishing.
    QObject::connect(animation, &QAbstractAnimation::stateChanged, animation,
                     [this](QAbstractAnimation::State state) {
                         if (state == QAbstractAnimation::Stopped)
                             complete();
                     });
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

void Transition::finish()
{
    if (m_animation || m_done)
        complete();
}

void Transition::complete()
{
    // Both members are emptied before done runs, so done may start the next transition itself.
    // stop() does not move the widget to its end position; that is left to done.
    auto done = std::move(m_done);
    m_done = nullptr;
    if (QAbstractAnimation* animation = m_animation) {
        m_animation = nullptr;
        animation->disconnect();
        animation->stop();
    }
    if (done)
        done();
}
