/*
 * Exposes its child labels, so a caller writes texts straight into them while the view keeps their
 * places. A driving event has two labels, the value and an f_ one for its caption; a measured
 * value has a single label for caption and value together.
 */
#pragma once
// The summary of one trip under its path: four driving events with their captions and five
// measured values. Plain labels; the trip path screen fills them.

#include <QLabel>
#include <QPointer>
#include <QWidget>

class PathwayBottomView : public QWidget
{
    Q_OBJECT
public:
    // The inner layout is computed from this constant and not from the actual height: a taller
    // view leaves empty space at the bottom, a lower one cuts off rows.
    static constexpr int kHeight = 180;

    explicit PathwayBottomView(QWidget* parent = nullptr);

    QLabel* speedUp() const { return m_speedUp; }
    QLabel* speedDown() const { return m_speedDown; }
    QLabel* speedOver() const { return m_speedOver; }
    QLabel* noCutoff() const { return m_noCutoff; }
    QLabel* oilUsed() const { return m_oilUsed; }
    QLabel* driveLength() const { return m_driveLength; }
    QLabel* perOilUsed() const { return m_perOilUsed; }
    QLabel* perSpeed() const { return m_perSpeed; }
    QLabel* driveHours() const { return m_driveHours; }
    QLabel* f_speedUp() const { return m_f_speedUp; }
    QLabel* f_speedDown() const { return m_f_speedDown; }
    QLabel* f_speedOver() const { return m_f_speedOver; }
    QLabel* f_noCutoff() const { return m_f_noCutoff; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* makeLabel(int pixelSize, const QColor& colour, bool bold, Qt::Alignment alignment);
    static void styleLabel(QLabel* label, int pixelSize, const QColor& colour, bool bold, Qt::Alignment alignment);

    // The view owns the labels as their parent; a QPointer turns null if its label is deleted, and
    // the accessor then returns null.
    QPointer<QLabel> m_speedUp;
    QPointer<QLabel> m_speedDown;
    QPointer<QLabel> m_speedOver;
    QPointer<QLabel> m_noCutoff;
    QPointer<QLabel> m_oilUsed;
    QPointer<QLabel> m_driveLength;
    QPointer<QLabel> m_perOilUsed;
    QPointer<QLabel> m_perSpeed;
    QPointer<QLabel> m_driveHours;
    QPointer<QLabel> m_f_speedUp;
    QPointer<QLabel> m_f_speedDown;
    QPointer<QLabel> m_f_speedOver;
    QPointer<QLabel> m_f_noCutoff;
};
