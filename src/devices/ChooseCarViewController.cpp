/*
 * Shows the chosen brand, series and model in three rows, sends the model's id for the device and
 * returns to the vehicle form with the choice. A tap runs nextClick(), then the request, then the
 * success message, and only after that returnToForm(). m_sending is set for that whole stretch and
 * drops further taps. The texts must be set before the view loads, because the title and the rows
 * are filled from them there.
 */
#include "devices/ChooseCarViewController.h"

#include "devices/CarChoiceRules.h"
#include "devices/CarChoiceScreen.h"
#include "devices/DeviceStyle.h"
#include "devices/EditCarViewController.h"
#include "net/ApiRequest.h"
#include "net/FailureText.h"
#include "platform/Localizer.h"
#include "platform/ui/NavigationController.h"
#include "store/ServerChange.h"
#include "store/TSystemConfig.h"
#include "widgets/JRHUDManager.h"
#include "widgets/Theme.h"

#include <QLabel>
#include <QPushButton>

namespace {

constexpr int kNoteGap = 8;

} // namespace

ChooseCarViewController::ChooseCarViewController(QObject* parent)
    : FCBaseController(parent)
{
}

void ChooseCarViewController::viewDidLoad()
{
    FCBaseController::viewDidLoad();
    setTitle(m_carName);
    setLeftBackNavigationItem(L(QStringLiteral("Back")));
    setGreyBackground();
    const int width = DeviceStyle::screenWidth();
    m_table = CarChoiceScreen::makeTable(this, 20);
    // The height is exactly three rows and scrolling is off, so this has to change together with
    // the count in numberOfRowsInSection().
    m_table->resize(width, 3 * Theme::rowHeight);
    m_table->setScrollEnabled(false);
    m_table->setDataSource(this);
    m_table->setDelegate(this);
    m_table->reloadData();

    m_nextBtn
        = DeviceStyle::makeMainButton(view(), L(QStringLiteral("Send brand info")), QRect(17, 218, width - 34, 45));
    connect(m_nextBtn, &QPushButton::clicked, this, &ChooseCarViewController::nextClick);
    auto* note = new QLabel(L(QStringLiteral("Pleae make sure the tracker is installed in vehicles")), view());
    note->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    note->setWordWrap(true);
    note->setStyleSheet(QStringLiteral("color: rgb(43, 161, 234); font-size: 14px;"));
    // A gap below the button, and as tall as its lines need where the note wraps.
    note->ensurePolished();
    // QRect::bottom() is the last row inside the rectangle, hence the + 1. The button covers 218
    // to 262, so the note starts at 262 + 1 + 8 = 271.
    note->setGeometry(17, m_nextBtn->geometry().bottom() + 1 + kNoteGap, width - 34, note->heightForWidth(width - 34));
}

int ChooseCarViewController::numberOfRowsInSection(TableView*, int)
{
    return 3;
}

TableViewCell* ChooseCarViewController::cellForRowAtIndexPath(TableView* tableView, const IndexPath& indexPath)
{
    // Indexed by row, so it needs one entry for each row the table is told about.
    const QString texts[] = { m_carName, m_carSeries, m_carModeles };
    TableViewCell* cell = CarChoiceScreen::nameCell(tableView, QStringLiteral("ChooseBrand"), texts[indexPath.row]);
    // Only the brand row has a logo. The others are given an empty pixmap, because a reused cell
    // may still hold one.
    if (indexPath.row == 0)
        CarChoiceScreen::loadLogo(cell->imageView(), m_carLogo);
    else
        cell->imageView()->setPixmap(QPixmap());
    return cell;
}

void ChooseCarViewController::nextClick()
{
    if (m_sending)
        return;
    m_sending = true;
    // Both reply callbacks copy this hold, so it outlives the function and lasts until they are
    // released.
    const JRHUDManager::BusyHold busy = JRHUDManager::sharedInstance()->busyOver(this, L(QStringLiteral("Sending")));
    ServerChange::start<StringPackage>(
        this,
        [userId = TSystemConfig::sharedInstance()->userId(), imei = m_imei, model = m_carID](QObject* change,
            auto success, auto failure) { ApiRequest::dosetCarModel(change, userId, imei, model, success, failure); },
        {},
        [this, busy](const StringPackage& reply) {
            // Worked out now and captured by value, because the reply is only a reference and may
            // be gone when the message's follow-up runs.
            const bool taken = CarChoiceRules::isTaken(reply.data);
            JRHUDManager::sharedInstance()->succeeded(L(QStringLiteral("Send success")), this, [this, taken] {
                m_sending = false;
                if (taken)
                    returnToForm();
            });
        },
        [this, busy](const ApiFailure& failure) {
            JRHUDManager::sharedInstance()->failed(FailureText::shown(failure));
            m_sending = false;
        });
}

// The form is found by position. With this screen at index 5 the form is at 5 - 4 = 1; if this
// screen is not on the stack, indexOf() gives -1 and the negative result means no form. A screen
// of another type at that place is also ignored, and then nothing is handed over or popped.
void ChooseCarViewController::returnToForm()
{
    NavigationController* stack = navigationController();
    const QList<ViewController*> screens = stack->viewControllers();
    const qsizetype formIndex = screens.indexOf(this) - kLevelsAboveForm;
    auto* form = formIndex >= 0 ? qobject_cast<EditCarViewController*>(screens.at(formIndex)) : nullptr;
    if (!form)
        return;
    // Set before the pop, because the form puts its car name on the brand button in
    // viewWillAppear().
    form->setCarID(m_carID);
    form->setCarName(m_carName);
    stack->popToViewController(form, true);
}
