#include "net/BasePackage.h"

FieldTable BasePackage::fields()
{
    using F = Fields<BasePackage>;
    static constexpr FieldSpec table[] = {
        F::resultCode<&BasePackage::code>("code"),
        F::optional<&BasePackage::msg>("msg"),
    };
    return table;
}
