#pragma once
// The translucent strip along the top of the home screen with the vehicle's status text, which
// runs across it as a marquee when it is wider than the strip.

#include <QPointer>
#include <QWidget>

class QLabel;
class QPropertyAnimation;

class StatusStrip : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kHeight = 40;
    static constexpr double kMarqueeSeconds = 14.0;

    // Hidden until it has a text to show.
    explicit StatusStrip(int width, QWidget* parent = nullptr);

    // A car's status: the strip shows only a text; one wider than the strip starts the marquee,
    // or, while one runs, is carried across by it.
    void showText(const QString& text);
    // A text that never starts a marquee; the strip's visibility stays.
    void placeText(const QString& text);
    // The label runs in from the right edge and out at the left, over seconds, without end.
    void titileAnimation(double seconds);
    // The label returns to its place in the strip.
    void stopMarquee();

    QString text() const;
    // No marquee runs, so one may start.
    bool isAnimation() const { return m_isAnimation; }
    // Where the text stands now, in the strip's coordinates.
    QRect textFrame() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int textWidth(const QString& text) const;

    QLabel* m_title;
    bool m_isAnimation = true;
    QRect m_sframe;
    QPointer<QPropertyAnimation> m_marquee;
};
