#pragma once
// One running view transition of a container: an optional animation followed by its completion.
// Starting another transition, or finish(), jumps the running one to its end first.

#include <QAbstractAnimation>
#include <QPointer>

#include <functional>

class QPropertyAnimation;
class QWidget;

class Transition
{
public:
    Transition() = default;
    Transition(const Transition&) = delete;
    Transition& operator=(const Transition&) = delete;
    ~Transition();

    // Takes the animation. Without animation (or with animations switched off) done runs at once.
    void start(bool animated, QAbstractAnimation* animation, std::function<void()> done);
    void finish();
    bool isRunning() const { return !m_animation.isNull(); }

    // The standard slide of a view to a position or a geometry, over the standard duration.
    static QPropertyAnimation* moveAnimation(QWidget* widget, const QPoint& to);
    static QPropertyAnimation* geometryAnimation(QWidget* widget, const QRect& to);

private:
    void complete();

    QPointer<QAbstractAnimation> m_animation;
    std::function<void()> m_done;
};
