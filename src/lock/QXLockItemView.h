#pragma once
// One circle of the gesture grid: a grey ring at rest; while part of a drawing a blue ring with a
// dot and, unless it is the drawing's last circle, an arrow towards the next one.

#include <QRectF>
#include <QWidget>

class QXLockItemView : public QWidget
{
    Q_OBJECT
public:
    static const QColor kBlue;

    explicit QXLockItemView(QWidget* parent = nullptr);

    bool isSelected() const { return m_selected; }
    void setSelected(bool selected);
    // 0: no arrow; 1 to 8: up, up-right, right, down-right, down, down-left, left, up-left.
    int direct() const { return m_direct; }
    void setDirect(int direct);
    // Radians, clockwise from up: (direct - 1) * pi / 4.
    double angle() const { return m_angle; }

    QRectF calRect();
    QRectF selectedRect();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void measure();

    bool m_selected = false;
    int m_direct = 0;
    double m_angle = 0;
    QRectF m_calRect;
    QRectF m_selectedRect;
    double m_measuredWidth = -1;
};
