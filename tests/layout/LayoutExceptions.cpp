#include "LayoutExceptions.h"

#include <QList>
#include <QRegularExpression>

namespace {

const QString any = QStringLiteral(".*");

// Texts a state shows cut or covered by design.
const QList<LayoutException> intended = {
    { QStringLiteral("home_car_open|home_marquee"), any, QStringLiteral("inside"), QStringLiteral("(Engine|发动机).*"),
        QStringLiteral("a status wider than the strip runs across it as a marquee") },
    { QStringLiteral("side_menu_long_name"), any, QStringLiteral("fits|inside"), QStringLiteral("Alexandra.*"),
        QStringLiteral("a user name too long for the menu's header ends in \"…\"") },
    { QStringLiteral("guide_page[1-4]"), any, QStringLiteral("inside"), any,
        QStringLiteral("the pager keeps the pages beside the shown one in place, clipped by the pager") },
    { QStringLiteral("trips-playback-end"), any, QStringLiteral("uncovered"), any,
        QStringLiteral("the end-of-playback box is modal: its veil shades the screen under the bar") },
    { QStringLiteral("trips-list-empty"), any, QStringLiteral("uncovered"), any,
        QStringLiteral("the empty tip covers the whole list, its header with the vehicle's name included") },
    { QStringLiteral("devices_form_other"), any, QStringLiteral("inside"), any,
        QStringLiteral("a device that is not a car has no brand: its row lies above the view") },
    { QStringLiteral("gesture_settings_verify"), any, QStringLiteral("uncovered"), any,
        QStringLiteral("the lock screen stands over the whole gesture settings, which stay beneath it") },
    { QStringLiteral("lock_update_offer"), any, QStringLiteral("uncovered"), any,
        QStringLiteral("the update offer that arrived while the lock shows waits beneath it until unlock") },
};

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
        && matches(entry.checks, LayoutFinding::name(finding.check)) && matches(entry.text, finding.text);
}

} // namespace

bool LayoutException::covers(const LayoutFinding& finding, const QString& state, const QString& variant)
{
    for (const QList<LayoutException>* list : { &intended, &pendingElsewhere }) {
        for (const LayoutException& entry : *list) {
            if (declares(entry, finding, state, variant))
                return true;
        }
    }
    return false;
}
