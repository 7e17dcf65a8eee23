/*
 * Covers the screen with a translucent sheet whose button panel slides up from the lower edge and
 * back down after a tap. showSheet attaches the view, builds the buttons and starts the slide;
 * clickButton records the title and dismiss slides the panel out. Only when that slide has ended
 * does the delegate hear of it, and the sheet then deletes itself, so a sheet serves for one
 * showing.
 */
#include "devices/OperationSelectView.h"

#include "platform/DeviceEnv.h"
#include "platform/Localizer.h"
#include "platform/Scheduler.h"
#include "platform/ui/Window.h"
#include "widgets/Animation.h"
#include "widgets/Theme.h"

#include <QPainter>
#include <QPushButton>

namespace {
constexpr double kSlideSeconds = 0.3;
}

OperationSelectView::OperationSelectView()
{
    const QSizeF screen = DeviceEnv::sharedInstance()->mainScreenSize();
    setGeometry(0, 0, int(screen.width()), int(screen.height()));
}

void OperationSelectView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor::fromRgbF(0.8f, 0.8f, 0.8f, 0.5f));
}

void OperationSelectView::showSheet()
{
    setParent(Window::sharedInstance()->overlayLayer());
    raise();
    show();
    initSubviews();
    // Six buttons make the panel 6 * 51 = 306 high, so in a view 667 high it comes to rest at y =
    // 361.
    const QRect shown(0, height() - m_backgroundView->height(), width(), m_backgroundView->height());
    Scheduler::sharedInstance()->post([this, shown] { Animation::moveTo(m_backgroundView, shown, kSlideSeconds); }, this);
}

void OperationSelectView::initSubviews()
{
    m_backgroundView = new QWidget(this);
    // The gaps between the rows are hairlines, not slits onto the screen behind.
    Theme::fillBackground(m_backgroundView, Theme::lightGray);
    for (const char* key : { "Test pattern", "Switch", "commend", "Edit", "Delete" })
        addButton(L(QString::fromLatin1(key)), Theme::darkGray);
    addButton(L(QStringLiteral("Cancel")), Theme::systemBlue);
    const int panelHeight = int(m_buttons.size()) * kButtonPitch;
    // Starts just under the visible area, which is where the slide begins.
    m_backgroundView->setGeometry(0, height(), width(), panelHeight);
    for (int i = 0; i < m_buttons.size(); ++i)
        m_buttons.at(i)->setGeometry(0, i * kButtonPitch, width(), kButtonHeight);
    // The sheet is already visible, and Qt keeps a child added after that hidden until it is shown
    // itself.
    m_backgroundView->show();
}

QPushButton* OperationSelectView::addButton(const QString& title, const QColor& color)
{
    auto* button = new QPushButton(title, m_backgroundView);
    button->setStyleSheet(Theme::actionSheetButton(color, QStringLiteral("white")));
    connect(button, &QPushButton::clicked, this, [this, button] { clickButton(button); });
    m_buttons.append(button);
    return button;
}

void OperationSelectView::clickButton(QPushButton* button)
{
    if (m_dismissing)
        return;
    // This is the localized title, and Cancel is reported in the same way as the other buttons.
    m_type = button->text();
    dismiss();
}

void OperationSelectView::dismiss()
{
    m_dismissing = true;
    const QRect hidden(0, height(), width(), m_backgroundView->height());
    Animation::moveTo(m_backgroundView, hidden, kSlideSeconds, [this] {
        if (m_delegate)
            m_delegate->OperationSelectComplete(this);
        // Comes after the delegate call, which still reads the sheet through the pointer it is
        // given.
        deleteLater();
    });
}
