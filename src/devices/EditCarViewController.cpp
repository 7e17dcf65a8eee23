/*
 * Builds the vehicle form and sends its entries, either as a new device or as an edit of an
 * existing one. saveClick() checks the entries, sets m_saving and branches to addDeviceRequest()
 * or EidteDevice(). An add then refreshes the vehicle list and opens the activation screen, while
 * an edit pops the form. The mode, vehicle and type must be set before the view loads, since the
 * layout and the fields are made from them. A brand choice comes back later through setCarID() and
 * setCarName().
 */
#include "devices/EditCarViewController.h"

#include "devices/ActivateViewController.h"
#include "devices/CarListViewController.h"
#include "devices/DeviceStyle.h"
#include "devices/EditCarRules.h"
#include "net/ApiRequest.h"
#include "net/FailureText.h"
#include "platform/Localizer.h"
#include "platform/ui/Images.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TextField.h"
#include "store/CarListManager.h"
#include "store/ServerChange.h"
#include "store/TSystemConfig.h"
#include "widgets/JRHUDManager.h"
#include "widgets/Theme.h"

#include <QLabel>
#include <QPushButton>

namespace {
// Distance between the tops of neighbouring rows; below Theme::rowHeight the rows would overlap.
constexpr int kRowPitch = 52;
} // namespace

EditCarViewController::EditCarViewController(QObject* parent)
    : FCBaseController(parent)
{
}

void EditCarViewController::viewDidLoad()
{
    FCBaseController::viewDidLoad();
    setTitle(L(m_isAddCar ? QStringLiteral("Add device") : QStringLiteral("Edit target")));
    setLeftBackNavigationItem(L(QStringLiteral("Cancel")));
    setGreyBackground();
    // Only the shown name is taken from the vehicle. m_carID is not filled here, so it stays empty
    // until the user picks a model.
    m_carName = m_car.carModels.value_or(QString());

    const int width = DeviceStyle::screenWidth();
    // A vehicle that is not a car has no brand: its row lies above the view and the others move up.
    const bool car = EditCarRules::isCar(m_type.value_or(QString()));
    // For a car the rows below the brand start at 72, 124 and 176. Otherwise top is 20 - 52 = -32,
    // and they start at 20, 72 and 124.
    const int top = car ? 20 : 20 - kRowPitch;
    // The row is created even when it lies out of sight, because viewWillAppear() sets the brand
    // button's text without checking that the button exists.
    QWidget* brandRow = makeRow(car ? 20 : -Theme::rowHeight, QStringLiteral("Brand"));
    m_brandBtn = new QPushButton(brandRow);
    m_brandBtn->setGeometry(107, 3, width - 137, 44);
    m_brandBtn->setStyleSheet(
        QStringLiteral("QPushButton { color: rgb(200, 200, 200); text-align: left; border: none; }"));
    connect(m_brandBtn, &QPushButton::clicked, this, &EditCarViewController::brandClick);
    auto* arrow = new QLabel(brandRow);
    arrow->setGeometry(width - 30, 17, 9, 16);
    arrow->setPixmap(Images::named(QStringLiteral("行车记录_详情"), QSize(9, 16)));

    m_carNumberField = makeField(makeRow(top + kRowPitch, QStringLiteral("Plate No")), m_car.plateNum);
    m_imeiField = makeField(makeRow(top + 2 * kRowPitch, QStringLiteral("IMEI")), m_car.imei);
    // The three settings together block clicks, typing and keyboard focus. The field still
    // matters, as both requests read the IMEI from its text.
    m_imeiField->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_imeiField->setReadOnly(true);
    m_imeiField->setFocusPolicy(Qt::NoFocus);
    QWidget* nameRow = makeRow(top + 3 * kRowPitch, QStringLiteral("Target name"));
    m_nameField = makeField(nameRow, m_car.deviceName);

    // Placed 33 below the name row, so the button moves up with the rows when the brand is left
    // out.
    m_nextBtn = DeviceStyle::makeMainButton(
        view(), L(QStringLiteral("Compete")), QRect(17, nameRow->geometry().bottom() + 1 + 33, width - 34, 45));
    connect(m_nextBtn, &QPushButton::clicked, this, &EditCarViewController::saveClick);
}

QWidget* EditCarViewController::makeRow(int y, const QString& labelKey)
{
    auto* row = new QWidget(view());
    row->setGeometry(0, y, DeviceStyle::screenWidth(), Theme::rowHeight);
    row->setAutoFillBackground(true);
    row->setPalette(QPalette(Qt::white));
    auto* label = new QLabel(L(labelKey), row);
    label->setGeometry(17, 15, 90, 20);
    // Has to follow setGeometry(), since the fitting measures against the label's width. The label
    // ends at 17 + 90 = 107, where the row's field begins.
    DeviceStyle::fitFont(label, 15);
    return row;
}

// An absent text becomes an empty field, so on saving the two can no longer be told apart.
TextField* EditCarViewController::makeField(QWidget* row, const OptionalText& text)
{
    auto* field = new TextField(row);
    field->setGeometry(107, 3, DeviceStyle::screenWidth() - 137, 44);
    field->setFrame(false);
    field->setPlaceholderText(L(QStringLiteral("Please enter")));
    field->setText(text.value_or(QString()));
    return field;
}

