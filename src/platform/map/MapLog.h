#pragma once
// The map platform's log category. Its debug messages (service addresses among them) are off
// unless switched on with QT_LOGGING_RULES="autowatch.map.debug=true".

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcMap)
