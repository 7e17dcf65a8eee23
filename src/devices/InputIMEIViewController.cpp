/*
 * Takes an IMEI from the user and starts the device check that leads to the vehicle form.
 * nextClick() reads the field, refuses an empty text and passes the rest to
 * DeviceFlow::verifyDevice(), which shows the result and pushes the form. m_verifying is set from
 * the tap until that flow reports its end.
 */
#include "devices/InputIMEIViewController.h"

#include "devices/DeviceFlow.h"
#include "devices/DeviceStyle.h"
#include "platform/Localizer.h"
#include "platform/ui/TextField.h"
#include "widgets/JRHUDManager.h"

#include <QPushButton>

InputIMEIViewController::InputIMEIViewController(QObject* parent)
    : FCBaseController(parent)
{
}

void InputIMEIViewController::viewDidLoad()
{
    FCBaseController::viewDidLoad();
    setTitle(L(QStringLiteral("Add device")));
    setLeftBackNavigationItem(L(QStringLiteral("Back")));
    setGreyBackground();

    const int width = DeviceStyle::screenWidth();
    auto* box = new QWidget(view());
    box->setGeometry(17, 41, width - 34, 50);
    box->setAutoFillBackground(true);
    box->setPalette(QPalette(Qt::white));
    m_imeiField = new TextField(box);
    m_imeiField->setGeometry(20, 6, box->width() - 40, box->height() - 6);
    m_imeiField->setFrame(false);
    m_imeiField->setPlaceholderText(L(QStringLiteral("Enter IMEI")));
    m_imeiField->setKeyboardType(TextField::KeyboardType::NumberPad);
    // The keypad only hints: an IMEI pasted with its label or spaces is taken, and sent, as it is.
    m_imeiField->setValidator(nullptr);

    m_nextBtn = DeviceStyle::makeMainButton(view(), L(QStringLiteral("Next step")), QRect(17, 124, width - 34, 45));
    connect(m_nextBtn, &QPushButton::clicked, this, &InputIMEIViewController::nextClick);
}

void InputIMEIViewController::nextClick()
{
    // Read untrimmed, so a single space already counts as an entry and is sent.
    const QString imei = m_imeiField->text();
    if (!DeviceFlow::isSendableImei(imei)) {
        JRHUDManager::totastOnView(view(), L(QStringLiteral("IMEI can not be null")), 2.0);
        return;
    }
    if (m_verifying)
        return;
    m_verifying = true;
    std::optional<DeviceFlow::Credentials> login;
    // With m_isFirst set there is no login, and the check uses the user already in the session.
    // Otherwise the stored account and password are logged in first.
    if (!m_isFirst)
        login = DeviceFlow::Credentials { m_iphone, m_passWord };
    // The callback runs after a success as well as a failure, so a user who returns from the form
    // can check another IMEI. It is skipped once this screen is gone, which is why capturing this
    // is enough.
    DeviceFlow::verifyDevice(this, imei, m_isFirst, login, [this] { m_verifying = false; });
}
