/*
 * The view reports its two actions through a delegate interface instead of signals, so the
 * implementer decides what adding a device or logging out does. The delegate may stay null.
 */
#pragma once
// The panel that covers the window while the account has no device: add one, or log out.

#include <QWidget>

class QAbstractButton;

class NoDeviceViewDelegate
{
public:
    virtual ~NoDeviceViewDelegate() = default;
    virtual void addDevice() = 0;
    virtual void loginOut() = 0;
};

class NoDeviceView : public QWidget
{
    Q_OBJECT
public:
    explicit NoDeviceView(QWidget* parent = nullptr);

    NoDeviceViewDelegate* delegate() const { return m_delegate; }
    void setDelegate(NoDeviceViewDelegate* delegate) { m_delegate = delegate; }

    QAbstractButton* addButton() const { return m_addButton; }
    QAbstractButton* logoutButton() const { return m_logoutButton; }

    void AddDevice();
    void LoginOut();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void placeContent();

    // Not owned: the view never deletes it, so it must outlive the view or be reset to null first.
    NoDeviceViewDelegate* m_delegate = nullptr;
    QWidget* m_picture;
    QWidget* m_tip;
    QAbstractButton* m_addButton;
    QAbstractButton* m_logoutButton;
};
