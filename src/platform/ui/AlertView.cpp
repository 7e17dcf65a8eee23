/*
 * Shows an alert and sees to it that it ends once. show() lays a backdrop over the window, builds
 * the box in it and enters the alert in a process-wide list. The alert then ends either through
 * clickButtonAtIndex(), which emits the answer, or through the loss of its backdrop, which emits
 * nothing. Both ways set m_answered, leave the list and schedule deletion, and that flag keeps the
 * second from running after the first.
 */
#include "platform/ui/AlertView.h"

#include "platform/ProcessWide.h"
#include "platform/ui/TextWrap.h"
#include "platform/ui/Window.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int kBoxWidth = 270;
constexpr int kButtonHeight = 44;

// Alerts in the order shown. The entries are weak pointers, so readers have to skip null ones.
QList<QPointer<AlertView>>& visibleList()
{
    static ProcessWide<QList<QPointer<AlertView>>> alerts;
    return *alerts;
}

// The box less the 16-pixel margin that buildPanel() sets on each side of the texts: 270 - 32 =
// 238. Change them together.
constexpr int kTextWidth = kBoxWidth - 32;

QLabel* makeLabel(const QString& text, int pixelSize, bool bold)
{
    auto* label = new QLabel;
    // Titles and messages may carry outside text (server, device, user): never read as rich text.
    label->setTextFormat(Qt::PlainText);
    QFont font = label->font();
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    label->setFont(font);
    label->setText(TextWrap::breakableAnywhere(text, font, kTextWidth));
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    // A hidden label takes no room in the layout, so an empty title or message leaves no blank
    // line.
    label->setVisible(!text.isEmpty());
    return label;
}

} // namespace

AlertView::AlertView(const QString& title, const QString& message, const QString& cancelButtonTitle,
                     const QStringList& otherButtonTitles, QObject* parent)
    : QObject(parent)
    , m_title(title)
    , m_message(message)
    , m_hasCancel(!cancelButtonTitle.isEmpty())
{
    if (m_hasCancel)
        m_buttonTitles.append(cancelButtonTitle);
    m_buttonTitles.append(otherButtonTitles);
}

AlertView::~AlertView()
{
    visibleList().removeAll(this);
    if (m_backdrop) {
        // Deleting the backdrop emits destroyed, whose handler would otherwise run on an alert
        // already being destroyed.
        disconnect(m_backdrop, nullptr, this, nullptr);
        delete m_backdrop;
    }
}

QString AlertView::buttonTitleAtIndex(int index) const
{
    // An index out of range gives an empty string.
    return m_buttonTitles.value(index);
}

bool AlertView::isVisible() const
{
    return m_backdrop && !m_backdrop->isHidden();
}

void AlertView::show()
{
    // An alert is shown once: a second call does nothing, whether the alert is still up or has
    // ended.
    if (m_backdrop || m_answered)
        return;
    QWidget* overlay = Window::sharedInstance()->overlayLayerFor(parent());
    m_backdrop = new QWidget(overlay);
    m_backdrop->setObjectName(QStringLiteral("alertBackdrop"));
    m_backdrop->setAttribute(Qt::WA_StyledBackground);
    m_backdrop->setStyleSheet(QStringLiteral("#alertBackdrop { background: rgba(0, 0, 0, 100); }"));
    // The size has to be set before buildPanel(), which centres the box from it.
    m_backdrop->setGeometry(overlay->rect());
    // Taken down with the overlay (a lock coming up): the alert goes unanswered.
    connect(m_backdrop, &QObject::destroyed, this, [this] {
        // An answered alert also gets here when its backdrop is deleted; it has already left the
        // list and scheduled its own deletion.
        if (m_answered)
            return;
        m_answered = true;
        visibleList().removeAll(this);
        deleteLater();
    });
    buildPanel();
    m_backdrop->show();
    m_backdrop->raise();
    visibleList().append(this);
}

