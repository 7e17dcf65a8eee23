#pragma once
// The phone's vibration. A desktop has none: a vibration is logged and announced, nothing more.

#include <QObject>

class Vibration : public QObject
{
    Q_OBJECT
public:
    static Vibration* sharedInstance();

    void vibrate();

signals:
    void vibrated();

private:
    Vibration() = default;
};
