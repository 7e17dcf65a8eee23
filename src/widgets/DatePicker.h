#pragma once
// The date and time picker's wheels: hours and minutes for a time of day, or year, month and day
// for a date, side by side. Turning a wheel changes the value; a date past the latest allowed one
// turns back to it, and a day that the month lacks becomes the month's last.

#include <QDateTime>
#include <QWidget>

class PickerWheel;

class DatePicker : public QWidget
{
    Q_OBJECT
public:
    enum class Mode { Time, Date };
    static constexpr int kFirstYear = 2000;

    explicit DatePicker(Mode mode, QWidget* parent = nullptr);

    Mode mode() const { return m_mode; }
    QDateTime dateTime() const { return m_value; }
    void setDateTime(const QDateTime& value);
    QDate date() const { return m_value.date(); }
    void setDate(const QDate& date);
    QTime time() const { return m_value.time(); }
    void setTime(const QTime& time);
    // Date mode: no later day can be picked.
    QDate maximumDate() const { return m_maximumDate; }
    void setMaximumDate(const QDate& date);

    // Hours and minutes, or years, months and days, from left to right.
    QList<PickerWheel*> wheels() const { return m_wheels; }

signals:
    void dateTimeChanged(const QDateTime& value);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void wheelTurned();
    void showValue();
    QDate latestYearEnd() const;

    Mode m_mode;
    QDateTime m_value;
    QDate m_maximumDate;
    QList<PickerWheel*> m_wheels;
};
