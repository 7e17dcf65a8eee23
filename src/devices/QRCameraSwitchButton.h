#pragma once
// The scanner's camera-switch button: a camera with two arrows, drawn in its colours.

#include <QAbstractButton>
#include <QColor>

class QRCameraSwitchButton : public QAbstractButton
{
    Q_OBJECT
public:
    explicit QRCameraSwitchButton(QWidget* parent = nullptr);

    QColor edgeColor = Qt::white;
    QColor fillColor = Qt::darkGray;
    QColor edgeHighlightedColor = Qt::white;
    QColor fillHighlightedColor = Qt::black;

protected:
    void paintEvent(QPaintEvent* event) override;
};
