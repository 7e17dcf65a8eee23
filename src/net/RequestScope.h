#pragma once
// The calls of one round that a newer round, or the end of a visit, makes moot: calls made with
// context() (server calls, and any other call that takes a context) belong to the scope, and
// cancel() aborts those still in flight (no handler of theirs runs) while later calls belong to a
// fresh context. The holder's end cancels them too.

#include <QObject>

#include <memory>

class RequestScope
{
public:
    RequestScope();

    QObject* context() const { return m_context.get(); }
    void cancel();

private:
    std::unique_ptr<QObject> m_context;
};
