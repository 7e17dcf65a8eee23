#pragma once
// A screen that writes every life-cycle call into a shared log, for checking the order of calls.

#include "platform/ui/ViewController.h"

#include <QCoreApplication>
#include <QEvent>
#include <QStringList>

class RecordingScreen : public ViewController
{
public:
    RecordingScreen(const QString& name, QStringList* log, QObject* parent = nullptr)
        : ViewController(parent)
        , m_name(name)
        , m_log(log)
    {
    }

    QString name() const { return m_name; }

protected:
    void viewDidLoad() override { record(QStringLiteral("didLoad")); }
    void viewWillAppear(bool) override { record(QStringLiteral("willAppear")); }
    void viewDidAppear(bool) override { record(QStringLiteral("didAppear")); }
    void viewWillDisappear(bool) override { record(QStringLiteral("willDisappear")); }
    void viewDidDisappear(bool) override { record(QStringLiteral("didDisappear")); }

private:
    void record(const QString& call) { m_log->append(m_name + QLatin1Char(':') + call); }

    QString m_name;
    QStringList* m_log;
};

// Runs deleteLater() requests so ownership can be checked.
inline void flushDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
