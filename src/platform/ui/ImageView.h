#pragma once
// A picture filling its frame, as a phone's image view shows it. The picture is drawn to the
// frame when painted instead of being kept a second time at the frame's size, which for a
// screen-sized background would cost as much again as the picture itself.

#include <QPixmap>
#include <QWidget>

class ImageView : public QWidget
{
    Q_OBJECT
public:
    enum class ContentMode {
        ScaleToFill, // stretched to the frame
        ScaleAspectFill, // the frame's aspect cut from the middle of the picture
    };

    explicit ImageView(ContentMode mode, QWidget* parent = nullptr);

    void setPixmap(const QPixmap& pixmap);
    const QPixmap& pixmap() const { return m_pixmap; }
    // Drops the picture; the view draws nothing until it gets another.
    void clear();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRectF sourceRect() const;

    ContentMode m_mode;
    QPixmap m_pixmap;
};
