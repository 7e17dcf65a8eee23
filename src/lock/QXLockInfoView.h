#pragma once
// A small static picture of the 3 x 3 grid above the lock screen's message.

#include <QWidget>

class QXLockInfoView : public QWidget
{
    Q_OBJECT
public:
    explicit QXLockInfoView(QWidget* parent = nullptr);

    // The square of circle index in a picture of the given width.
    static QRectF circleRect(double width, int index);

protected:
    void paintEvent(QPaintEvent* event) override;
};
