#pragma once
// The pop-up box: a dimmed view as large as the window holding one content view; a tap on the
// dimmed area closes it. Once shown the window owns the box; hiding removes and deletes it, so
// callers keep a QPointer.

#include "platform/ui/DelegatePointer.h"

#include <QPointer>
#include <QWidget>

class MyPopBoxDelegate
{
public:
    virtual ~MyPopBoxDelegate() = default;
    virtual void dismissPopView() = 0;
};

class MyPopBox : public QWidget
{
    Q_OBJECT
public:
    enum StyleBit : qint64 {
        KeepsOpenOnTap = 2, // a tap on the dimmed area does not close the box
        KeepsContentFrame = 4 // the content keeps the caller's frame instead of being centred
    };

    MyPopBox();

    // A new box on every call; there is no shared box.
    static MyPopBox* defualPopBox();

    qint64 style() const { return m_style; }
    void setStyle(qint64 style);
    MyPopBoxDelegate* delegate() const { return m_delegate.get(); }
    void setDelegate(MyPopBoxDelegate* delegate) { m_delegate = delegate; }

    // Shows the box with content on the application window, on the next turn.
    void showView(QWidget* content);
    void showView(QWidget* content, QWidget* superView);
    // Tells the delegate, then removes the box with its content at once.
    void hidePopBox();

    QWidget* content() const { return m_content; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool tapClosesBox() const { return !(m_style & KeepsOpenOnTap); }

    qint64 m_style = 1;
    QPointer<QWidget> m_content;
    DelegatePointer<MyPopBoxDelegate> m_delegate;
    bool m_tapStartedOnDimmedArea = false;
};
