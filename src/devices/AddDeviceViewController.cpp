/*
 * Offers two ways to give an IMEI: the scanner, whose text comes back here for DeviceFlow to
 * verify, and a typing screen that receives the flow's settings and takes over. m_isFirst is
 * handed on to decide how the flow ends, while m_isFirstAdd decides here whether a login goes
 * along and how far Back returns. The setters have to run before the user presses a button.
 */
#include "devices/AddDeviceViewController.h"

#include "devices/DeviceFlow.h"
#include "devices/DeviceStyle.h"
#include "devices/InputIMEIViewController.h"
#include "devices/ScanPaneViewController.h"
#include "platform/Localizer.h"
#include "platform/ui/Images.h"
#include "platform/ui/NavigationController.h"
#include "widgets/Theme.h"

#include <QLabel>
#include <QPushButton>

AddDeviceViewController::AddDeviceViewController(QObject* parent)
    : FCBaseController(parent)
{
}

void AddDeviceViewController::viewDidLoad()
{
    FCBaseController::viewDidLoad();
    setTitle(L(QStringLiteral("Add device")));
    setLeftBackNavigationItem(L(QStringLiteral("Back")));
    setGreyBackground();

    const int width = DeviceStyle::screenWidth();
    m_successfullyImg = new QLabel(view());
    m_successfullyImg->setGeometry((width - 100) / 2, 20, 100, 100);
    m_successfullyImg->setPixmap(Images::named(QStringLiteral("形状-2"), QSize(100, 100)));
    m_successfullyImg->setScaledContents(true);

    auto* tip = new QLabel(L(QStringLiteral("Scan IMEI on the package to add device")), view());
    tip->setGeometry(34, 140, width - 68, 20);
    tip->setAlignment(Qt::AlignCenter);
    tip->setStyleSheet(QStringLiteral("color: rgb(131, 131, 131);"));
    DeviceStyle::fitFont(tip, 15);

    m_nextBtn = DeviceStyle::makeMainButton(view(), L(QStringLiteral("Begin to add")), QRect(17, 190, width - 34, 45));
    connect(m_nextBtn, &QPushButton::clicked, this, &AddDeviceViewController::scanClick);

    m_handBtn = new QPushButton(L(QStringLiteral("Enter IMEI manually")), view());
    // Right-aligned and directly below the main button, which ends at 190 + 45 = 235.
    m_handBtn->setGeometry(width - 135, 235, 135, 45);
    m_handBtn->setFlat(true);
    m_handBtn->setStyleSheet(QStringLiteral("QPushButton { color: rgb(36, 136, 246); border: none; }"
                                            "QPushButton:pressed { color: %1; }")
                                 .arg(Theme::pressedTitle.name()));
    DeviceStyle::fitFont(m_handBtn, 15);
    connect(m_handBtn, &QPushButton::clicked, this, &AddDeviceViewController::handClick);
}

void AddDeviceViewController::handClick()
{
    auto* input = new InputIMEIViewController;
    input->setIsFirst(m_isFirst);
    input->setIphone(m_iphone);
    input->setPassWord(m_passWord);
    navigationController()->pushViewController(input, true);
}

void AddDeviceViewController::scanClick()
{
    auto* scanner = new ScanPaneViewController;
    scanner->setDelegate(this);
    scanner->setCompletionWithBlock([this, guard = QPointer(this)](const std::optional<QString>& text) {
        // The guard covers a callback that comes after this screen is gone. Without a text nothing
        // happens here; a cancelled scan is closed by readerDidCancel.
        if (guard && text)
            scannedImei(*text);
    });
    navigationController()->pushViewController(scanner, true);
}

void AddDeviceViewController::scannedImei(const QString& text)
{
    // The scanner is closed before the m_verifying check, so that it goes away even when the code
    // is ignored.
    navigationController()->popViewControllerAnimated(true);
    // A second code while a check runs is not sent again.
    if (m_verifying)
        return;
    m_verifying = true;
    // Stays empty for a logged-in user; otherwise the new account's credentials go with the check.
    std::optional<DeviceFlow::Credentials> login;
    if (!m_isFirstAdd)
        login = DeviceFlow::Credentials { m_iphone, m_passWord };
    DeviceFlow::verifyDevice(this, text, m_isFirst, login, [this, guard = QPointer(this)] {
        // Opens the way for another scan; until then further codes are dropped.
        if (guard)
            m_verifying = false;
    });
}

// Empty because scanClick takes the result through the completion block.
void AddDeviceViewController::readerDidScanResult(ScanPaneViewController*, const QString&)
{
}

void AddDeviceViewController::readerDidCancel(ScanPaneViewController*)
{
    navigationController()->popViewControllerAnimated(true);
}

void AddDeviceViewController::goBack()
{
    if (m_isFirstAdd)
        navigationController()->popViewControllerAnimated(true);
    else
        navigationController()->popToRootViewControllerAnimated(true);
}
