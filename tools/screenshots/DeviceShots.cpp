// The device screens: the vehicle list, the add-device flow, the scanner, the vehicle form, the
// brand, series, model and confirmation lists and the vehicle detail, against the demo server.

#include "DemoSession.h"
#include "ScreenshotRegistry.h"

#include "devices/ActivateViewController.h"
#include "devices/AddDeviceViewController.h"
#include "devices/CarDetailInformationController.h"
#include "devices/CarListViewController.h"
#include "devices/ChooseCarViewController.h"
#include "devices/EditCarViewController.h"
#include "devices/InputIMEIViewController.h"
#include "devices/ModelsCarViewController.h"
#include "devices/OperationSelectView.h"
#include "devices/QRCameraSwitchButton.h"
#include "devices/ScanPaneViewController.h"
#include "devices/SeriesCarViewController.h"
#include "devices/TotalCarListController.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"
#include "screenbase/FCBaseController.h"
#include "server/BrandLogoApi.h"
#include "server/TrackServer.h"
#include "store/CarListManager.h"

#include <QUrl>

namespace {

// screen pushed over a plain first screen, logged in as account.
QWidget* shown(ViewController* screen, const QString& account = DemoWorld::demoAccount)
{
    // Login comes before the window is shown, so the screen appears with the user set and the
    // vehicle list loaded. Changes to the demo world or forced answers must be made before calling
    // this.
    DemoSession::logIn(account);
    // Another account, such as the empty one, does not own the demo car, so no vehicle is selected
    // for it.
    if (account == DemoWorld::demoAccount)
        CarListManager::sharedInstance()->setCurrentImei(DemoWorld::carImei);
    auto* window = new Window;
    // The plain controller is the root, which makes the screen under test the second on the stack,
    // as it would be after a push in the app.
    auto* stack = new NavigationController(new FCBaseController, window);
    window->setRootViewController(stack);
    window->makeKeyAndVisible();
    // Pushed without animation, so the picture cannot catch it halfway.
    stack->pushViewController(screen, false);
    // Settles twice, so that work set off during the first pass gets a pass of its own before the
    // picture.
    ScreenshotRegistry::settle();
    ScreenshotRegistry::settle();
    return window;
}

CarData demoCar(const QString& imei = DemoWorld::carImei)
{
    // Searches the list that the last login loaded, so call this only after DemoSession::logIn. An
    // unknown imei gives a default CarData rather than an error.
    for (const CarData& car : CarListManager::sharedInstance()->carArray()) {
        if (car.imei == imei)
            return car;
    }
    return {};
}

// The add form, or the edit form of the vehicle imei.
QWidget* form(bool add, const QString& imei = DemoWorld::carImei)
{
    auto* form = new EditCarViewController;
    // shown() logs in as well, but too late for this: demoCar below needs the loaded vehicle list
    // to fill the edit form.
    DemoSession::logIn(DemoWorld::demoAccount);
    form->setIsAddCar(add);
    // The add form starts from a default CarData in which only the spare imei is filled in. The
    // edit form gets the full entry from the list.
    CarData car = add ? CarData {} : demoCar(imei);
    if (add)
        car.imei = DemoWorld::spareCarImei;
    form->setCar(car);
    // Takes the type from the car just set. For the add form that is the default icon value of an
    // empty CarData.
    form->setType(car.vehicleIcon);
    return shown(form);
}

QWidget* choose()
{
    // The values that the brand, series and model lists would have collected are set by hand, so
    // the confirmation can be shown without walking through those lists.
    auto* choose = new ChooseCarViewController;
    choose->setCarName(QStringLiteral("宝马"));
    choose->setCarSeries(QStringLiteral("3系"));
    choose->setCarModeles(QStringLiteral("320Li"));
    choose->setCarID(QStringLiteral("2,4,10"));
    // The logo address is built from the server's root, so the path of the base URL is dropped and
    // scheme, host and port stay. Asking for the server here also starts it, since its address is
    // needed before shown() logs in.
    const QString root = QUrl(DemoSession::server()->baseUrl()).adjusted(QUrl::RemovePath).toString();
    // The logo is looked up by brand id "2", the same id that series() and models() use for this
    // brand.
    choose->setCarLogo(BrandLogoApi::logoAddress(root, QStringLiteral("2")));
    return shown(choose);
}

// A brand or series row of the catalogue, as the list before hands it on.
template <typename Row>
Row catalogueRow(const QString& id, const QString& name)
{
    // Row needs a default constructor and the fields id and name. Its other fields keep their
    // defaults, so a screen that reads more than these two needs them set separately.
    Row row;
    row.id = id;
    row.name = name;
    return row;
}

QWidget* series()
{
    auto* screen = new SeriesCarViewController;
    screen->setBrand(catalogueRow<CarBrand>(QStringLiteral("2"), QStringLiteral("宝马")));
    return shown(screen);
}

ModelsCarViewController* models()
{
    // Returns the controller, not a window, so that the normal shot and the empty one can each
    // prepare the server before showing it.
    auto* screen = new ModelsCarViewController;
    // The row handed to setBrand here is a series, 201. The brand itself goes in through
    // setCarName and setCarId.
    screen->setBrand(catalogueRow<CarSeries>(QStringLiteral("201"), QStringLiteral("3系")));
    screen->setCarName(QStringLiteral("宝马"));
    screen->setCarId(QStringLiteral("2"));
    return screen;
}

// The catalogue answers a brand or model list with no rows.
QWidget* emptyCatalogue(ViewController* screen)
{
    // Forced before the screen is shown, so that its first request meets it. Code 0 with an empty
    // data array is a successful answer without rows, not a failure. The brand and the model shots
    // both rely on this one method name.
    DemoSession::server()->forceBody(QStringLiteral("getCarBrand"), R"({"code":0,"msg":"ok","data":[]})");
    return shown(screen);
}

// The other vehicle's service fee is unpaid: its row says so.
QWidget* arrears()
{
    // Changed on the server before login, so that the list loaded there already carries it. The
    // next shot's world starts afresh, so nothing has to be set back.
    DemoSession::server()->world().vehicle(DemoWorld::otherImei)->inArrears = true;
    return shown(new TotalCarListController);
}

QWidget* detail()
{
    auto* screen = new CarDetailInformationController;
    // The position is made up here instead of being fetched. Its time is a fixed text, which keeps
    // the picture the same from run to run.
    CarLocationData position;
    position.status = QStringLiteral("1");
    position.acc = QStringLiteral("0");
    position.time = QStringLiteral("2024-06-12 19:58:02");
    // Left empty: the address text comes in through setGeoAddress below.
    position.addres = QString();
    screen->setCurrentLocation(position);
    screen->setGeoAddress(QStringLiteral("北京市东城区东长安街 1 号"));
    return shown(screen);
}

QWidget* operations()
{
    // The list is up and settled before the sheet is opened over it.
    QWidget* window = shown(new TotalCarListController);
    (new OperationSelectView)->showSheet();
    // The sheet slides in on the clock.
    ScreenshotRegistry::settle();
    return window;
}

// The vehicle list's first row tapped (or held): the sheet of what can be done with the vehicle.
QWidget* rowSheet(bool held)
{
    auto* screen = new TotalCarListController;
    QWidget* window = shown(screen);
    // Searched for after shown() has settled. The handlers below are called directly with the
    // first row of the first section, so no touch events are involved.
    auto* table = window->findChild<TableView*>();
    if (held)
        screen->didLongPressRowAtIndexPath(table, IndexPath { 0, 0 });
    else
        screen->didSelectRowAtIndexPath(table, IndexPath { 0, 0 });
    ScreenshotRegistry::settle();
    return window;
}

QWidget* switchButton()
{
    // A bare widget without login, server or navigation: the button is drawn alone, filling its
    // black host of 140 by 100.
    auto* host = new QWidget;
    host->resize(140, 100);
    host->setStyleSheet(QStringLiteral("background: black;"));
    auto* button = new QRCameraSwitchButton(host);
    button->setGeometry(0, 0, 140, 100);
    return host;
}

// Registers functions, not widgets: this constant is built during static initialisation, when no
// QWidget may exist yet. Each screen is created when its function is called.
const ScreenshotGroup group([](ScreenshotRegistry& r) {
    r.add(QStringLiteral("devices_list"), [] { return shown(new TotalCarListController); });
    // The argument adds the account to the world before shown() logs in with it.
    r.add(QStringLiteral("devices_list_empty"), [] { return shown(new TotalCarListController, DemoSession::emptyAccount()); });
    r.add(QStringLiteral("devices_list_row_sheet"), [] { return rowSheet(false); });
    r.add(QStringLiteral("devices_list_long_press_sheet"), [] { return rowSheet(true); });
    r.add(QStringLiteral("devices_add"), [] {
        auto* add = new AddDeviceViewController;
        add->setIsFirst(true);
        add->setIsFirstAdd(true);
        return shown(add);
    });
    r.add(QStringLiteral("devices_imei"), [] { return shown(new InputIMEIViewController); });
    r.add(QStringLiteral("devices_activate"), [] { return shown(new ActivateViewController); });
    r.add(QStringLiteral("devices_scanner"), [] { return shown(new ScanPaneViewController); });
    r.add(QStringLiteral("devices_form_add"), [] { return form(true); });
    r.add(QStringLiteral("devices_form_edit"), [] { return form(false); });
    r.add(QStringLiteral("devices_brands"), [] { return shown(new CarListViewController); });
    r.add(QStringLiteral("devices_series"), [] { return series(); });
    r.add(QStringLiteral("devices_models"), [] { return shown(models()); });
    r.add(QStringLiteral("devices_brands_empty"), [] { return emptyCatalogue(new CarListViewController); });
    r.add(QStringLiteral("devices_models_empty"), [] { return emptyCatalogue(models()); });
    r.add(QStringLiteral("devices_list_arrears"), [] { return arrears(); });
    r.add(QStringLiteral("devices_form_other"), [] { return form(false, DemoWorld::otherImei); });
    r.add(QStringLiteral("devices_confirm"), [] { return choose(); });
    r.add(QStringLiteral("devices_detail"), [] { return detail(); });
    r.add(QStringLiteral("devices_operations"), [] { return operations(); });
    r.add(QStringLiteral("devices_switch_button"), [] { return switchButton(); });
});

} // namespace
