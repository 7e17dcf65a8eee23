#pragma once
// The home screen's quick-command panel: four quarters on the panel picture (lock, unlock, the
// trunk or relay, find); the lower-left quarter holds two buttons, one over the other.

#include "vehicle/QuickCommandRules.h"

#include <QLabel>
#include <QMap>

class ImageButton;

class CommandPanel : public QLabel
{
    Q_OBJECT
public:
    static constexpr int kWidth = 280;
    static constexpr int kHeight = 134;

    // The pictures of a car's commands, or of another vehicle's.
    explicit CommandPanel(bool car, QWidget* parent = nullptr);

    // The quarter of a command's button, in the panel's coordinates.
    static QRect quarter(QuickCommand command);

    // A car: a closed trunk offers the button that opens it, an open one the button that closes it.
    void showTrunkClosed(bool closed);
    // Another vehicle: the relay button's picture; the close button hides.
    void showPowerCut(bool cut);

    // Whether the command's button shows, and the name of its picture.
    bool isOffered(QuickCommand command) const;
    QString imageName(QuickCommand command) const;

signals:
    void commandTapped(QuickCommand command);

private:
    void setButtonImage(QuickCommand command, const QString& name);

    QMap<QuickCommand, ImageButton*> m_buttons;
    QMap<QuickCommand, QString> m_imageNames;
};
