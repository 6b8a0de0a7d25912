// Keeping a window on its monitor's free area, the rule both desktops place
// their windows by: moved as little as it takes, the title bar first when
// the window is larger than the area, on monitors anywhere in the virtual
// screen (left of or above the primary one have negative coordinates).

#include "rect_printer.h"
#include "test_rows.h"

#include "model/window_placement.h"

#include <gtest/gtest.h>

using namespace velorith;
using velorith::test::NamedRow;
using velorith::test::RowName;

namespace {

struct PlacementRow : NamedRow {
    Rect window;
    Rect area;
    Rect kept;
};

constexpr Rect kScreen{0, 0, 1280, 1024};
constexpr Rect kLeftMonitor{-1920, 0, 1920, 1040}; // left of the primary one
constexpr Rect kUpperMonitor{0, -1080, 1920, 1040}; // above it, its task bar at the bottom

const PlacementRow kPlacements[] = {
    {"fits: stays", {220, 119, 611, 526}, kScreen, {220, 119, 611, 526}},
    {"fits exactly in the far corner", {669, 498, 611, 526}, kScreen, {669, 498, 611, 526}},
    {"one pixel off the right", {670, 498, 611, 526}, kScreen, {669, 498, 611, 526}},
    {"off the right", {900, 119, 611, 526}, kScreen, {669, 119, 611, 526}},
    {"off the bottom", {220, 700, 611, 526}, kScreen, {220, 498, 611, 526}},
    {"off the left and top", {-50, -20, 611, 526}, kScreen, {0, 0, 611, 526}},
    {"wholly off the area", {5000, 4000, 611, 526}, kScreen, {669, 498, 611, 526}},
    {"too tall: its top on the area", {440, 238, 1220, 1031}, kScreen, {60, 0, 1220, 1031}},
    {"too big: its top-left on the area", {220, 119, 1400, 1100}, kScreen, {0, 0, 1400, 1100}},
    {"too wide, off to the left", {-300, 100, 1400, 500}, kScreen, {0, 100, 1400, 500}},
    {"too wide, off to the right", {500, 100, 1400, 500}, kScreen, {0, 100, 1400, 500}},
    {"area below a panel", {220, 10, 611, 526}, {0, 32, 1280, 992}, {220, 32, 611, 526}},
    {"second monitor to the right", {1500, 119, 611, 526}, {1280, 0, 800, 600}, {1469, 74, 611, 526}},
    {"monitor to the left: fits", {-1500, 100, 611, 526}, kLeftMonitor, {-1500, 100, 611, 526}},
    {"monitor to the left: off its right", {-200, 100, 611, 526}, kLeftMonitor, {-611, 100, 611, 526}},
    {"monitor to the left: off its left", {-2000, 50, 611, 526}, kLeftMonitor, {-1920, 50, 611, 526}},
    {"monitor above: off its bottom", {100, -100, 611, 526}, kUpperMonitor, {100, -566, 611, 526}},
    {"monitor above: off its top", {100, -1200, 611, 526}, kUpperMonitor, {100, -1080, 611, 526}},
    {"monitor above and left, too big", {-1000, -500, 1400, 1100}, {-1280, -1024, 1280, 984},
     {-1280, -1024, 1400, 1100}},
};

class KeptOnArea : public testing::TestWithParam<PlacementRow> {};

TEST_P(KeptOnArea, MovesAsLittleAsItTakes)
{
    const PlacementRow &row = GetParam();
    EXPECT_EQ(velorith::KeptOnArea(row.window, row.area), row.kept);
}

INSTANTIATE_TEST_SUITE_P(Windows, KeptOnArea, testing::ValuesIn(kPlacements), RowName());

} // namespace
