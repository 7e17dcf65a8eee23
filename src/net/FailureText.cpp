/*
 * Prefers the failure's own message, else fills in the code after L, which sees one constant text.
 */
#include "net/FailureText.h"

#include "platform/Localizer.h"

namespace FailureText {

QString shown(const ApiFailure& failure)
{
    const QString text = failure.message();
    if (!text.isEmpty())
        return text;
    return L(QStringLiteral("Operation failed (code %1)")).arg(failure.code);
}

} // namespace FailureText
