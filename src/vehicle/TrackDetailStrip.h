#pragma once
// The live-tracking screen's half-transparent strip over the map: the latest time and course on
// the upper row, latitude, longitude and speed on the lower one.

#include <QWidget>

class FittingLabel;

class TrackDetailStrip : public QWidget
{
    Q_OBJECT
public:
    explicit TrackDetailStrip(QWidget* parent = nullptr);

    FittingLabel* timeLabel() const { return m_timeLabel; }
    FittingLabel* positionLabel() const { return m_positionLabel; }
    FittingLabel* latLabel() const { return m_latLabel; }
    FittingLabel* lngLabel() const { return m_lngLabel; }
    FittingLabel* speedLabel() const { return m_speedLabel; }

    // Places the labels for a strip of the frame's size; viewWidth is the screen view's width.
    void layoutLabels(int viewWidth);
    // Gives every text of the strip one size: the largest at which each fits its label. Called
    // once the texts are set.
    void fitTexts();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    FittingLabel* makeLabel();

    FittingLabel* m_timeLabel;
    FittingLabel* m_positionLabel;
    FittingLabel* m_latLabel;
    FittingLabel* m_lngLabel;
    FittingLabel* m_speedLabel;
};
