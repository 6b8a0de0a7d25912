// Centred captions of the About dialog that need more room than they are
// stored with: they grow evenly about their centre within their bounds,
// with the odd pixel on the side each desktop puts it; a link may shrink to
// its text, a label keeps its stored width; and the shortfall the Win32
// dialog grows by gives each caption exactly the room it lacked.
// The rows use the dialog's real layout: the maker's link and the product
// label beside the picture (bounds 129 to 315), the notes below it (0 to 315).

#include "rect_printer.h"
#include "test_rows.h"

#include "model/centred_caption.h"

#include <gtest/gtest.h>

using namespace velorith;
using velorith::test::NamedRow;
using velorith::test::RowName;

namespace {

constexpr Rect kMakerLink{160, 16, 121, 13};
constexpr Rect kProductLabel{136, 48, 177, 13};
constexpr Rect kUseNoteLabel{11, 112, 302, 25};
constexpr int kBesidePicture = 129;
constexpr int kDialogWidth = 315;

enum class Kind { Caption, Label };

struct CentredRow : NamedRow {
    Kind kind;
    Rect stored;
    int needed;
    int left;
    int right;
    int growth;
    Rect oddPixelLeft;  // the result with the odd pixel on the left (the Qt window)
    Rect oddPixelRight; // and on the right (the Win32 program)
};

const CentredRow kCentred[] = {
    {"link shrinks to its text about its centre", Kind::Caption, kMakerLink, 100, kBesidePicture, kDialogWidth, 0,
     {170, 16, 100, 13}, {171, 16, 100, 13}},
    {"link as wide as stored stays", Kind::Caption, kMakerLink, 121, kBesidePicture, kDialogWidth, 0, kMakerLink,
     kMakerLink},
    {"link grows by an odd width", Kind::Caption, kMakerLink, 130, kBesidePicture, kDialogWidth, 0,
     {155, 16, 130, 13}, {156, 16, 130, 13}},
    {"link clipped at the nearer bound, the picture", Kind::Caption, kMakerLink, 300, kBesidePicture, kDialogWidth, 0,
     {129, 16, 183, 13}, {129, 16, 183, 13}},
    {"caption clipped at the right bound", Kind::Caption, {200, 0, 100, 10}, 200, 0, 320, 0, {180, 0, 140, 10},
     {180, 0, 140, 10}},
    {"dialog grown by 10: centre moves by 5", Kind::Caption, kMakerLink, 121, kBesidePicture, kDialogWidth + 10, 10,
     {165, 16, 121, 13}, {165, 16, 121, 13}},
    {"dialog grown by 11: the half pixel", Kind::Caption, kMakerLink, 121, kBesidePicture, kDialogWidth + 11, 11,
     {165, 16, 121, 13}, {166, 16, 121, 13}},
    {"label already wide enough stays", Kind::Label, kProductLabel, 150, kBesidePicture, kDialogWidth, 0,
     kProductLabel, kProductLabel},
    {"label with no text keeps its width", Kind::Label, kProductLabel, 0, kBesidePicture, kDialogWidth, 0,
     kProductLabel, kProductLabel},
    {"label grows by an odd width", Kind::Label, kProductLabel, 180, kBesidePicture, kDialogWidth, 0,
     {134, 48, 180, 13}, {135, 48, 180, 13}},
    {"label growth clipped at the dialog's edge", Kind::Label, kProductLabel, 250, kBesidePicture, kDialogWidth, 0,
     {134, 48, 181, 13}, {134, 48, 181, 13}},
    {"label in a dialog grown by 20", Kind::Label, kUseNoteLabel, 320, 0, kDialogWidth + 20, 20, {12, 112, 320, 25},
     {12, 112, 320, 25}},
    {"label that fits, in a grown dialog: moved only", Kind::Label, kUseNoteLabel, 200, 0, kDialogWidth + 7, 7,
     {14, 112, 302, 25}, {15, 112, 302, 25}},
};

Rect Place(const CentredRow &row, OddPixel oddPixel)
{
    return row.kind == Kind::Label
               ? CentredLabel(row.stored, row.needed, row.left, row.right, row.growth, oddPixel)
               : CentredCaption(row.stored, row.needed, row.left, row.right, row.growth, oddPixel);
}

class Centred : public testing::TestWithParam<CentredRow> {};

TEST_P(Centred, AboutItsCentreWithinItsBounds)
{
    const CentredRow &row = GetParam();
    EXPECT_EQ(Place(row, OddPixel::Left), row.oddPixelLeft);
    EXPECT_EQ(Place(row, OddPixel::Right), row.oddPixelRight);
}

INSTANTIATE_TEST_SUITE_P(Captions, Centred, testing::ValuesIn(kCentred), RowName());

struct ShortfallRow : NamedRow {
    Rect stored;
    int needed;
    int left;
    int right;
    int shortfall;
};

const ShortfallRow kShortfalls[] = {
    {"fits: none", kMakerLink, 121, kBesidePicture, kDialogWidth, 0},
    {"fits its room exactly: none", kMakerLink, 183, kBesidePicture, kDialogWidth, 0},
    {"one pixel over, the picture nearer", kMakerLink, 184, kBesidePicture, kDialogWidth, 1},
    {"the dialog's edge nearer", kProductLabel, 200, kBesidePicture, kDialogWidth, 19},
    {"a note far wider than the dialog", kUseNoteLabel, 400, 0, kDialogWidth, 94},
    {"no text", kUseNoteLabel, 0, 0, kDialogWidth, 0},
};

class Shortfall : public testing::TestWithParam<ShortfallRow> {};

// Grown by its shortfall, with its centre moved by half of it, the dialog
// gives the caption all the room it needs: not less, which would cut it,
// and the caption ends up as wide as its text.
TEST_P(Shortfall, IsWhatTheDialogGrowsBy)
{
    const ShortfallRow &row = GetParam();
    const int shortfall = CentredShortfall(row.stored, row.needed, row.left, row.right);
    EXPECT_EQ(shortfall, row.shortfall);
    const Rect grown =
        CentredCaption(row.stored, row.needed, row.left, row.right + shortfall, shortfall, OddPixel::Right);
    EXPECT_EQ(grown.width, row.needed);
    EXPECT_GE(grown.left, row.left);
    EXPECT_LE(grown.left + grown.width, row.right + shortfall);
}

INSTANTIATE_TEST_SUITE_P(Captions, Shortfall, testing::ValuesIn(kShortfalls), RowName());

} // namespace
