#include <gtest/gtest.h>

#include <set>

#include "platform/gdi/image_decoders.h"
#include "res/resource.h"
#include "tests/unit/res/resource_bytes.h"

namespace res_test {
namespace {

TEST(IconGroup, ListsThreeThirtyTwoBitImagesThatExist) {
    const ResourceEntry* group = FindEntry(RT_GROUP_ICON, nullptr, IDR_MAINFRAME);
    ASSERT_NE(group, nullptr);
    ASSERT_GE(group->size, 6u);
    const unsigned char* d = group->data;
    EXPECT_EQ(ReadWord(d), 0);
    EXPECT_EQ(ReadWord(d + 2), 1);
    const int count = ReadWord(d + 4);
    ASSERT_EQ(count, 3);
    ASSERT_EQ(group->size, 6u + 14u * count);

    std::set<int> sizes;
    for (int i = 0; i < count; ++i) {
        const unsigned char* e = d + 6 + 14 * i;
        const int width = e[0];
        SCOPED_TRACE("entry " + std::to_string(i) + ", " + std::to_string(width) + " pixels");
        EXPECT_EQ(e[1], width) << "square";
        EXPECT_EQ(e[2], 0) << "colour count";
        EXPECT_EQ(e[3], 0) << "reserved";
        EXPECT_EQ(ReadWord(e + 4), 1) << "planes";
        EXPECT_EQ(ReadWord(e + 6), 32) << "bits per pixel";
        const ResourceEntry* image = FindEntry(RT_ICON, nullptr, ReadWord(e + 12));
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(ReadDword(e + 8), image->size);

        const platform::gdi::SurfacePtr png = platform::gdi::DecodePng(image->data, image->size);
        ASSERT_NE(png, nullptr);
        EXPECT_EQ(cairo_image_surface_get_width(png.get()), width);
        EXPECT_EQ(cairo_image_surface_get_height(png.get()), width);
        EXPECT_EQ(AlphaAt(png.get(), 0, 0), 0) << "the corner lies outside the emblem";
        EXPECT_EQ(AlphaAt(png.get(), width / 2, width / 2), 255) << "the centre is solid";
        sizes.insert(width);
    }
    EXPECT_EQ(sizes, (std::set<int>{16, 32, 48}));
}

}  // namespace
}  // namespace res_test
