#pragma once
// The fence editor's radius bar: a white rounded container with the radius slider (200 to 5000
// metres, fractional while dragged) between a minus and a plus button.

#include <QWidget>

class ImageButton;
class QSlider;

class FenceRadiusBar : public QWidget
{
    Q_OBJECT
public:
    explicit FenceRadiusBar(QWidget* parent = nullptr);

    // The radius in metres, always within the slider's bounds.
    float value() const;
    void setValue(float radius);

    QSlider* slider() const { return m_slider; }
    ImageButton* minusButton() const { return m_minus; }
    ImageButton* plusButton() const { return m_plus; }

    // Lays the pieces out for the bar's present size.
    void layoutPieces();

signals:
    // The user moved the slider; value() is already the new radius.
    void dragged();
    void minusClicked();
    void plusClicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QSlider* m_slider;
    ImageButton* m_minus;
    ImageButton* m_plus;
};
