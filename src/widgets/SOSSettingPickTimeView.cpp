/*
 * Covers the screen with a dimmed overlay and slides up a panel holding date or time wheels, a
 * title and two buttons. showPicker attaches the overlay to the window, builds the panel below the
 * bottom edge and posts the slide; mode and title are read while building, so set them first. Both
 * buttons end in dismiss, which slides the panel out and deletes the overlay; confirming also
 * stores the picked value and then tells the delegate.
 */
#include "widgets/SOSSettingPickTimeView.h"

#include "platform/DeviceEnv.h"
#include "platform/Localizer.h"
#include "platform/Scheduler.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "widgets/Animation.h"
#include "widgets/DatePicker.h"
#include "widgets/Theme.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

namespace {

constexpr double slideSeconds = 0.3;
constexpr int buttonWidth = 100;
constexpr int buttonHeight = 50;

const QColor groupedBackground(239, 239, 244);

} // namespace

SOSSettingPickTimeView::SOSSettingPickTimeView()
{
    setAttribute(Qt::WA_TranslucentBackground);
    setGeometry(QRect(QPoint(0, 0), DeviceEnv::sharedInstance()->mainScreenSize().toSize()));
}

void SOSSettingPickTimeView::showPicker()
{
    // setParent hides the widget, so show has to come after it.
    setParent(Window::sharedInstance()->overlayLayer());
    raise();
    show();
    buildParts();
    Scheduler::sharedInstance()->post(
        [this] { Animation::moveTo(m_panel, m_panel->geometry().translated(0, -m_panel->height()), slideSeconds); },
        this);
}

void SOSSettingPickTimeView::buildParts()
{
    const int W = width();
    const int H = height();
    m_panel = new QWidget(this);
    m_panel->setAutoFillBackground(true);
    m_panel->setPalette(QPalette(Qt::white));
    // The panel starts just below the screen and takes 40% of its height: with H = 800 it is 320
    // high, and the slide lifts its top from 800 to 480.
    m_panel->setGeometry(0, H, W, qRound(H * 0.4));

    buildDatePicker(Scheduler::sharedInstance()->now());

    m_cancelButton = makeButton(L(QStringLiteral("Cancel")), Theme::darkGray);
    m_cancelButton->setGeometry(0, 0, buttonWidth, buttonHeight);
    connect(m_cancelButton, &QPushButton::clicked, this, &SOSSettingPickTimeView::cancel);

    m_titleButton = makeButton(m_type, Theme::systemBlue);
    m_titleButton->setGeometry(buttonWidth, 0, W - 2 * buttonWidth, buttonHeight);

    m_confirmButton = makeButton(L(QStringLiteral("Compete")), Theme::darkGray);
    m_confirmButton->setGeometry(W - buttonWidth, 0, buttonWidth, buttonHeight);
    connect(m_confirmButton, &QPushButton::clicked, this, &SOSSettingPickTimeView::complete);

    // Added after the wheels, which start at the same y, so the line is stacked above them.
    auto* line = new QWidget(m_panel);
    line->setAutoFillBackground(true);
    line->setPalette(QPalette(groupedBackground));
    line->setGeometry(0, buttonHeight, W, 1);
    // The overlay is already visible, and children added to a visible widget stay hidden until
    // they are shown.
    m_panel->show();
}

void SOSSettingPickTimeView::buildDatePicker(const QDateTime& now)
{
    m_datePicker = new DatePicker(m_newPicTime == TimeOfDay ? DatePicker::Mode::Time : DatePicker::Mode::Date, m_panel);
    if (m_newPicTime != TimeOfDay)
        m_datePicker->setMaximumDate(now.date());
    m_datePicker->setDateTime(now);
    m_datePicker->setGeometry(0, buttonHeight, m_panel->width(), m_panel->height() - buttonHeight);
}

QPushButton* SOSSettingPickTimeView::makeButton(const QString& title, const QColor& colour)
{
    auto* button = new QPushButton(title, m_panel);
    button->setFlat(true);
    button->setStyleSheet(Theme::actionSheetButton(colour, QStringLiteral("transparent")));
    return button;
}

void SOSSettingPickTimeView::cancel()
{
    dismiss();
}

// Only the first of cancel or confirm acts; the others land on a picker that is already leaving.
void SOSSettingPickTimeView::dismiss()
{
    // m_panel is null until showPicker has built it.
    if (m_dismissing || !m_panel)
        return;
    m_dismissing = true;
    Animation::moveTo(m_panel, QRect(0, height(), m_panel->width(), m_panel->height()), slideSeconds, [this] {
        hide();
        deleteLater();
    });
}

// The date mode answers the day shown on the wheel, in any time zone of the phone.
void SOSSettingPickTimeView::complete()
{
    if (m_dismissing || !m_datePicker)
        return;
    // This sets m_dismissing before the delegate runs, so a call back into complete does nothing.
    // The overlay goes by deleteLater, so the wheels can still be read below even if the slide
    // ends at once.
    dismiss();
    const QDateTime picked = m_datePicker->dateTime();
    if (m_newPicTime == TimeOfDay) {
        m_time = picked.time().toString(QStringLiteral("HH:mm"));
    } else if (m_newPicTime == CalendarDate) {
        m_time = picked.date().toString(QStringLiteral("yyyy-MM-dd"));
        m_timeDate = picked;
    }
    // The delegate receives just the picker and can ask it for the value, so m_time must be set by
    // now.
    if (SOSSettingPickTimeProtocol* delegate = m_delegate.get())
        delegate->SOSSettingPickTimeComplete(this);
}

void SOSSettingPickTimeView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Theme::dimmed);
}

// The overlay takes every touch; a tap on the dimmed area does nothing.
void SOSSettingPickTimeView::mousePressEvent(QMouseEvent* event)
{
    event->accept();
}
