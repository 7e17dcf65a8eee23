/*
 * Lets the user send one command to one vehicle, with a parameter typed into a field or a locked
 * field when the command takes none. The opener sets the command and the vehicle first, because
 * viewDidLoad builds the title, the field and the remarks from them. A tap on the send item checks
 * the parameter, starts a CommandSend and waits for one of its signals. Success shows the answer
 * and leaves the screen; failure or an expired session clears the sending flag so that another try
 * is possible.
 */
#include "commands/ParameterViewController.h"

#include "commands/CommandRules.h"
#include "commands/CommandSend.h"
#include "platform/DeviceEnv.h"
#include "platform/Localizer.h"
#include "platform/Scheduler.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextWrap.h"
#include "store/DataBaseTool.h"
#include "widgets/JRHUDManager.h"
#include "widgets/StringSize.h"
#include "widgets/Theme.h"

#include <QLabel>

namespace {

constexpr int promptFontSize = 14;

QSizeF screenSize()
{
    return DeviceEnv::sharedInstance()->mainScreenSize();
}

} // namespace

ParameterViewController::ParameterViewController(QObject* parent)
    : FCBaseController(parent)
{
}

QString ParameterViewController::getCurrentTimeString()
{
    return DataBaseTool::sendTimeKey(Scheduler::sharedInstance()->now());
}

void ParameterViewController::viewDidLoad()
{
    FCBaseController::viewDidLoad();
    setTitle(m_comman.codeName);
    // The title is the command's name from its data, so it is shown literally and not read as
    // markup.
    titleLabel()->setTextFormat(Qt::PlainText);
    setLeftBackNavigationItem(L(QStringLiteral("Back")));
    addNavigationRightItemWithTitle(QStringLiteral("发送"));
    setGreyBackground();
    buildPanel();
    buildPrompt();
}

void ParameterViewController::buildPanel()
{
    const int width = qRound(screenSize().width());
    auto* panel = new QWidget(view());
    panel->setGeometry(0, 20, width, 50);
    panel->setAutoFillBackground(true);
    panel->setPalette(QPalette(Qt::white));

    auto* label = new QLabel(QStringLiteral("指令参数"), panel);
    label->setGeometry(10, 15, 90, 20);
    label->setFont(Theme::font(16));

    m_userNameField = new TextField(panel);
    // The field starts at x 105 and ends 25 points before the right edge: on a 375-point screen it
    // is 245 wide and ends at 350.
    m_userNameField->setGeometry(105, 5, width - 130, 44);
    m_userNameField->setFrame(false);
    m_userNameField->setFont(Theme::font(16));
    // The default text is set for both kinds of command. A locked field keeps it, and
    // rightItemClick still reads it and hands it on as the parameter.
    m_userNameField->setText(m_comman.defualtCode);
    if (CommandRules::takesParameter(m_comman)) {
        m_userNameField->setPlaceholderText(QStringLiteral("输入指令"));
    } else {
        m_userNameField->setPlaceholderText(QStringLiteral("不需要指令"));
        // Three settings lock the field: read-only stops edits, no focus policy keeps the keyboard
        // from reaching it, and mouse events pass through to the panel.
        m_userNameField->setReadOnly(true);
        m_userNameField->setFocusPolicy(Qt::NoFocus);
        m_userNameField->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
}

void ParameterViewController::buildPrompt()
{
    const int width = qRound(screenSize().width()) - 40;
    const QFont font = Theme::font(promptFontSize);
    m_promptLable = new QLabel(view());
    m_promptLable->setTextFormat(Qt::PlainText);
    m_promptLable->setWordWrap(true);
    m_promptLable->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_promptLable->setFont(font);
    m_promptLable->setStyleSheet(Theme::clearLabelSheet(Theme::promptGray));
    const QString remarks = TextWrap::breakableAnywhere(m_comman.remarks, font, width);
    m_promptLable->setText(remarks);
    // The text measured is the one with break points already added, at the label's own width and
    // font; measuring the raw remarks could give a height that does not fit.
    const double height = StringSize::boundingWithSize(remarks, QSizeF(width, 1e6), font).height();
    m_promptLable->setGeometry(20, 80, width, int(std::ceil(height)));
}

// A tap while a send is under way does nothing: one send, one record, one alert.
void ParameterViewController::rightItemClick(QObject*)
{
    if (m_sending)
        return;
    if (QWidget* focused = view()->focusWidget())
        focused->clearFocus();
    const QString parameter = m_userNameField->text();
    // The check comes before the sending flag is set, so a refused parameter leaves the screen
    // ready for the next tap.
    if (CommandRules::refusesParameter(m_comman, parameter)) {
        JRHUDManager::totastOnView(view(), QStringLiteral("请输入指令"));
        return;
    }
    m_sending = true;
    // This local ends with the function. The sessionExpired handler below captures a copy, and
    // that copy keeps the indicator up while the send runs, so the capture must stay although the
    // handler's body does not use it.
    const JRHUDManager::BusyHold busy = JRHUDManager::sharedInstance()->busyOver(this, L(QStringLiteral("Sending")));
    CommandSend* send = CommandSend::start(m_comman, m_car, parameter, getCurrentTimeString());
    // The connections are made after start returns, so a signal emitted inside start itself would
    // be missed.
    connect(send, &CommandSend::succeeded, this, &ParameterViewController::sent);
    connect(send, &CommandSend::failed, this, &ParameterViewController::sendFailed);
    // The indicator's hold goes with the send or this screen, whichever ends first.
    connect(send, &CommandSend::sessionExpired, this,
        [this, busy] { m_sending = false; });
}

// The record is closed already; the alert and the way back wait for the indicator's follow-up, and
// the screen sends nothing more meanwhile.
void ParameterViewController::sent(const std::optional<QString>& answer)
{
    // The sending flag stays set on this path, since the screen is about to be popped. A missing
    // answer gives an alert with an empty message.
    JRHUDManager::sharedInstance()->succeeded(L(QStringLiteral("Send success")), this, [this, answer] {
        auto* alert = new AlertView(QStringLiteral("提示"), answer.value_or(QString()), QStringLiteral("确定"), {});
        alert->show();
        if (NavigationController* stack = navigationController())
            stack->popViewControllerAnimated(true);
    });
}

void ParameterViewController::sendFailed(const ApiFailure& failure)
{
    // The typed parameter is still in the field, so the user can send again without entering it
    // anew.
    m_sending = false;
    JRHUDManager::sharedInstance()->failed(CommandRules::failureText(failure, m_comman.codeName));
}
