#include "field_text.h"

#include "text/cp1251.h"

namespace velorith {

std::string FieldToCp1251(const QString &field)
{
    const QString composed = field.normalized(QString::NormalizationForm_C);
    std::string out;
    out.reserve(static_cast<std::size_t>(composed.size()));
    const QChar *p = composed.constData();
    const qsizetype n = composed.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t unit = p[i].unicode();
        if (QChar::isHighSurrogate(unit) && i + 1 < n && QChar::isLowSurrogate(p[i + 1].unicode())) {
            // Nothing outside the Basic Multilingual Plane has a 1251 form.
            out.push_back(static_cast<char>(kUnmappable));
            ++i;
        } else {
            // A lone surrogate is no character at all and encodes as '?' too.
            out.push_back(static_cast<char>(EncodeCp1251(unit)));
        }
    }
    return out;
}

} // namespace velorith