void AlertView::buildPanel()
{
    m_box = new QWidget(m_backdrop);
    m_box->setObjectName(QStringLiteral("alertBox"));
    m_box->setAttribute(Qt::WA_StyledBackground);
    m_box->setStyleSheet(QStringLiteral(
        "#alertBox { background: rgb(248, 248, 248); border-radius: 8px; }"
        "#alertBox QPushButton { border: none; border-top: 1px solid rgb(219, 219, 223); color: rgb(0, 122, 255);"
        " font-size: 17px; background: transparent; }"
        "#alertBox QPushButton:pressed { background: rgb(230, 230, 230); }"));
    auto* column = new QVBoxLayout(m_box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* texts = new QVBoxLayout;
    texts->setContentsMargins(16, 20, 16, 20);
    texts->setSpacing(6);
    texts->addWidget(makeLabel(m_title, 17, true));
    texts->addWidget(makeLabel(m_message, 13, false));
    column->addLayout(texts);

    // Two buttons side by side; otherwise one per line with the cancel button last.
    const bool sideBySide = m_buttonTitles.size() == 2;
    QBoxLayout* buttons = sideBySide ? static_cast<QBoxLayout*>(new QHBoxLayout) : new QVBoxLayout;
    buttons->setSpacing(0);
    // Holds title indices in display order. With a cancel button and two others, 0, 1, 2 becomes
    // 1, 2, 0, which puts cancel at the bottom; a pair stays 0, 1 with cancel on the left.
    QList<int> order;
    for (int i = 0; i < m_buttonTitles.size(); ++i)
        order.append(i);
    if (m_hasCancel && !sideBySide)
        order.append(order.takeFirst());
    for (int index : order) {
        auto* button = new QPushButton(m_buttonTitles.at(index));
        button->setObjectName(QStringLiteral("alertButton%1").arg(index));
        button->setFixedHeight(kButtonHeight);
        if (index == cancelButtonIndex()) {
            QFont font = button->font();
            font.setBold(true);
            button->setFont(font);
        }
        // The captured index is the place in m_buttonTitles, not the place on screen, so the
        // answer does not depend on the layout.
        connect(button, &QPushButton::clicked, this, [this, index] { clickButtonAtIndex(index); });
        buttons->addWidget(button);
    }
    column->addLayout(buttons);

    m_box->setFixedWidth(kBoxWidth);
    // Wrapped text makes the height depend on the width. The layout reports no such height when
    // nothing visible in it wraps, and then its size hint serves.
    const int height = column->heightForWidth(kBoxWidth) > 0 ? column->heightForWidth(kBoxWidth)
                                                             : column->sizeHint().height();
    // Centred once, when shown: a 375-pixel-wide backdrop puts the left edge at (375 - 270) / 2 =
    // 52.
    m_box->setGeometry((m_backdrop->width() - kBoxWidth) / 2, (m_backdrop->height() - height) / 2, kBoxWidth,
                       height);
    m_box->show();
}

void AlertView::clickButtonAtIndex(int index)
{
    if (m_answered || index < 0 || index >= m_buttonTitles.size())
        return;
    // Set, and the list updated, before the signal goes out, so a handler that clicks again is
    // ignored and one that asks for current() no longer finds this alert.
    m_answered = true;
    visibleList().removeAll(this);
    if (m_backdrop) {
        m_backdrop->hide();
        // The click may come from a button inside this backdrop whose handler is still running, so
        // deletion waits for the event loop.
        m_backdrop->deleteLater();
    }
    emit buttonClicked(index);
    deleteLater();
}

QList<AlertView*> AlertView::visibleAlerts()
{
    QList<AlertView*> alerts;
    for (const auto& alert : visibleList()) {
        if (alert)
            alerts.append(alert);
    }
    return alerts;
}

AlertView* AlertView::current()
{
    const QList<AlertView*> alerts = visibleAlerts();
    return alerts.isEmpty() ? nullptr : alerts.last();
}
