#pragma once
// Named notifications delivered synchronously on the posting thread. An observation ends
// when its context object is destroyed or removeObserver is called.

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <vector>

class NotificationCenter
{
public:
    using Handler = std::function<void(const QVariant& object)>;

    static NotificationCenter* sharedInstance();

    void post(const QString& name, const QVariant& object = QVariant());
    void observe(const QString& name, QObject* context, Handler handler);
    // Ends the context's observations of name, or of every name when name is empty.
    void removeObserver(QObject* context, const QString& name = QString());
    int observerCount(const QString& name) const;

private:
    struct Observation
    {
        QString name;
        QPointer<QObject> context;
        Handler handler;
        bool active = true;
    };
    void prune();

    std::vector<std::shared_ptr<Observation>> m_observations;
};
