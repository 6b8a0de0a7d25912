// Where a paragraph's lines stand in a view, from the indents and spacing
// a text gives: what every sink lays out, in twips and in pixels.

#include "test_rows.h"

#include "text/paragraph_geometry.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>

using namespace velorith;
using velorith::test::NamedRow;
using velorith::test::RowName;

namespace {

// The arguments follow the order of the five twips in a GeometryRow, so a row reads straight
// across; whatever else a ParagraphFormat holds keeps its default.
ParagraphFormat Format(int left, int firstLine, int right, int before, int after)
{
    ParagraphFormat out;
    out.leftIndent = left;
    out.firstLineIndent = firstLine;
    out.rightIndent = right;
    out.spaceBefore = before;
    out.spaceAfter = after;
    return out;
}

// The first line's start is measured from the edge of the view, while its indent is relative to
// the left indent: 720 and 425 give 1145.
struct GeometryRow : NamedRow {
    ParagraphFormat format;
    std::array<int, 5> twips; // left, first line, right, before, after
    int firstLineStart;
};

const GeometryRow kGeometries[] = {
    {"as given", Format(720, 425, 360, 120, 240), {720, 425, 360, 120, 240}, 1145},
    {"hanging within the left indent", Format(720, -360, 0, 0, 0), {720, -360, 0, 0, 0}, 360},
    {"hanging back to the edge exactly", Format(720, -720, 0, 0, 0), {720, -720, 0, 0, 0}, 0},
    {"first line hanging past the edge starts at it", Format(360, -720, 0, 0, 0), {360, -360, 0, 0, 0}, 0},
    {"hanging with no left indent", Format(0, -360, 0, 0, 0), {0, 0, 0, 0, 0}, 0},
    {"negative left indent at the edge, first line where it stands", Format(-720, 1080, 0, 0, 0), {0, 360, 0, 0, 0},
        360},
    {"negative left indent, first line outside too", Format(-720, 360, 0, 0, 0), {0, 0, 0, 0, 0}, 0},
    {"negative right indent at the edge", Format(0, 0, -15, 0, 0), {0, 0, 0, 0, 0}, 0},
    {"negative spacing none", Format(0, 0, 0, -120, -1), {0, 0, 0, 0, 0}, 0},
    {"extremes do not overflow", Format(INT_MAX, INT_MAX, INT_MAX, 0, 0), {INT_MAX, 0, INT_MAX, 0, 0}, INT_MAX},
    {"negative extremes", Format(INT_MIN, INT_MIN, INT_MIN, INT_MIN, INT_MIN), {0, 0, 0, 0, 0}, 0},
};

class Geometry : public testing::TestWithParam<GeometryRow> {};

TEST_P(Geometry, IsWhatAViewCanShow)
{
    const GeometryRow &row = GetParam();
    const ParagraphGeometry geometry = GeometryOf(row.format);
    // Gathered in the row's order, so that one comparison covers all five and a failure prints
    // them together.
    const std::array<int, 5> twips{
        geometry.leftIndent, geometry.firstLineIndent, geometry.rightIndent, geometry.spaceBefore, geometry.spaceAfter};
    EXPECT_EQ(twips, row.twips);
    EXPECT_EQ(geometry.FirstLineStart(), row.firstLineStart);
}

INSTANTIATE_TEST_SUITE_P(Formats, Geometry, testing::ValuesIn(kGeometries), RowName());

// 1440 twips an inch, 96 pixels an inch.
TEST(Pixels, AtNinetySixAnInch)
{
    EXPECT_DOUBLE_EQ(TwipsToPixels(1440), 96.0);
    EXPECT_DOUBLE_EQ(TwipsToPixels(15), 1.0);
    EXPECT_DOUBLE_EQ(TwipsToPixels(-360), -24.0);
    EXPECT_DOUBLE_EQ(TwipsToPixels(425), 28.333333333333332); // a third of a pixel kept, not cut off
    // Spacing counts 240ths of a line: 276 / 240 is 1.15, so 115 percent.
    EXPECT_DOUBLE_EQ(SpacingPercent(240), 100.0);
    EXPECT_DOUBLE_EQ(SpacingPercent(276), 115.0);
    EXPECT_DOUBLE_EQ(SpacingPercent(480), 200.0);
}

} // namespace
