#pragma once
// The account's vehicles and the current device, with the phone's last position and the flags
// that the vehicle screens share. The chosen IMEI outlives log-outs in the user-defaults store.

#include "net/ApiFailure.h"
#include "net/ApiRequest.h"
#include "net/Models.h"

#include <QGeoCoordinate>
#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <map>
#include <optional>

class CarListManager : public QObject
{
    Q_OBJECT
public:
    using Handler = std::function<void()>;

    static CarListManager* sharedInstance();

    // In the order of the last successful "getCarList" reply.
    const QList<CarData>& carArray() const { return m_carArray; }
    // The stored IMEI while it names a listed vehicle, else the first vehicle's; empty for none.
    QString currentImei() const;
    void setCurrentImei(const QString& imei);
    std::optional<CarData> currentCar() const;
    bool curentImeiIsGood() const;

    // Reloads the list and hands its IMEIs to the push client as tags, whoever asked, for the
    // session only: the call ends with the session. The handlers (either may be empty) run only
    // while context lives; a failure is also reported through refreshFailed, which the shell shows
    // as a toast. A reply to a reload sent before an edit was taken keeps the list: it may not know
    // the edit.
    void refreshCarListSuccess(QObject* context, Handler success, Handler failure);
    // A device's fields as an edit sends them (the model only when one was chosen).
    struct CarEdit
    {
        QString imei;
        QString plateNum;
        QString deviceName;
        std::optional<QString> carModels;
    };
    // An edit of a device, a change of the session (see ServerChange): on success the listed
    // vehicle with that IMEI takes its fields at once, so the client shows them whatever the
    // reload after it does, then the list is reloaded quietly: the edit's own result is what the
    // user is told. The last edit wins: fields that an edit sent later has already set are not
    // taken back by an older one answered after it. shown and failed run only while screen lives.
    void saveCarEdit(
        QObject* screen, const CarEdit& edit, ApiRequest::Success<BasePackage> shown, ApiRequest::Failure failed);
    // Reloads the list after another change the server confirmed, quietly, as after an edit.
    void reloadAfterChange() { reload({}, {}); }

    // The phone's last position, in the map's system; the initial value until a fix sets it.
    QGeoCoordinate locationCoor() const { return m_locationCoor; }
    void setLocationCoor(const QGeoCoordinate& coordinate)
    {
        m_locationCoor = coordinate;
        m_hasLocationCoor = true;
    }
    // Whether the phone's position is known: a desktop may have no position source at all.
    bool hasLocationCoor() const { return m_hasLocationCoor; }
    // Back to the initial value, the position unknown again (a session of another phone).
    void forgetLocationCoor()
    {
        m_locationCoor = initialLocationCoor();
        m_hasLocationCoor = false;
    }
    // The vehicle list as before the first load, no device chosen by it (another account's session).
    void forgetCarList() { m_carArray.clear(); }
    bool isCar() const { return m_isCar; }
    void setIsCar(bool isCar) { m_isCar = isCar; }
    // 0 offline, anything else online.
    int onlineStatus() const { return m_onlineStatus; }
    void setOnlineStatus(int status) { m_onlineStatus = status; }
    // 0 while the find-car screen is shown, 1 once it has gone.
    int isOutFindCar() const { return m_isOutFindCar; }
    void setIsOutFindCar(int value) { m_isOutFindCar = value; }

signals:
    void refreshFailed(const ApiFailure& failure);

private:
    CarListManager() = default;

    // The reload of refreshCarListSuccess, without the failure report.
    void reload(Handler success, ApiRequest::Failure failure);
    void takeCarList(const QList<CarData>& cars);
    void takeCarEdit(quint64 edit, const CarEdit& fields);

    QList<CarData> m_carArray;
    quint64 m_editsSent = 0;
    quint64 m_editsTaken = 0;
    // Per IMEI, the edit whose fields its vehicle holds.
    std::map<QString, quint64> m_takenFrom;
    static QGeoCoordinate initialLocationCoor() { return { 39.915465, 116.403865 }; }

    QGeoCoordinate m_locationCoor = initialLocationCoor();
    bool m_hasLocationCoor = false;
    bool m_isCar = false;
    int m_onlineStatus = 0;
    int m_isOutFindCar = 0;
};
