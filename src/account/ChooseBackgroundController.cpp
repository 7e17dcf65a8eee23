/*
 * Shows a grouped table whose rows lead to the album picker, the camera or the screen of presets.
 * The row titles live in m_dataArray, which also gives the table its section and row counts, while
 * a tap is told apart by section and row number. Both pickers answer through pickerAnswered(),
 * which closes the camera if there is one and passes a real picture on. That picture is fitted to
 * the screen, encoded as PNG and stored, replacing the previous background.
 */
#include "account/ChooseBackgroundController.h"

#include "account/BackgroundImages.h"
#include "account/ChooseOwnBackgroundController.h"
#include "platform/DeviceEnv.h"
#include "platform/Localizer.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/CameraPicker.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PhotoPicker.h"
#include "platform/ui/TableViewCell.h"
#include "widgets/JRHUDManager.h"
#include "widgets/Theme.h"

#include <QLabel>

namespace {

const QString kCellIdentifier = QStringLiteral("cellName");
constexpr double kHeaderHeight = 20;
// The smallest positive height: no visible footer.
constexpr double kNoFooter = 0.0001;
constexpr double kNoCameraToastSeconds = 2.0;

} // namespace

ChooseBackgroundController::ChooseBackgroundController(QObject* parent)
    : FCBaseController(parent)
{
}

void ChooseBackgroundController::viewDidLoad()
{
    FCBaseController::viewDidLoad();
    setLeftBackNavigationItem(L(QStringLiteral("Back")));
    setTitle(L(QStringLiteral("Change the background")));
    m_tableView = new TableView(TableView::Style::Grouped, view());
    m_tableView->setGeometry(view()->rect());
    m_tableView->setDataSource(this);
    m_tableView->setDelegate(this);
    // didSelectRowAtIndexPath() goes by position, not by title: section 0 holds album, then
    // camera, and section 1 the presets. Reordering the titles means changing it as well.
    m_dataArray = {
        { L(QStringLiteral("Choose from the album")), L(QStringLiteral("Take a photo")) },
        { L(QStringLiteral("The default setting")) },
    };
    m_tableView->reloadData();
}

void ChooseBackgroundController::viewDidLayoutSubviews()
{
    FCBaseController::viewDidLayoutSubviews();
    // The table exists only after viewDidLoad(), so a layout pass before that has nothing to
    // resize.
    if (m_tableView)
        m_tableView->setGeometry(view()->rect());
}

int ChooseBackgroundController::numberOfSections(TableView*)
{
    return int(m_dataArray.size());
}

int ChooseBackgroundController::numberOfRowsInSection(TableView*, int section)
{
    // value() gives an empty list for a section out of range, so such a section simply has no
    // rows.
    return int(m_dataArray.value(section).size());
}

TableViewCell* ChooseBackgroundController::cellForRowAtIndexPath(TableView* tableView, const IndexPath& indexPath)
{
    TableViewCell* cell = tableView->dequeueReusableCell(kCellIdentifier);
    if (!cell)
        cell = new TableViewCell(TableViewCell::Style::Default, kCellIdentifier);
    // A dequeued cell still carries its former row's content, so font, text and accessory are set
    // for new and reused cells alike.
    Theme::setPixelSize(cell->textLabel(), 16);
    cell->textLabel()->setText(m_dataArray.value(indexPath.section).value(indexPath.row));
    cell->setAccessoryType(TableViewCell::Accessory::DisclosureIndicator);
    return cell;
}

double ChooseBackgroundController::heightForHeaderInSection(TableView*, int)
{
    return kHeaderHeight;
}

double ChooseBackgroundController::heightForFooterInSection(TableView*, int)
{
    return kNoFooter;
}

void ChooseBackgroundController::didSelectRowAtIndexPath(TableView* tableView, const IndexPath& indexPath)
{
    tableView->deselectRow(indexPath, true);
    // Section 1 has a single row, so its row number needs no check; the row tests below therefore
    // concern section 0 alone.
    if (indexPath.section == 1)
        navigationController()->pushViewController(new ChooseOwnBackgroundController, true);
    else if (indexPath.row == 0)
        chooseFromAlbum();
    else
        takePhoto();
}

void ChooseBackgroundController::chooseFromAlbum()
{
    PhotoPicker::pickImage(view(), this, [this](const std::optional<QImage>& image) { pickerAnswered(image); });
}

void ChooseBackgroundController::takePhoto()
{
    if (!CameraPicker::isSourceAvailable()) {
        JRHUDManager::totastOnView(view(), L(QStringLiteral("No camera available")), kNoCameraToastSeconds);
        return;
    }
    // Restricted and Denied end here with an alert. Every other status goes on to the picker,
    // including one where the user has not been asked yet.
    const CameraPicker::Authorization access = CameraPicker::authorizationStatus();
    if (access == CameraPicker::Authorization::Restricted || access == CameraPicker::Authorization::Denied) {
        (new AlertView(L(QStringLiteral("No camera access")), QString(), L(QStringLiteral("Confirm")), {}))->show();
        return;
    }
    // The picker is remembered because its answer arrives later, and pickerAnswered() has to
    // dismiss it then.
    m_cameraPicker = CameraPicker::present(this, [this](const std::optional<QImage>& image) { pickerAnswered(image); });
}

// A cancel only closes the picker.
void ChooseBackgroundController::pickerAnswered(const std::optional<QImage>& image)
{
    // After an album pick there is normally no camera picker to close. The QPointer also becomes
    // null by itself once a picker is destroyed, so an earlier one leaves no dangling pointer
    // behind.
    if (m_cameraPicker)
        m_cameraPicker->dismissViewControllerAnimated(true);
    if (image)
        imagePickerController(*image);
}

// The chooser stays open; the home screen shows the picture when it shows again. Stored at the
// screen's size: a camera's full photo would make the settings file, and every start, heavy.
void ChooseBackgroundController::imagePickerController(const QImage& image)
{
    // The screen size is in points and the ratio turns it into pixels: 375 x 667 points at ratio 2
    // allow a picture of 750 x 1334.
    const QImage fitted = BackgroundImages::fittedToScreen(
        image, DeviceEnv::sharedInstance()->mainScreenSize(), view()->devicePixelRatioF());
    BackgroundImages::store(BackgroundImages::pngData(fitted));
}
