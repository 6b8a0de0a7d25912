#pragma once
// Typed text arrives as Unicode; the calculation counts Windows-1251 bytes.

#include <QString>

#include <string>

namespace velorith::qt {

// Composes the text (NFC), so е with a combining diaeresis counts as ё and
// и with a combining breve as й, then encodes it by the name rule of
// calc/name_text.h: a composed character Windows-1251 lacks but that stands
// for a Russian letter with marks (ѐ, ӓ) counts as that letter; anything else
// without a Windows-1251 form, lone surrogates included, becomes '?', which
// no letter cell holds.
std::string FieldToCp1251(const QString &field);

} // namespace velorith::qt
