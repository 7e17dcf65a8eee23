#pragma once
// Maps a method name on one of the two paths to its handler.

#include "ApiCall.h"
#include "ApiReply.h"

#include <QHash>

#include <functional>

class ApiRouter
{
public:
    enum class Path { Base, Registration };
    using Handler = std::function<ApiReply(const ApiCall&)>;

    void add(Path path, const QString& method, Handler handler);
    template <class Api> void add(Path path, const QString& method, Api* api, ApiReply (Api::*member)(const ApiCall&))
    {
        add(path, method, [api, member](const ApiCall& call) { return (api->*member)(call); });
    }
    // A method that is not served on the path is answered as invalid parameters.
    ApiReply dispatch(Path path, const ApiCall& call) const;

private:
    QHash<QString, Handler> m_base;
    QHash<QString, Handler> m_registration;
};
