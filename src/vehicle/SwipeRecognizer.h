#pragma once
// Reports a rightward swipe on a widget: a press and a release at least 50 points further right,
// moved more sideways than up or down. It lives as the widget's child and dies with it.

#include <QObject>
#include <QPoint>

class QWidget;

class SwipeRecognizer : public QObject
{
    Q_OBJECT
public:
    explicit SwipeRecognizer(QWidget* target);

signals:
    void swipedRight();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Compared by address only: the target may be half destroyed when its last events arrive.
    QObject* m_target;
    QPoint m_start;
};
