#pragma once
// Fonts as the forms store them: a family and a size in pixels, since the
// stored layouts are measured in pixels and a .ui file gives sizes in points.

#include <QFont>
#include <QString>

inline QFont PixelFont(const QString &family, int pixels, bool bold = false, bool underline = false)
{
    QFont font(family);
    font.setPixelSize(pixels);
    font.setBold(bold);
    font.setUnderline(underline);
    return font;
}

inline QFont Tahoma(int pixels, bool bold = false, bool underline = false)
{
    return PixelFont(QStringLiteral("Tahoma"), pixels, bold, underline);
}
