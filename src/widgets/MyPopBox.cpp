/*
 * Shows one content widget over a dimmed backdrop and takes both away again. showView only queues
 * the work; on the queued turn the box joins the layer, fills it, adopts the content and appears.
 * A press and release that both land on bare backdrop lead to hidePopBox, which ends the box for
 * good, so each box serves one showing.
 */
#include "widgets/MyPopBox.h"

#include "platform/Scheduler.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "widgets/Theme.h"

#include <QMouseEvent>
#include <QPainter>

MyPopBox::MyPopBox()
{
    setAttribute(Qt::WA_TranslucentBackground);
    QWidget::hide();
}

MyPopBox* MyPopBox::defualPopBox()
{
    return new MyPopBox;
}

void MyPopBox::setStyle(qint64 style)
{
    m_style = style;
}

void MyPopBox::showView(QWidget* content)
{
    showView(content, Window::sharedInstance()->overlayLayerFor(content));
}

void MyPopBox::showView(QWidget* content, QWidget* superView)
{
    if (!content || !superView)
        return;
    // Either widget may be destroyed before the queued turn runs; the guarded pointers then read
    // null and nothing is shown.
    QPointer<QWidget> target = superView;
    QPointer<QWidget> shown = content;
    Scheduler::sharedInstance()->post(
        [this, target, shown] {
            if (!target || !shown)
                return;
            setParent(target);
            setGeometry(target->rect());
            m_content = shown;
            shown->setParent(this);
            // The style is read here, so setStyle still counts between showView and this turn.
            // Centring 260 x 187 content in a 320 x 568 box moves it to (30, 191).
            if (!(m_style & KeepsContentFrame))
                shown->move(qRound((width() - shown->width()) / 2.0), qRound((height() - shown->height()) / 2.0));
            shown->show();
            raise();
            QWidget::show();
        },
        this);
}

void MyPopBox::hidePopBox()
{
    if (MyPopBoxDelegate* d = m_delegate.get())
        d->dismissPopView();
    QWidget::hide();
    setParent(nullptr);
    // Deletion is deferred because this can run inside the box's own mouseReleaseEvent.
    deleteLater();
}

void MyPopBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Theme::dimmed);
}

// Touches on the content never close the box: the content takes them or they reach it here
// with a child under them.
void MyPopBox::mousePressEvent(QMouseEvent* event)
{
    m_tapStartedOnDimmedArea = tapClosesBox() && !childAt(event->position().toPoint());
    event->accept();
}

void MyPopBox::mouseReleaseEvent(QMouseEvent* event)
{
    const bool tapped = m_tapStartedOnDimmedArea && rect().contains(event->position().toPoint())
        && !childAt(event->position().toPoint());
    m_tapStartedOnDimmedArea = false;
    event->accept();
    if (tapped)
        hidePopBox();
}
