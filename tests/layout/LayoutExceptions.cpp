#include "LayoutExceptions.h"

#include "platform/Localizer.h"

#include <QList>
#include <QRegularExpression>

namespace {

const QString any = QStringLiteral(".*");

// The texts, in the language the state is drawn in, as one pattern.
QString textsOf(const QStringList& keys)
{
    QStringList texts;
    for (const QString& key : keys)
        texts << QRegularExpression::escape(L(key));
    return QStringLiteral("(%1)").arg(texts.join(QLatin1Char('|')));
}

// Texts a state shows cut or covered by design, each named with its widget and the one check it
// fails. Built when asked, in the language of the state under audit.
QList<LayoutException> intended()
{
    QList<LayoutException> entries = {
        { QStringLiteral("home_car_open|home_marquee"), any, QStringLiteral("inside"),
            QStringLiteral("HomeViewController/StatusStrip/QLabel"),
            textsOf({ QStringLiteral("Engine has not stalled") }) + any,
            QStringLiteral("a status wider than the strip runs across it as a marquee") },
        { QStringLiteral("side_menu_long_name"), any, QStringLiteral("fits"),
            QStringLiteral("DrawerController/ImageButton"), QStringLiteral("Alexandra.*"),
            QStringLiteral("a user name too long for the menu's header ends in \"…\"") },
        { QStringLiteral("trips-playback-end"), any, QStringLiteral("uncovered"),
            QStringLiteral("CarPathwayPlaybakController/(FittingLabel|QLabel)"),
            textsOf(
                { QStringLiteral("Course"), QStringLiteral("Mileage"), QStringLiteral("Speed"), QStringLiteral("Run") })
                + QStringLiteral(": .*|[0-9-]+ [0-9:]+|.*/[0-9]+"),
            QStringLiteral("the end-of-playback box is modal: its veil shades the strip's time, figures and counter") },
        { QStringLiteral("trips-list-empty"), any, QStringLiteral("uncovered"),
            QStringLiteral("TrackListViewController/TableView/TrackListTopView/QLabel"), QStringLiteral("粤B12345"),
            QStringLiteral("the empty tip covers the whole list, its header with the vehicle's name included") },
        { QStringLiteral("devices_form_other"), any, QStringLiteral("shown"),
            QStringLiteral("EditCarViewController/(QLabel|QPushButton)"),
            textsOf({ QStringLiteral("Brand"), QStringLiteral("Please select") }),
            QStringLiteral("a device that is not a car has no brand: its row lies above the view") },
        { QStringLiteral("gesture_settings_verify"), any, QStringLiteral("uncovered"),
            QStringLiteral("GestureViewController/TableView/TableViewCell/FittingLabel"
                           "|NavigationController/NavigationBar/(FittingLabel|ImageButton)"),
            textsOf({ QStringLiteral("Gesture"), QStringLiteral("Pattern"), QStringLiteral("Show Pattern"),
                QStringLiteral("Change Pattern"), QStringLiteral("Back") }),
            QStringLiteral("the lock screen stands over the whole gesture settings, which stay beneath it") },
        { QStringLiteral("map_driving_record_no_panorama"), QStringLiteral(".*320x480"), QStringLiteral("uncovered"),
            QStringLiteral("PaoPaoView/QLabel/FittingLabel"),
            QStringLiteral("  ACC:  ") + textsOf({ QStringLiteral("ON"), QStringLiteral("OFF") }),
            QStringLiteral("on the small screen the toast saying there is no street picture stands over the "
                           "call-out's middle line for the moment it shows") },
        { QStringLiteral("container_side_menu|side_menu_.*"), QStringLiteral(".*320x480"), QStringLiteral("reach"),
            QStringLiteral("DrawerController/TableView"), QString(),
            QStringLiteral("the menu's seven rows are (H - (picture bottom + 80)) / 6 high in a list of H - (picture "
                           "bottom + 40) that does not scroll: on the small screen the last row's lower 8 points of "
                           "padding lie below the fold, its name shows whole") },
        { QStringLiteral("lock_update_offer"), any, QStringLiteral("uncovered"),
            QStringLiteral("OverlayLayer/QWidget#alertBackdrop/QWidget#alertBox/(QLabel|QPushButton#alertButton[0-9])"),
            textsOf({ QStringLiteral("Found the new version"), QStringLiteral("Ignore"), QStringLiteral("Download now") })
                + any,
            QStringLiteral("the update offer that arrived while the lock shows waits beneath it until unlock") },
    };
    return entries;
}

// Faults being fixed on another branch; each entry goes once the fix has landed.
const QList<LayoutException> pendingElsewhere = {
};

bool matches(const QString& pattern, const QString& value)
{
    return QRegularExpression(QRegularExpression::anchoredPattern(pattern)).match(value).hasMatch();
}

bool declares(const LayoutException& entry, const LayoutFinding& finding, const QString& state, const QString& variant)
{
    return matches(entry.states, state) && matches(entry.variants, variant)
        && matches(entry.checks, LayoutFinding::name(finding.check))
        && matches(QStringLiteral("(.*/)?(%1)").arg(entry.widget), finding.path) && matches(entry.text, finding.text);
}

} // namespace

bool LayoutException::covers(const LayoutFinding& finding, const QString& state, const QString& variant)
{
    for (const QList<LayoutException>& list : { intended(), pendingElsewhere }) {
        for (const LayoutException& entry : list) {
            if (declares(entry, finding, state, variant))
                return true;
        }
    }
    return false;
}
