#pragma once
// Fonts as the forms store them: a family and a size in pixels, since the
// stored layouts are measured in pixels and a .ui file gives sizes in points.
// The program's own fonts and colours come from its look
// (src/model/program_look.json).

#include "program_look.h"

#include <QColor>
#include <QFont>
#include <QString>

namespace velorith::qt {

inline QFont PixelFont(const QString &family, int pixels, bool bold = false, bool underline = false)
{
    QFont font(family);
    font.setPixelSize(pixels);
    font.setBold(bold);
    font.setUnderline(underline);
    return font;
}

inline QFont PixelFont(const velorith::look::Font &font)
{
    return PixelFont(QString::fromUtf8(font.family), font.pixels, font.bold, font.underline);
}

inline QColor LookColor(const velorith::look::Color &color)
{
    return QColor(color.red, color.green, color.blue);
}

} // namespace velorith::qt
