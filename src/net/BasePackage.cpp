/*
 * Maps the bare reply envelope: its result code and an optional, length-limited message.
 */
#include "net/BasePackage.h"

FieldTable BasePackage::fields()
{
    using F = Fields<BasePackage>;
    static constexpr FieldSpec table[] = {
        F::resultCode<&BasePackage::code>("code"),
        F::optionalText<&BasePackage::msg>("msg", TextLimits::message),
    };
    return table;
}
