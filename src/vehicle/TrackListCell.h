/*
 * Declares a reusable table cell whose owner fills the labels through the accessors, while the
 * cell styles and places them itself.
 */
#pragma once
// One trip in the trip list: where and when it started and ended and how far it went.

#include "platform/ui/TableViewCell.h"

#include <QLabel>
#include <QPointer>

class TrackListCell : public TableViewCell
{
    Q_OBJECT
public:
    // Includes the gap above the card, so layoutSubviews() must change along with it.
    static constexpr double kRowHeight = 110;

    explicit TrackListCell(const QString& reuseIdentifier);

    QLabel* starAddr() const { return m_starAddr; }
    QLabel* endAddr() const { return m_endAddr; }
    QLabel* starTime() const { return m_starTime; }
    QLabel* endTime() const { return m_endTime; }
    QLabel* countKm() const { return m_countKm; }
    QLabel* stopTime() const { return m_stopTime; }

protected:
    void layoutSubviews() override;

private:
    QLabel* makeLabel(int pointSize, const QColor& colour);

    // A QPointer turns null once its label is destroyed, so the accessors cannot return a dangling
    // pointer.
    QPointer<QLabel> m_starAddr;
    QPointer<QLabel> m_endAddr;
    QPointer<QLabel> m_starTime;
    QPointer<QLabel> m_endTime;
    QPointer<QLabel> m_countKm;
    QPointer<QLabel> m_stopTime;
    QWidget* m_card = nullptr;
    QLabel* m_startDot = nullptr;
    QLabel* m_endDot = nullptr;
};
