#pragma once
// Why a server call failed, as one value: the transport (no reply, code -1), a reply that does not
// fit (code 1), or a result code of the server's. text is what the user is shown; it is absent for
// a server code outside the result-code table.

#include <QMetaType>
#include <QString>

#include <optional>

struct ApiFailure
{
    enum class Kind { Transport, BadReply, ServerCode };

    static constexpr int TransportCode = -1;
    static constexpr int BadReplyCode = 1;

    Kind kind = Kind::Transport;
    int code = TransportCode;
    std::optional<QString> text;

    // The text to show; empty when there is none.
    QString message() const { return text.value_or(QString()); }

    static ApiFailure transport(const QString& text) { return { Kind::Transport, TransportCode, text }; }
    static ApiFailure badReply(const QString& text) { return { Kind::BadReply, BadReplyCode, text }; }
    static ApiFailure serverCode(int code, const std::optional<QString>& text)
    {
        return { Kind::ServerCode, code, text };
    }
};

Q_DECLARE_METATYPE(ApiFailure)
