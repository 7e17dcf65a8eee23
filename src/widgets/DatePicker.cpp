/*
 * Keeps one date and time and mirrors it in two or three number wheels. A turned wheel makes
 * wheelTurned read the rows and pass a new value through setDateTime, which limits it in date
 * mode, stores it and emits the change. showValue carries the value back to the wheels, so rows
 * and m_value agree after either side changes.
 */
#include "widgets/DatePicker.h"

#include "widgets/PickerWheel.h"

namespace {

QStringList numbers(int from, int to, int width)
{
    QStringList texts;
    for (int n = from; n <= to; ++n)
        texts.append(QStringLiteral("%1").arg(n, width, 10, QLatin1Char('0')));
    return texts;
}

} // namespace

DatePicker::DatePicker(Mode mode, QWidget* parent)
    : QWidget(parent)
    , m_mode(mode)
    , m_value(QDate(kFirstYear, 1, 1), QTime(0, 0))
{
    setAutoFillBackground(true);
    setPalette(QPalette(Qt::white));
    const int columns = mode == Mode::Time ? 2 : 3;
    for (int i = 0; i < columns; ++i) {
        auto* wheel = new PickerWheel(this);
        connect(wheel, &PickerWheel::selectedRowChanged, this, &DatePicker::wheelTurned);
        m_wheels.append(wheel);
    }
    if (mode == Mode::Time) {
        m_wheels[0]->setItems(numbers(0, 23, 2));
        m_wheels[1]->setItems(numbers(0, 59, 2));
    }
    showValue();
}

QDate DatePicker::latestYearEnd() const
{
    // Without a limit the year wheel runs from 2000 to 2050.
    return m_maximumDate.isValid() ? m_maximumDate : QDate(kFirstYear + 50, 12, 31);
}

void DatePicker::setDateTime(const QDateTime& value)
{
    QDateTime next = value;
    if (m_mode == Mode::Date && m_maximumDate.isValid() && next.date() > m_maximumDate)
        next.setDate(m_maximumDate);
    // An unchanged value ends here, with no signal and no wheel update.
    if (next == m_value)
        return;
    m_value = next;
    showValue();
    emit dateTimeChanged(m_value);
}

void DatePicker::setDate(const QDate& date)
{
    setDateTime(QDateTime(date, m_value.time()));
}

void DatePicker::setTime(const QTime& time)
{
    // Seconds are dropped because the wheels show whole minutes.
    setDateTime(QDateTime(m_value.date(), QTime(time.hour(), time.minute())));
}

void DatePicker::setMaximumDate(const QDate& date)
{
    m_maximumDate = date;
    setDateTime(m_value);
    // Needed even when the value stays the same: setDateTime then returns early, yet the year
    // wheel must gain or lose rows for the new limit.
    showValue();
}

void DatePicker::showValue()
{
    if (m_mode == Mode::Time) {
        m_wheels[0]->setSelectedRow(m_value.time().hour());
        m_wheels[1]->setSelectedRow(m_value.time().minute());
        return;
    }
    const QDate date = m_value.date();
    m_wheels[0]->setItems(numbers(kFirstYear, latestYearEnd().year(), 4));
    m_wheels[1]->setItems(numbers(1, 12, 2));
    // The number of day rows follows the month, so the items are set before the row is chosen.
    m_wheels[2]->setItems(numbers(1, date.daysInMonth(), 2));
    m_wheels[0]->setSelectedRow(date.year() - kFirstYear);
    m_wheels[1]->setSelectedRow(date.month() - 1);
    m_wheels[2]->setSelectedRow(date.day() - 1);
}

void DatePicker::wheelTurned()
{
    if (m_mode == Mode::Time) {
        setTime(QTime(m_wheels[0]->selectedRow(), m_wheels[1]->selectedRow()));
        return;
    }
    const int year = kFirstYear + m_wheels[0]->selectedRow();
    const int month = m_wheels[1]->selectedRow() + 1;
    // Going from 31 March to February 2023 gives min(31, 28) = 28; an unlimited 31 would make an
    // invalid date.
    const int day = qMin(m_wheels[2]->selectedRow() + 1, QDate(year, month, 1).daysInMonth());
    setDate(QDate(year, month, day));
    // The wheels show the value as limited (the month's last day, the latest allowed date).
    showValue();
}

void DatePicker::resizeEvent(QResizeEvent*)
{
    const int w = width() / int(m_wheels.size());
    for (int i = 0; i < m_wheels.size(); ++i) {
        // The last wheel takes the division's remainder: a width of 100 gives 33, 33 and 34.
        const int right = i == m_wheels.size() - 1 ? width() : (i + 1) * w;
        m_wheels[i]->setGeometry(i * w, 0, right - i * w, height());
    }
}
