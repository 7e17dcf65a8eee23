#pragma once
// "Online" or "Offline" under the home screen's status strip: white, bold, 20 points, smaller when
// the text would not fit.

#include <QLabel>

class OnlineStateLabel : public QLabel
{
    Q_OBJECT
public:
    explicit OnlineStateLabel(QWidget* parent = nullptr);

    void setOnline(bool online);
};
