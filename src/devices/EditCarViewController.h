#pragma once
// The vehicle form: brand, plate number, IMEI and name of a vehicle being added or edited.

#include "net/Models.h"
#include "screenbase/FCBaseController.h"

#include "platform/ui/TextField.h"

#include <QPointer>
#include <QPushButton>


class EditCarViewController : public FCBaseController
{
    Q_OBJECT
public:
    explicit EditCarViewController(QObject* parent = nullptr);

    // YES: "addDeviceToUser"; NO: "setCarEdit".
    bool isAddCar() const { return m_isAddCar; }
    void setIsAddCar(bool isAddCar) { m_isAddCar = isAddCar; }
    // Handed to the activation screen after an add.
    bool isFirst() const { return m_isFirst; }
    void setIsFirst(bool isFirst) { m_isFirst = isFirst; }
    const CarData& car() const { return m_car; }
    void setCar(const CarData& car) { m_car = car; }
    // The vehicle icon; "mtc" marks a vehicle that is not a car.
    const OptionalText& type() const { return m_type; }
    void setType(const OptionalText& type) { m_type = type; }
    // Set by the model confirmation just before it returns here.
    QString carID() const { return m_carID; }
    void setCarID(const QString& carID) { m_carID = carID; }
    QString carName() const { return m_carName; }
    void setCarName(const QString& carName) { m_carName = carName; }

    QPushButton* brandBtn() const { return m_brandBtn; }
    TextField* carNumberField() const { return m_carNumberField; }
    TextField* IMEIField() const { return m_imeiField; }
    TextField* nameField() const { return m_nameField; }
    QPushButton* nextBtn() const { return m_nextBtn; }

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    QWidget* makeRow(int y, const QString& labelKey);
    TextField* makeField(QWidget* row, const OptionalText& text);
    void brandClick();
    void saveClick();
    void addDeviceRequest();
    void EidteDevice();
    void refreshedAfterAdd();

    bool m_isAddCar = false;
    bool m_isFirst = false;
    CarData m_car;
    OptionalText m_type;
    QString m_carID;
    QString m_carName;
    bool m_saving = false;
    QPointer<QPushButton> m_brandBtn;
    QPointer<TextField> m_carNumberField;
    QPointer<TextField> m_imeiField;
    QPointer<TextField> m_nameField;
    QPointer<QPushButton> m_nextBtn;
};
