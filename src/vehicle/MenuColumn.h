#pragma once
// A column of three of the home screen's menu buttons, along the left or the right edge.

#include <QMap>
#include <QWidget>

class ImageButton;

// What the menu buttons open; the sixth opens live tracking for a car, else the command list.
enum class HomeMenuItem { DrivingRecord, Fence, Alerts, Messages, TrackList, TrackLineOrCommands };

class MenuColumn : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kSpacing = 3;

    // The left column holds the first three items, the right one the other three; buttons are
    // buttonSize each, kSpacing apart.
    MenuColumn(const QList<HomeMenuItem>& items, const QSize& buttonSize, QWidget* parent = nullptr);

    // The sixth button's picture follows the vehicle's kind.
    void setCar(bool car);

    // Where an item's button stands in the column (empty when the column lacks it), and its picture.
    QRect itemRect(HomeMenuItem item) const;
    QString imageName(HomeMenuItem item) const;

signals:
    void itemTapped(HomeMenuItem item);

private:
    void setImage(HomeMenuItem item, const QString& name);

    QMap<HomeMenuItem, ImageButton*> m_buttons;
    QMap<HomeMenuItem, QString> m_imageNames;
};
