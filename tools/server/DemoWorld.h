#pragma once
// The small, believable world behind the tracking server: one demo account with a car and a
// non-car vehicle, their trips, alerts, messages, fence and settings, plus two spare devices that
// can be added. Everything lives in memory and is seeded the same way for a given time.

#include "DemoAccount.h"
#include "DemoCatalog.h"
#include "DemoPlace.h"
#include "DemoVehicle.h"

#include <QDateTime>
#include <QHash>
#include <QJsonObject>
#include <QList>

class DemoWorld
{
public:
    inline static const QString demoAccount = QStringLiteral("13800138000");
    inline static const QString demoPassword = QStringLiteral("123456");
    inline static const QString demoUserId = QStringLiteral("1001");
    inline static const QString carImei = QStringLiteral("868120145233604");
    inline static const QString otherImei = QStringLiteral("868120145233605");
    // Devices that exist but belong to nobody, for adding.
    inline static const QString spareCarImei = QStringLiteral("868120145233606");
    inline static const QString spareOtherImei = QStringLiteral("868120145233607");
    // The code every "SMS" carries.
    inline static const QString verificationCode = QStringLiteral("123456");

    // Trips of the last two weeks end before now; tests keep the fixed default.
    explicit DemoWorld(const QDateTime& now = QDateTime(QDate(2024, 6, 12), QTime(20, 0)));

    const QDateTime& now() const { return m_now; }
    const DemoCatalog& catalog() const { return m_catalog; }

    QList<DemoAccount>& accounts() { return m_accounts; }
    // By account name or phone number.
    DemoAccount* accountByLogin(const QString& login);
    DemoAccount* user(const QString& userId);
    DemoAccount& createAccount(const QString& phone, const QString& password);

    QList<DemoVehicle>& vehicles() { return m_vehicles; }
    DemoVehicle* vehicle(const QString& imei);
    DemoVehicle* ownedVehicle(const QString& userId, const QString& imei);
    QList<DemoVehicle*> vehiclesOf(const QString& userId);

    // SetData per user id.
    QHash<QString, QJsonObject>& settings() { return m_settings; }
    // AlarmItemData and MessageItemData records (with "userId"), newest first.
    QList<QJsonObject>& alerts() { return m_alerts; }
    QList<QJsonObject>& messages() { return m_messages; }
    // Phone numbers that were sent a verification code, with the code.
    QHash<QString, QString>& sentCodes() { return m_sentCodes; }

private:
    void seedAccounts();
    void seedVehicles();
    void seedTrips(DemoVehicle& vehicle, const QList<DemoPlace>& places, double usualSpeedKmh, quint32 seed);
    void seedAlerts();
    void seedMessages();

    QDateTime m_now;
    DemoCatalog m_catalog;
    QList<DemoAccount> m_accounts;
    QList<DemoVehicle> m_vehicles;
    QHash<QString, QJsonObject> m_settings;
    QList<QJsonObject> m_alerts;
    QList<QJsonObject> m_messages;
    QHash<QString, QString> m_sentCodes;
    int m_nextUserId = 1002;
};
