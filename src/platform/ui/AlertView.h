#pragma once
// The phone's alert: a title, a message and buttons in a box over a dimmed window. show() returns
// at once; the answer arrives through buttonClicked(). The cancel button has index 0 when there is
// one, the other buttons follow in order. An alert deletes itself once answered.

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

class AlertView : public QObject
{
    Q_OBJECT
public:
    AlertView(const QString& title, const QString& message, const QString& cancelButtonTitle,
              const QStringList& otherButtonTitles, QObject* parent = nullptr);
    ~AlertView() override;

    // Puts the alert on the key window's overlay layer.
    void show();
    bool isVisible() const;

    QString title() const { return m_title; }
    QString message() const { return m_message; }
    int numberOfButtons() const { return int(m_buttonTitles.size()); }
    QString buttonTitleAtIndex(int index) const;
    // -1 without a cancel button.
    int cancelButtonIndex() const { return m_hasCancel ? 0 : -1; }
    int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }

    // Answers the alert as a tap on that button would: closes it, then emits buttonClicked.
    void clickButtonAtIndex(int index);

    // Alerts on screen, oldest first; current() is the one on top (null when none).
    static QList<AlertView*> visibleAlerts();
    static AlertView* current();

    // The box, for tests that tap its buttons; null until shown.
    QWidget* box() const { return m_box; }

signals:
    void buttonClicked(int index);

private:
    void buildPanel();

    QString m_title;
    QString m_message;
    QStringList m_buttonTitles;
    bool m_hasCancel = false;
    int m_tag = 0;
    bool m_answered = false;
    QPointer<QWidget> m_backdrop;
    QPointer<QWidget> m_box;
};
