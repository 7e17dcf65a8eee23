/*
 * Keeps a separate handler table for each path, so a method is found only on the path it was added
 * to.
 */
#include "ApiRouter.h"

#include "ResultCode.h"

// Adding a name again on the same path replaces its earlier handler.
void ApiRouter::add(Path path, const QString& method, Handler handler)
{
    (path == Path::Base ? m_base : m_registration).insert(method, std::move(handler));
}

ApiReply ApiRouter::dispatch(Path path, const ApiCall& call) const
{
    const auto& handlers = path == Path::Base ? m_base : m_registration;
    const auto handler = handlers.constFind(call.method);
    if (handler == handlers.constEnd())
        return ApiReply::failure(ResultCode::InvalidParameters);
    return (*handler)(call);
}
