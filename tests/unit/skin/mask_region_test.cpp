// The shape a mask gives a skin button: one rectangle per run of non-white pixels in a row.
#include <algorithm>
#include <cstring>
#include <vector>

#include "skin/skin_button.h"
#include "skin_test_support.h"

namespace {

class MaskProbe : public CxSkinButton {
public:
    using CxSkinButton::RegionFromMask;
};

struct MaskCase {
    const char* name;
    std::vector<const char*> rows;
};

const MaskCase kMasks[] = {
    {"run reaching the last column", {"..###", "#....", "#####"}},
    {"white last pixel", {".###.", "##.#.", "#...."}},
    {"single pixel in the last column", {".....", "....#", "....."}},
    {"runs do not continue into the next row", {"####", "##..", "#..#", "...#"}},
    {"grey and nearly white pixels belong to the shape", {"g.n", "ngg", "..g"}},
    {"single column", {"#", ".", "#"}},
};

}  // namespace

TEST(MaskRegion, EachNonWhitePixelAndNothingElseIsInside) {
    for (const MaskCase& c : kMasks) {
        SCOPED_TRACE(c.name);
        MaskProbe probe;
        CBitmap mask;
        ASSERT_TRUE(mask.Attach(skin_test::MaskBitmap(c.rows)));
        HRGN region = probe.RegionFromMask(&mask);
        ASSERT_NE(region, nullptr);
        const int width = static_cast<int>(std::strlen(c.rows.front()));
        const int height = static_cast<int>(c.rows.size());
        RECT box{width, height, 0, 0};
        for (int y = -1; y <= height; ++y) {
            for (int x = -1; x <= width; ++x) {
                bool inside = x >= 0 && y >= 0 && x < width && y < height && c.rows[y][x] != '.';
                EXPECT_EQ(PtInRegion(region, x, y) != FALSE, inside) << "at " << x << "," << y;
                if (inside) {
                    box = RECT{std::min<LONG>(box.left, x), std::min<LONG>(box.top, y),
                               std::max<LONG>(box.right, x + 1), std::max<LONG>(box.bottom, y + 1)};
                }
            }
        }
        RECT extents{};
        GetRgnBox(region, &extents);
        EXPECT_TRUE(EqualRect(&extents, &box));
        DeleteObject(region);
    }
}

TEST(MaskRegion, AnAllWhiteMaskGivesAnEmptyRegion) {
    MaskProbe probe;
    CBitmap mask;
    ASSERT_TRUE(mask.Attach(skin_test::MaskBitmap({"....", "....", "...."})));
    HRGN region = probe.RegionFromMask(&mask);
    ASSERT_NE(region, nullptr);
    RECT box{};
    EXPECT_EQ(GetRgnBox(region, &box), NULLREGION);
    DeleteObject(region);
}

TEST(MaskRegion, NoBitmapGivesNoRegion) {
    MaskProbe probe;
    CBitmap empty;
    EXPECT_EQ(probe.RegionFromMask(nullptr), nullptr);
    EXPECT_EQ(probe.RegionFromMask(&empty), nullptr);
}
