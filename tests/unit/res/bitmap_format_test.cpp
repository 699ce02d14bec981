#include <gtest/gtest.h>

#include "tests/unit/res/bitmap_cases.h"
#include "tests/unit/res/resource_bytes.h"

namespace res_test {
namespace {

class BitmapFormat : public testing::TestWithParam<BitmapCase> {};

TEST_P(BitmapFormat, HeaderDescribesBottomUpUncompressedRows) {
    const BitmapCase& c = GetParam();
    const ResourceEntry* entry = FindEntry(RT_BITMAP, nullptr, c.id);
    ASSERT_NE(entry, nullptr);
    const DibView dib(*entry);
    const DibHeader& h = dib.Header();

    EXPECT_EQ(h.headerSize, 40u);
    EXPECT_EQ(h.width, c.width);
    EXPECT_EQ(h.height, c.height);
    EXPECT_EQ(h.planes, 1);
    EXPECT_EQ(h.bitCount, c.bitCount);
    EXPECT_EQ(h.compression, 0u);
    const std::size_t rowSize = (static_cast<std::size_t>(c.width) * c.bitCount + 31) / 32 * 4;
    EXPECT_EQ(h.imageSize, rowSize * c.height);
    EXPECT_EQ(entry->size, 40 + rowSize * c.height) << "no file header, nothing after the rows";
    EXPECT_EQ(h.xPelsPerMeter, 0u);
    EXPECT_EQ(h.yPelsPerMeter, 0u);
    EXPECT_EQ(h.colorsUsed, 0u);
    EXPECT_EQ(h.colorsImportant, 0u);
}

INSTANTIATE_TEST_SUITE_P(EveryBitmap, BitmapFormat, testing::ValuesIn(kBitmapCases), CaseName);

class OpaqueBitmap : public testing::TestWithParam<BitmapCase> {};

TEST_P(OpaqueBitmap, AlphaIsFullEverywhere) {
    const DibView dib(*FindEntry(RT_BITMAP, nullptr, GetParam().id));
    for (int y = 0; y < dib.Height(); ++y) {
        for (int x = 0; x < dib.Width(); ++x) {
            ASSERT_EQ(dib.Alpha(x, y), 255) << "at " << x << "," << y;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    ThirtyTwoBit, OpaqueBitmap,
    testing::ValuesIn(CasesWhere([](const BitmapCase& c) { return c.bitCount == 32; })), CaseName);

}  // namespace
}  // namespace res_test
