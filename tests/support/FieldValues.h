#pragma once

#include "base/FieldSpec.h"

namespace FieldValues
{
/** A value of the field's kind that no field holds by default. */
template <typename Field>
float unusualValue (const Field& field)
{
    switch (field.kind)
    {
        case FieldKind::flag:
        case FieldKind::flagAboveZero: return field.defaultValue > 0.5f ? 0.0f : 1.0f;
        case FieldKind::whole:         return field.defaultValue == field.maximum ? field.minimum : field.defaultValue + 1.0f;
        case FieldKind::real:
        case FieldKind::modulated:     return 0.123f;
    }
    return 0.0f;
}
} // namespace FieldValues
