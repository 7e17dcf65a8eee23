/*
 * Runs the test wizard as one screen whose rows are rebuilt for each step. viewDidLoad fetches the
 * instruction lines, places the two buttons and lays out step 0; after that a press goes through
 * choose, which asks m_steps for the move and swaps the rows, keeps them or leaves. Both ways out
 * meet in goBack, which sends the closing command and pops the screen once that request has
 * succeeded or failed. m_leaving stays set meanwhile, so a second attempt to leave sends nothing.
 */
#include "commands/TestModeViewController.h"

#include "commands/CommandRules.h"
#include "commands/LableAndImgView.h"
#include "net/ApiRequest.h"
#include "net/NotificationNames.h"
#include "platform/DeviceEnv.h"
#include "platform/Localizer.h"
#include "platform/NotificationCenter.h"
#include "platform/ui/ImageButton.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "store/ServerChange.h"
#include "store/TSystemConfig.h"
#include "widgets/JRHUDManager.h"
#include "widgets/StringSize.h"
#include "widgets/Theme.h"

#include <cmath>

namespace {

constexpr int rowWidth = 270;
constexpr int maxLineHeight = 100;
constexpr int buttonWidth = 120;
constexpr int buttonHeight = 44;
constexpr int buttonGap = 30;

} // namespace

TestModeViewController::TestModeViewController(QObject* parent)
    : FCBaseController(parent)
{
}

// Measured at the width the row's label has, so that the row is as high as its wrapped text.
QSize TestModeViewController::labelAutoCalculateRectWith(const QString& line)
{
    const QFont font = Theme::font(16);
    const int width = rowWidth - LableAndImgView::kTextLeft - LableAndImgView::kTextRightMargin;
    const QSizeF needed = StringSize::boundingWithSize(line, QSizeF(width, maxLineHeight), font);
    const double lineHeight = QFontMetricsF(font).lineSpacing();
    // A text taller than the limit is cut to whole lines, so that no line shows half: with a line
    // spacing of 24, 100 / 24 gives 4 lines and a height of 96.
    const double height
        = needed.height() <= maxLineHeight ? needed.height() : std::floor(maxLineHeight / lineHeight) * lineHeight;
    return QSize(int(std::ceil(needed.width())), int(std::ceil(height)));
}

void TestModeViewController::viewDidLoad()
{
    FCBaseController::viewDidLoad();
    const QSizeF screen = DeviceEnv::sharedInstance()->mainScreenSize();
    // Laid out for the size the view takes under the navigation bar.
    view()->resize(qRound(screen.width()), qRound(screen.height()) - NavigationBar::fullHeight());
    setTitle(L(QStringLiteral("Test pattern")));
    setLeftBackNavigationItem(L(QStringLiteral("Back")));
    m_baseDic = TestModeSteps::baseDic();

    // The two buttons and their gap take 120 + 30 + 120 = 270, the row width, so centring that
    // width centres the pair. On a screen 390 wide they start at x 60 and 210.
    const int x = qRound((screen.width() - rowWidth) / 2);
    const int y = qRound(screen.height()) - 144;
    m_lastBtn
        = makeStepButton(L(QStringLiteral("Last step")), QColor(64, 64, 64), QStringLiteral("test_btn_pree"), x, y);
    m_nextBtn = makeStepButton(
        L(QStringLiteral("Next step")), Qt::white, QStringLiteral("test_btn"), x + buttonWidth + buttonGap, y);
    // Must follow the resize above, since initView centres the step in the view's current size.
    initView(m_baseDic.value(QStringLiteral("0")));
}

QAbstractButton* TestModeViewController::makeStepButton(
    const QString& title, const QColor& color, const QString& image, int x, int y)
{
    auto* button = new ImageButton(view());
    button->setGeometry(x, y, buttonWidth, buttonHeight);
    button->setBackgroundImageNamed(image);
    button->setText(title);
    button->setTitleColor(color);
    connect(button, &QAbstractButton::clicked, this, [this, button] { choose(button); });
    return button;
}

void TestModeViewController::choose(QAbstractButton* button)
{
    const TestModeSteps::Move move = button == m_lastBtn ? m_steps.last() : m_steps.next();
    // Set after every press, because a step back from the last step has to bring the old label
    // back.
    m_nextBtn->setText(L(m_steps.forwardReadsCompete() ? QStringLiteral("Compete") : QStringLiteral("Next step")));
    if (move == TestModeSteps::Move::Finish) {
        goBack();
        return;
    }
    if (move == TestModeSteps::Move::Show) {
        // The old rows go first; the pressed button is a child of view(), not of m_bgView, so it
        // survives its own click handler.
        delete m_bgView;
        initView(m_baseDic.value(QString::number(m_steps.index())));
    }
}

void TestModeViewController::initView(const QStringList& lines)
{
    auto* container = new QWidget(view());
    int widest = 0;
    QRect rows;
    for (int i = 0; i < lines.size(); ++i) {
        const QSize size = labelAutoCalculateRectWith(lines.at(i));
        widest = qMax(widest, size.width());
        auto* row = new LableAndImgView(QRect(8, i * kRowSpacing, rowWidth, size.height()), lines.at(i), container);
        rows |= row->geometry();
    }
    // The frame counts 50 per line however tall the rows are: three lines give 150, and in a view
    // 600 high the centre is at 250 and the top at 175.
    const QSize bounds(widest + LableAndImgView::kTextLeft, int(lines.size()) * kRowSpacing);
    const QPoint centre(view()->width() / 2, view()->height() / 2 - 50);
    m_stepFrame
        = QRect(centre.x() - bounds.width() / 2, centre.y() - bounds.height() / 2, bounds.width(), bounds.height());
    // Children are clipped to their parent: the widget reaches as far as its rows do.
    container->setGeometry(
        QRect(m_stepFrame.topLeft(), m_stepFrame.size().expandedTo(QSize(rows.right() + 1, rows.bottom() + 1))));
    container->show();
    m_bgView = container;
}

void TestModeViewController::goBack()
{
    if (m_leaving)
        return;
    m_leaving = true;
    // The copies held by the two handlers keep the indicator up after this method returns.
    const JRHUDManager::BusyHold busy = JRHUDManager::sharedInstance()->busyOver(this, L(QStringLiteral("Sending command")));
    // A session expiry reaches neither handler: the screen takes the next Back again.
    NotificationCenter::sharedInstance()->observe(NotificationNames::sessionOut, this, [this](const QVariant&) {
        NotificationCenter::sharedInstance()->removeObserver(this, NotificationNames::sessionOut);
        m_leaving = false;
    });
    ServerChange::start<BasePackage>(
        this,
        [userId = TSystemConfig::sharedInstance()->userId(), imei = m_imei](
            QObject* change, auto success, auto failure) {
            ApiRequest::doSendCarOrder(
                change, userId, imei, QStringLiteral("test"), QStringLiteral("1"), success, failure);
        },
        {},
        [this, busy](const BasePackage&) {
            JRHUDManager::sharedInstance()->succeeded(L(QStringLiteral("Command sent successfully")));
            leftTestMode();
        },
        [this, busy](const ApiFailure& failure) {
            JRHUDManager::sharedInstance()->failed(CommandRules::failureText(failure, QString()));
            leftTestMode();
        });
}

// Runs after success and failure alike, so a failed command does not keep the user in the wizard.
// Without a navigation controller nothing is popped.
void TestModeViewController::leftTestMode()
{
    NotificationCenter::sharedInstance()->removeObserver(this, NotificationNames::sessionOut);
    if (NavigationController* stack = navigationController())
        stack->popViewControllerAnimated(true);
}
