/*
 * Builds a bubble whose parts are laid out by fixed insets from the widget's size, and turns mouse
 * events on it into the stored detail actions. The labels and the detail mark let the mouse
 * through, so presses reach the background label, where this widget's event filter catches them.
 * The close button sits on the same bubble but handles its own clicks through Qt's signal.
 */
#include "map/CarCalloutView.h"

#include "platform/ui/FittingLabel.h"
#include "platform/ui/ImageButton.h"
#include "platform/ui/Images.h"
#include "widgets/Theme.h"

#include <QMouseEvent>

namespace {

constexpr int kFontSize = 14;
// Left under the bubble for its pointer.
constexpr double kPointerHeight = 10;
constexpr double kLineRightInset = 20;
constexpr double kRows = 6;

QRect pixelRect(double x, double y, double width, double height)
{
    return QRectF(x, y, width, height).toRect();
}

} // namespace

CarCalloutView::CarCalloutView(const QRect& frame, QWidget* parent)
    : QWidget(parent)
    , m_background(new QLabel(this))
{
    m_background->setPixmap(Images::named(QStringLiteral("行车记录_提示框")));
    m_background->setScaledContents(true);
    m_background->installEventFilter(this);
    m_name = addLine();
    m_state = addLine();
    m_acc = addLine();
    m_time = addLine();
    m_address = addLine();
    m_remove = new ImageButton(m_background);
    m_remove->setBackgroundImageNamed(QStringLiteral("行车记录_close"));
    m_detail = new ImageButton(m_background);
    m_detail->setBackgroundImageNamed(QStringLiteral("行车记录_详情"));
    // Only a sign: the whole bubble takes the tap.
    m_detail->setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(frame);
    // Qt holds back a hidden widget's resize event until it is shown, so the parts are placed here
    // too; all of them must exist by now.
    layoutFrames();
}

// A line too long for the bubble (an address, a long plate) ends in "…" rather than being cut.
QLabel* CarCalloutView::addLine()
{
    auto* label = new FittingLabel(FittingLabel::Fit::Elide, m_background);
    Theme::setBoldPixelSize(label, kFontSize);
    label->setStyleSheet(Theme::clearLabelSheet(Theme::gray));
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

void CarCalloutView::addRemoveAction(QObject* target, std::function<void()> action)
{
    // target is the connection's context, so Qt drops the connection when target is destroyed.
    connect(m_remove, &QAbstractButton::clicked, target, [action = std::move(action)] { action(); });
}

void CarCalloutView::addDetailAction(QObject* target, std::function<void()> action)
{
    m_detailActions.push_back(Action { target, std::move(action) });
}

void CarCalloutView::layoutFrames()
{
    const double width = this->width();
    const double height = this->height();
    m_background->setGeometry(pixelRect(0, 0, width, height - kPointerHeight));
    // Kept as a fraction and rounded only per line, so errors do not add up: a height of 160 gives
    // 25.67, with lines starting at 0, 26, 51, 77 and 103 inside a bubble 150 high.
    const double row = height / kRows - 1;
    QLabel* const lines[] = { m_name, m_state, m_acc, m_time, m_address };
    for (int k = 0; k < 5; ++k)
        lines[k]->setGeometry(pixelRect(0, k * row, width - kLineRightInset, row));
    const double bubbleWidth = m_background->width();
    m_remove->setGeometry(pixelRect(bubbleWidth - 30, 10, 20, 20));
    m_detail->setGeometry(pixelRect(bubbleWidth - 25, 65, 10, 18));
}

void CarCalloutView::showLines(const CarCalloutLines& lines)
{
    m_name->setText(lines.name);
    m_state->setText(lines.state);
    m_acc->setText(lines.acc);
    m_time->setText(lines.time);
    m_address->setText(lines.address);
}

void CarCalloutView::resizeEvent(QResizeEvent*)
{
    layoutFrames();
}

// The bubble takes the press itself, so the map beneath never sees a tap on the call-out.
bool CarCalloutView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_background)
        return QWidget::eventFilter(watched, event);
    if (event->type() == QEvent::MouseButtonPress) {
        // Accepting the press makes the bubble the mouse grabber, so the matching release arrives
        // here even if the pointer has left it.
        event->accept();
        return true;
    }
    if (event->type() == QEvent::MouseButtonRelease) {
        const auto* release = static_cast<QMouseEvent*>(event);
        // A press dragged off the bubble before its release is no tap, nor is a right click.
        if (release->button() == Qt::LeftButton && m_background->rect().contains(release->position().toPoint()))
            runDetail();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void CarCalloutView::runDetail()
{
    // An action may close the call-out; run copies of the live ones.
    std::vector<std::function<void()>> runs;
    // An action that registers another one changes only m_detailActions, not the list being run;
    // the new one waits for the next tap.
    for (const Action& action : m_detailActions) {
        if (action.target)
            runs.push_back(action.run);
    }
    for (const auto& run : runs)
        run();
}
