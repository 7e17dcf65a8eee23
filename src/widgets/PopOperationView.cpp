#include "widgets/PopOperationView.h"

#include "platform/ContextBound.h"
#include "platform/DeviceEnv.h"
#include "platform/Localizer.h"
#include "platform/Scheduler.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "widgets/Animation.h"
#include "widgets/Theme.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

namespace {

constexpr double slideSeconds = 0.3;

QSize screenSize()
{
    return DeviceEnv::sharedInstance()->mainScreenSize().toSize();
}

} // namespace

PopOperationView::PopOperationView(QObject* context, Complete complete)
    : m_complete(ContextBound::handler(context, std::move(complete)))
{
    setAttribute(Qt::WA_TranslucentBackground);
    setGeometry(QRect(QPoint(0, 0), screenSize()));
    installEventFilter(this);
}

int PopOperationView::panelHeight() const
{
    return static_cast<int>(m_array.size()) * kButtonPitch + kCancelGap;
}

void PopOperationView::showSheet()
{
    QWidget* window = Window::sharedInstance()->overlayLayer();
    setParent(window);
    raise();
    show();
    buildPanel();
    const QRect shown(0, height() - panelHeight(), width(), panelHeight());
    Scheduler::sharedInstance()->post(
        [this, shown] { Animation::moveTo(m_backgroundView, shown, slideSeconds); }, this);
}

void PopOperationView::buildPanel()
{
    m_backgroundView = new QWidget(this);
    m_backgroundView->setGeometry(0, height(), width(), panelHeight());
    m_backgroundView->show();
    m_cancelButton = makeButton(L(QStringLiteral("Cancel")), Theme::systemBlue, 0, 0);
    const int n = static_cast<int>(m_array.size());
    for (int i = 0; i < n; ++i)
        makeButton(m_array.at(n - 1 - i), Theme::darkGray, n - i, i * kButtonPitch + 60);
}

QPushButton* PopOperationView::makeButton(
    const QString& title, const QColor& titleColor, int tag, int bottomAbovePanelBottom)
{
    auto* button = new QPushButton(title, m_backgroundView);
    button->setGeometry(0, panelHeight() - bottomAbovePanelBottom - kButtonHeight, width(), kButtonHeight);
    button->setFlat(true);
    button->setStyleSheet(Theme::actionSheetButton(titleColor, QStringLiteral("white")));
    ViewController::setTag(button, tag);
    connect(button, &QPushButton::clicked, this, [this, button] { clickButton(button); });
    button->installEventFilter(this);
    button->show();
    return button;
}

QPushButton* PopOperationView::choiceButton(int tag) const
{
    if (!m_backgroundView || tag <= 0)
        return nullptr;
    for (auto* button : m_backgroundView->findChildren<QPushButton*>()) {
        if (ViewController::tag(button) == tag)
            return button;
    }
    return nullptr;
}

void PopOperationView::clickButton(QPushButton* button)
{
    dismiss(ViewController::tag(button));
}

// A second tap while the panel slides out must not answer the caller twice.
void PopOperationView::dismiss(qint64 value)
{
    if (m_dismissing || !m_backgroundView)
        return;
    m_dismissing = true;
    const QRect hidden(0, height(), width(), panelHeight());
    Animation::moveTo(m_backgroundView, hidden, slideSeconds, [this, value] {
        if (m_complete)
            m_complete(value);
        hide();
        deleteLater();
    });
}

void PopOperationView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor::fromRgbF(0.6f, 0.6f, 0.6f, 0.5f));
}

// A tap outside the buttons closes the sheet when it ends: only then is it known not to be a double
// tap's second (see eventFilter).
void PopOperationView::mousePressEvent(QMouseEvent* event)
{
    event->accept();
}

void PopOperationView::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    dismiss(0);
}

// A double tap's second press comes as a press and then a double click. When the first tap opened
// the sheet, the second lands on it (or, once the panel is up, on a button): it is no tap at all.
bool PopOperationView::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        m_secondTap = false;
        break;
    case QEvent::MouseButtonDblClick:
        m_secondTap = true;
        return true;
    case QEvent::MouseButtonRelease:
        if (!m_secondTap)
            break;
        if (auto* button = qobject_cast<QAbstractButton*>(watched))
            button->setDown(false);
        return true;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}
