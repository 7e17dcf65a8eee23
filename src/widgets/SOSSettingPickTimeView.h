#pragma once
// The shared picker for a time of day (mode 0) or a calendar date (mode 1): a dimmed overlay on the
// window with a panel sliding up that holds "Cancel", the title, "Compete" and the wheels. Confirming
// tells the delegate; the window owns the picker until it slides away.

#include "platform/ui/DelegatePointer.h"

#include <QDateTime>
#include <QWidget>

class DatePicker;
class QPushButton;
class SOSSettingPickTimeView;

class SOSSettingPickTimeProtocol
{
public:
    virtual ~SOSSettingPickTimeProtocol() = default;
    virtual void SOSSettingPickTimeComplete(SOSSettingPickTimeView* picker) = 0;
};

class SOSSettingPickTimeView : public QWidget
{
    Q_OBJECT
public:
    enum PickMode : qint64 { TimeOfDay = 0, CalendarDate = 1 };

    SOSSettingPickTimeView();

    SOSSettingPickTimeProtocol* delegate() const { return m_delegate.get(); }
    void setDelegate(SOSSettingPickTimeProtocol* delegate) { m_delegate = delegate; }
    qint64 newPicTime() const { return m_newPicTime; }
    void setNewPicTime(qint64 mode) { m_newPicTime = mode; }
    QString type() const { return m_type; }
    void setType(const QString& type) { m_type = type; }
    // The picked value: "HH:mm" in time mode, "yyyy-MM-dd" (the day on the wheel) in date mode.
    QString time() const { return m_time; }
    // The picked instant; date mode only.
    QDateTime timeDate() const { return m_timeDate; }

    // Puts the picker on the application window and slides the panel up on the next turn.
    void showPicker();
    void cancel();
    void complete();
    void dismiss();

    QWidget* panel() const { return m_panel; }
    DatePicker* datePicker() const { return m_datePicker; }
    QPushButton* cancelButton() const { return m_cancelButton; }
    QPushButton* titleButton() const { return m_titleButton; }
    QPushButton* confirmButton() const { return m_confirmButton; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void buildParts();
    QPushButton* makeButton(const QString& title, const QColor& colour);
    void buildDatePicker(const QDateTime& now);

    DelegatePointer<SOSSettingPickTimeProtocol> m_delegate;
    qint64 m_newPicTime = TimeOfDay;
    QString m_type;
    QString m_time;
    QDateTime m_timeDate;

    QWidget* m_panel = nullptr;
    DatePicker* m_datePicker = nullptr;
    QPushButton* m_cancelButton = nullptr;
    QPushButton* m_titleButton = nullptr;
    QPushButton* m_confirmButton = nullptr;
    bool m_dismissing = false;
};
