#pragma once
// Handlers tied to their owner's lifetime: a service that outlives the screen asking it keeps the
// screen's handler, and runs it only while the screen lives.

#include <QObject>
#include <QPointer>

#include <functional>

class ContextBound
{
public:
    // The handler, run only while context lives; an empty handler stays empty.
    template <typename... Args>
    static std::function<void(Args...)> handler(QObject* context, std::function<void(Args...)> fn)
    {
        if (!fn)
            return {};
        return [guard = QPointer<QObject>(context), fn = std::move(fn)](Args... args) {
            if (guard)
                fn(args...);
        };
    }
};