void EditCarViewController::viewWillAppear(bool animated)
{
    FCBaseController::viewWillAppear(animated);
    // Done at each appearance, not just on loading, so that a model picked meanwhile shows when
    // the user comes back to the form.
    m_brandBtn->setText(m_carName.isEmpty() ? L(QStringLiteral("Please select")) : m_carName);
}

// The brand list has to sit directly on top of this form, because the confirmation screen finds
// the form by counting four levels down the stack.
void EditCarViewController::brandClick()
{
    auto* brands = new CarListViewController;
    brands->setImei(m_car.imei.value_or(QString()));
    navigationController()->pushViewController(brands, true);
}

void EditCarViewController::saveClick()
{
    // Takes the focus away from the text fields, even when the tap is then ignored because a save
    // is running.
    view()->setFocus();
    if (m_saving)
        return;
    const EditCarRules::Mode mode = m_isAddCar ? EditCarRules::Mode::Add : EditCarRules::Mode::Edit;
    // m_carID holds only a model picked on this form. Adding with no type at all counts as adding
    // a car, so it is refused until a model has been picked.
    const QString refusal = EditCarRules::refusal(
        mode, { m_carNumberField->text(), m_nameField->text(), m_carID, m_type.value_or(QString()) });
    if (!refusal.isEmpty()) {
        JRHUDManager::totastOnView(view(), L(refusal), 1.0);
        return;
    }
    // Set only after the checks have passed; a refused entry must leave the button usable.
    m_saving = true;
    if (m_isAddCar) {
        addDeviceRequest();
        return;
    }
    EidteDevice();
}

namespace {

// The vehicle list follows an added device also when the form went before the reply; while the
// form lives, its own step after the result refreshes the list before it moves on.
void refreshListWithoutForm(const QPointer<EditCarViewController>& form)
{
    if (!form)
        CarListManager::sharedInstance()->reloadAfterChange();
}

} // namespace

void EditCarViewController::addDeviceRequest()
{
    const JRHUDManager::BusyHold busy = JRHUDManager::sharedInstance()->busyOver(this, L(QStringLiteral("Device adding")));
    // With no model picked the value is absent rather than an empty text.
    const ApiRequest::Text carModels = m_carID.isEmpty() ? std::nullopt : ApiRequest::Text(m_carID);
    // The field texts are copied here, at the tap, so later typing does not alter the request, and
    // the sending step does not touch the form.
    ServerChange::start<BasePackage>(
        this,
        [userId = TSystemConfig::sharedInstance()->userId(), carModels, plate = m_carNumberField->text(),
            imei = m_imeiField->text(), name = m_nameField->text()](QObject* change, auto success, auto failure) {
            ApiRequest::doAddDeviceToUser(change, userId, carModels, plate, imei, name, success, failure);
        },
        [form = QPointer(this)](const BasePackage&) { refreshListWithoutForm(form); },
        [this, busy](const BasePackage&) {
            // The message comes first, then the list refresh, then the activation screen. If the
            // refresh fails, m_saving is cleared and the form stays open. If it succeeds, m_saving
            // stays set, so this form takes no second save.
            JRHUDManager::sharedInstance()->succeeded(L(QStringLiteral("Operation done")), this, [this] {
                CarListManager::sharedInstance()->refreshCarListSuccess(
                    this, [this] { refreshedAfterAdd(); }, [this] { m_saving = false; });
            });
        },
        [this, busy](const ApiFailure& failure) {
            JRHUDManager::sharedInstance()->failed(FailureText::shown(failure));
            m_saving = false;
        });
}

void EditCarViewController::refreshedAfterAdd()
{
    // The activation screen is pushed on top, so this form stays on the stack beneath it.
    auto* activate = new ActivateViewController;
    activate->setIsFirst(m_isFirst);
    navigationController()->pushViewController(activate, true);
}

// The plate is always a text here, so the keys after it are never dropped.
void EditCarViewController::EidteDevice()
{
    const JRHUDManager::BusyHold busy = JRHUDManager::sharedInstance()->busyOver(this, L(QStringLiteral("saving")));
    // m_carID is empty unless a new model was picked, so an edit that leaves the brand alone sends
    // no model.
    const ApiRequest::Text carModels = m_carID.isEmpty() ? std::nullopt : ApiRequest::Text(m_carID);
    // The edit goes through the list manager rather than straight to the request, which lets the
    // list take the change as well.
    CarListManager::sharedInstance()->saveCarEdit(
        this, { m_imeiField->text(), m_carNumberField->text(), m_nameField->text(), carModels },
        [this, busy](const BasePackage&) {
            // The list has taken the edit and reloads on its own.
            JRHUDManager::sharedInstance()->succeeded(
                L(QStringLiteral("Saved")), this, [this] { navigationController()->popViewControllerAnimated(true); });
        },
        [this, busy](const ApiFailure& failure) {
            JRHUDManager::sharedInstance()->failed(FailureText::shown(failure));
            // Only a failure unlocks the form; after a success it is popped, so m_saving is left
            // set.
            m_saving = false;
        });
}
