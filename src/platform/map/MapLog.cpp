/*
 * Defines lcMap once for its users, logging from info level upwards by default.
 */
#include "platform/map/MapLog.h"

Q_LOGGING_CATEGORY(lcMap, "autowatch.map", QtInfoMsg)
