#pragma once
// What a screen shows in its stack's navigation bar: a title view and left and right bar items.
// The item owns the widgets it is given; replacing one deletes the old one.

#include <QObject>
#include <QPointer>
#include <QWidget>

class NavigationItem : public QObject
{
    Q_OBJECT
public:
    explicit NavigationItem(QObject* parent = nullptr);
    ~NavigationItem() override;

    // Shown centred instead of the title label; null falls back to the screen's title.
    QWidget* titleView() const { return m_titleView; }
    void setTitleView(QWidget* view);
    QWidget* leftItem() const { return m_leftItem; }
    void setLeftItem(QWidget* item);
    QWidget* rightItem() const { return m_rightItem; }
    void setRightItem(QWidget* item);
    // Without a left item a pushed screen gets a back button unless this is set.
    bool hidesBackButton() const { return m_hidesBackButton; }
    void setHidesBackButton(bool hides);

signals:
    void changed();

private:
    void replace(QPointer<QWidget>& slot, QWidget* widget);

    QPointer<QWidget> m_titleView;
    QPointer<QWidget> m_leftItem;
    QPointer<QWidget> m_rightItem;
    bool m_hidesBackButton = false;
};
