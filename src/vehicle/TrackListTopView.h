#pragma once
// The trip list's header: the vehicle the trips belong to, by plate or IMEI.

#include "platform/ui/TableViewCell.h"

#include <QLabel>
#include <QPointer>

class TrackListTopView : public TableViewCell
{
    Q_OBJECT
public:
    static constexpr int kHeight = 44;

    explicit TrackListTopView(int width);

    // The plate, or the IMEI when the plate is empty.
    void setCarNo(const QString& plateNum, const QString& imei);
    QLabel* number() const { return m_number; }

protected:
    void layoutSubviews() override;

private:
    QPointer<QLabel> m_number;
    QLabel* m_icon = nullptr;
};
