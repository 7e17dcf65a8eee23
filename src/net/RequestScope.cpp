#include "net/RequestScope.h"

#include <utility>

RequestScope::RequestScope()
    : m_context(std::make_unique<QObject>())
{
}

// The old context goes after the new one is in place, so a handler it ends never sees a null one.
void RequestScope::cancel()
{
    std::unique_ptr<QObject> ended = std::exchange(m_context, std::make_unique<QObject>());
}
