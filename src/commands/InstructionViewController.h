#pragma once
// The commands the server offers for a vehicle that is not a car.

#include "app/FCBaseController.h"
#include "net/Models.h"

#include <optional>

class InstructionViewController : public FCBaseController
{
    Q_OBJECT
public:
    explicit InstructionViewController(QObject* parent = nullptr);

    // The vehicle whose commands are listed, set by the opener before the push.
    const std::optional<CarData>& car() const { return m_car; }
    void setCar(const CarData& car) { m_car = car; }

protected:
    void viewDidLoad() override;

private:
    std::optional<CarData> m_car;
};
