#pragma once
// Where a paragraph's lines stand in a view, from its ParagraphFormat: the
// one place that says how twips become a view's pixels and which indents a
// view cannot honour. Every sink lays a paragraph out from this, in twips
// (as Rich Edit takes them) or in pixels (as Qt and the page take them).

#include "text_sink.h"

#include <algorithm>
#include <limits>

namespace velorith {

// The views lay text out at 96 dots an inch; an inch is 1440 twips.
inline constexpr int kTwipsPerPixel = 15;

constexpr double TwipsToPixels(int twips)
{
    return static_cast<double>(twips) / kTwipsPerPixel;
}

// A line spacing of LineSpacing::Multiple, which RTF counts in 240ths of
// the single height, in per cent of it: 100 single, 115, 200 double.
constexpr double SpacingPercent(int lineSpacing)
{
    return lineSpacing * 100.0 / 240;
}

// Indents and spacing in twips, each one a view can show. A view has no
// page margin to put text in, so no line starts left of its left edge or
// ends right of its right edge: a negative left or right indent stands at
// the edge, and a first line that would hang past the left edge starts at
// it. Spacing is never negative.
struct ParagraphGeometry {
    int leftIndent = 0;      // from the view's left edge to the paragraph's lines
    int firstLineIndent = 0; // from leftIndent to the first line; negative hangs
    int rightIndent = 0;     // from the view's right edge
    int spaceBefore = 0;
    int spaceAfter = 0;

    // Where the first line starts, from the view's left edge.
    constexpr int FirstLineStart() const { return leftIndent + firstLineIndent; }
    friend bool operator==(const ParagraphGeometry &, const ParagraphGeometry &) = default;
};

constexpr ParagraphGeometry GeometryOf(const ParagraphFormat &format)
{
    ParagraphGeometry geometry;
    geometry.leftIndent = std::max(format.leftIndent, 0);
    // Summed wider than int: a reader's indents are bounded, but this does
    // not count on it.
    const long long firstLineStart = std::clamp(static_cast<long long>(format.leftIndent) + format.firstLineIndent,
                                                0LL, static_cast<long long>(std::numeric_limits<int>::max()));
    geometry.firstLineIndent = static_cast<int>(firstLineStart - geometry.leftIndent);
    geometry.rightIndent = std::max(format.rightIndent, 0);
    geometry.spaceBefore = std::max(format.spaceBefore, 0);
    geometry.spaceAfter = std::max(format.spaceAfter, 0);
    return geometry;
}

} // namespace velorith
