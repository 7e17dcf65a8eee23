#pragma once
// The scanner's overlay: the camera picture dimmed outside a square scan window, with the window
// outlined. Tells its owner the window each time it is laid out.

#include <QImage>
#include <QList>
#include <QRect>
#include <QWidget>

class ScanPaneView : public QWidget
{
    Q_OBJECT
public:
    explicit ScanPaneView(QWidget* parent = nullptr);

    QRect innerViewRect() const { return m_innerViewRect; }
    // The window inside a view of the given size.
    static QRect scanWindow(const QSize& bounds);
    // The frames of the four 16-point corner marks around a window (top left, top right, bottom
    // left, bottom right), and of the hint under it across a view of the given width.
    static QList<QRect> cornerMarks(const QRect& window);
    static QRect tipFrame(const QRect& window, int viewWidth);

    // The latest camera frame, drawn behind the overlay to fill the view.
    void setFrame(const QImage& frame);

signals:
    void loadView(const QRect& innerViewRect);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QRect m_innerViewRect;
    QImage m_frame;
};
