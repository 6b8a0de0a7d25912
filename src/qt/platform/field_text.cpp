/*
 * Normalises a typed field, then encodes its UTF-16 units through NameUtf16ToCp1251.
 */
#include "field_text.h"

#include "calc/name_text.h"

namespace velorith::qt {

std::string FieldToCp1251(const QString &field)
{
    // Held in a local because the view below points into its buffer.
    const QString composed = field.normalized(QString::NormalizationForm_C);
    return NameUtf16ToCp1251(
        std::u16string_view(reinterpret_cast<const char16_t *>(composed.utf16()),
                            static_cast<std::size_t>(composed.size())));
}

} // namespace velorith::qt
