/*
 * Holds a fraction, a shape flag and two colours that its owner pushes in; it sends no signals
 * back.
 */
#pragma once
// The round progress indicator of the indicator view's determinate modes: a pie, or a ring when annular.

#include <QColor>
#include <QWidget>

class HVRoundProgressView : public QWidget
{
    Q_OBJECT
public:
    explicit HVRoundProgressView(QWidget* parent = nullptr);

    float progress() const { return m_progress; }
    void setProgress(float progress);
    bool annular() const { return m_annular; }
    void setAnnular(bool annular);
    QColor progressTintColor() const { return m_progressTintColor; }
    void setProgressTintColor(const QColor& color);
    QColor backgroundTintColor() const { return m_backgroundTintColor; }
    void setBackgroundTintColor(const QColor& color);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void paintRing(QPainter& painter);
    void paintPie(QPainter& painter);

    // Runs from 0 to 1 and is stored as given, without limiting.
    float m_progress = 0.0f;
    bool m_annular = false;
    // Colours the ring's moving arc, but only the outline of a pie.
    QColor m_progressTintColor{255, 255, 255};
    // White at a tenth of full opacity, behind the arc or sector.
    QColor m_backgroundTintColor = QColor::fromRgbF(1, 1, 1, 0.1f);
};
