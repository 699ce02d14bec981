#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "platform/com/global_memory.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/gdiplus.h"
#include "test_images.h"
#include "tests/support/test_picture.h"

namespace {

namespace state = platform::gdiplus_state;

// The way the launcher reads a picture: bytes copied into global memory, a stream over it.
std::unique_ptr<Gdiplus::Image> ImageOf(const Bytes& bytes) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    std::memcpy(GlobalLock(block), bytes.data(), bytes.size());
    GlobalUnlock(block);
    IStream* stream = nullptr;
    EXPECT_EQ(CreateStreamOnHGlobal(block, TRUE, &stream), S_OK);
    std::unique_ptr<Gdiplus::Image> image(Gdiplus::Image::FromStream(stream));
    stream->Release();
    return image;
}

class GdiplusTest : public testing::Test {
protected:
    void SetUp() override {
        state::ResetCountsForTesting();
        Gdiplus::GdiplusStartupInput input;
        ASSERT_EQ(Gdiplus::GdiplusStartup(&token_, &input, nullptr), Gdiplus::Ok);
    }
    void TearDown() override { Gdiplus::GdiplusShutdown(token_); }

    ULONG_PTR token_ = 0;
};

TEST(GdiplusStartup, CountsStartupsAndShutdownsPerToken) {
    state::ResetCountsForTesting();
    Gdiplus::GdiplusStartupInput input;
    ULONG_PTR first = 0;
    ULONG_PTR second = 0;
    ASSERT_EQ(Gdiplus::GdiplusStartup(&first, &input, nullptr), Gdiplus::Ok);
    ASSERT_EQ(Gdiplus::GdiplusStartup(&second, &input, nullptr), Gdiplus::Ok);
    EXPECT_NE(first, second);
    EXPECT_EQ(state::StartupCount(), 2);
    Gdiplus::GdiplusShutdown(first);
    EXPECT_TRUE(state::IsStarted());
    Gdiplus::GdiplusShutdown(first);  // a token ends once
    EXPECT_EQ(state::ShutdownCount(), 1);
    Gdiplus::GdiplusShutdown(second);
    EXPECT_FALSE(state::IsStarted());
    EXPECT_EQ(state::ShutdownCount(), 2);
}

TEST(GdiplusStartup, RefusesOtherVersionsAndMissingArguments) {
    state::ResetCountsForTesting();
    Gdiplus::GdiplusStartupInput input;
    input.GdiplusVersion = 3;
    ULONG_PTR token = 0;
    EXPECT_EQ(Gdiplus::GdiplusStartup(&token, &input, nullptr), Gdiplus::UnsupportedGdiplusVersion);
    EXPECT_EQ(Gdiplus::GdiplusStartup(nullptr, &input, nullptr), Gdiplus::InvalidParameter);
    EXPECT_EQ(state::StartupCount(), 0);
    EXPECT_FALSE(state::IsStarted());
}

TEST(GdiplusImage, IsEmptyWhenGdiplusIsNotStarted) {
    state::ResetCountsForTesting();
    auto image = ImageOf(SolidPng(4, 4, 0xFF112233u));
    EXPECT_EQ(image->GetWidth(), 0u);
    EXPECT_EQ(image->GetHeight(), 0u);
    EXPECT_EQ(image->GetLastStatus(), Gdiplus::GdiplusNotInitialized);
}

TEST_F(GdiplusTest, ImageReadsAPngFromAStreamOverGlobalMemory) {
    auto image = ImageOf(SolidPng(7, 5, 0xFF112233u));
    EXPECT_EQ(image->GetLastStatus(), Gdiplus::Ok);
    EXPECT_EQ(image->GetWidth(), 7u);
    EXPECT_EQ(image->GetHeight(), 5u);
}

TEST_F(GdiplusTest, ImageOfDataThatIsNoPictureIsEmpty) {
    auto image = ImageOf(Bytes{'G', 'I', 'F', '8', '9', 'a', 0, 0});
    EXPECT_NE(image->GetLastStatus(), Gdiplus::Ok);
    EXPECT_EQ(image->GetWidth(), 0u);
    Gdiplus::Image none(nullptr);
    EXPECT_EQ(none.GetLastStatus(), Gdiplus::InvalidParameter);
}

// The size comes from the header at once; the pixels, inflated meanwhile, may still fail.
TEST_F(GdiplusTest, APngWithABrokenBodyHasItsHeaderSizeButDrawsNothing) {
    const Bytes whole = SolidPng(9, 4, 0xFF336699u);
    Bytes cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(whole.size() / 2));
    Bytes garbled = whole;
    for (std::size_t i = 40; i < garbled.size() - 12; ++i) {
        garbled[i] ^= 0x5A;
    }
    for (const Bytes& broken : {cut, garbled}) {
        auto image = ImageOf(broken);
        EXPECT_EQ(image->GetLastStatus(), Gdiplus::Ok);
        EXPECT_EQ(image->GetWidth(), 9u);
        EXPECT_EQ(image->GetHeight(), 4u);
        TestPicture picture(9, 4, 0xFF000000u);
        Gdiplus::Graphics graphics(picture.dc());
        EXPECT_EQ(graphics.DrawImage(image.get(), 0, 0), Gdiplus::InvalidParameter);
        EXPECT_EQ(picture.CountNot(0xFF000000u), 0);
    }
    // A header that is cut short, or names an empty picture, is no picture at all.
    Bytes empty = whole;
    std::memset(empty.data() + 16, 0, 4);
    for (const Bytes& none : {Bytes(whole.begin(), whole.begin() + 20), empty}) {
        auto image = ImageOf(none);
        EXPECT_EQ(image->GetLastStatus(), Gdiplus::UnknownImageFormat);
        EXPECT_EQ(image->GetWidth(), 0u);
    }
}

TEST_F(GdiplusTest, DrawImageIntoADibSectionGivesPremultipliedPixels) {
    TestPicture picture(6, 6, 0x00000000u);
    auto image = ImageOf(SolidPng(2, 2, 0x80402010u));
    Gdiplus::Graphics graphics(picture.dc());
    ASSERT_EQ(graphics.GetLastStatus(), Gdiplus::Ok);
    ASSERT_EQ(graphics.DrawImage(image.get(), 3, 1, 2, 2), Gdiplus::Ok);
    for (int y = 0; y < 6; ++y) {
        for (int x = 0; x < 6; ++x) {
            const bool inside = x >= 3 && x < 5 && y >= 1 && y < 3;
            EXPECT_EQ(picture.At(x, y), inside ? 0x80402010u : 0u) << x << "," << y;
        }
    }
}

TEST_F(GdiplusTest, DrawImageCompositesOverWhatIsThere) {
    TestPicture picture(1, 1, 0xFF0000FFu);
    auto image = ImageOf(SolidPng(1, 1, 0x80800000u));
    Gdiplus::Graphics graphics(picture.dc());
    ASSERT_EQ(graphics.DrawImage(image.get(), 0, 0), Gdiplus::Ok);
    EXPECT_EQ(picture.At(0, 0), 0xFF80007Fu);
}

TEST_F(GdiplusTest, APalettePngWithTransparencyKeepsItsAlphaPerPixel) {
    // Index 0 transparent, 1 opaque red, 2 half-transparent white.
    const Bytes png = PalettePng(3, 1, {0x000000, 0xFF0000, 0xFFFFFF}, {0, 255, 128}, {0, 1, 2});
    auto image = ImageOf(png);
    ASSERT_EQ(image->GetLastStatus(), Gdiplus::Ok);
    TestPicture picture(3, 1, 0x00000000u);
    Gdiplus::Graphics graphics(picture.dc());
    ASSERT_EQ(graphics.DrawImage(image.get(), 0, 0, 3, 1), Gdiplus::Ok);
    EXPECT_EQ(picture.At(0, 0), 0x00000000u);
    EXPECT_EQ(picture.At(1, 0), 0xFFFF0000u);
    EXPECT_EQ(picture.At(2, 0), 0x80808080u);
}

TEST_F(GdiplusTest, WithoutSmoothingScalingTakesTheNearestPixel) {
    cairo_surface_t* source = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 2, 1);
    cairo_surface_flush(source);
    auto* pixels = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(source));
    pixels[0] = 0xFFFF0000u;
    pixels[1] = 0xFF0000FFu;
    cairo_surface_mark_dirty(source);
    auto image = ImageOf(PngOf(source));
    cairo_surface_destroy(source);

    TestPicture picture(8, 2, 0xFFFFFFFFu);
    Gdiplus::Graphics graphics(picture.dc());
    graphics.SetSmoothingMode(Gdiplus::SmoothingModeNone);
    ASSERT_EQ(graphics.DrawImage(image.get(), 0, 0, 8, 2), Gdiplus::Ok);
    for (int x = 0; x < 8; ++x) {
        EXPECT_EQ(picture.At(x, 1), x < 4 ? 0xFFFF0000u : 0xFF0000FFu) << x;
    }
}

TEST_F(GdiplusTest, DrawImageStaysInsideTheClipOfTheDc) {
    TestPicture picture(6, 6, 0xFFFFFFFFu);
    IntersectClipRect(picture.dc(), 0, 0, 2, 6);
    auto image = ImageOf(SolidPng(6, 6, 0xFF000000u));
    Gdiplus::Graphics graphics(picture.dc());
    ASSERT_EQ(graphics.DrawImage(image.get(), 0, 0), Gdiplus::Ok);
    RECT box;
    EXPECT_EQ(picture.CountNot(0xFFFFFFFFu, &box), 2 * 6);
    EXPECT_EQ(box.right, 2);
}

TEST_F(GdiplusTest, DrawImageRefusesEmptyImagesAndDeletedDcs) {
    TestPicture picture(2, 2);
    Gdiplus::Image empty(nullptr);
    Gdiplus::Graphics graphics(picture.dc());
    EXPECT_EQ(graphics.DrawImage(&empty, 0, 0, 2, 2), Gdiplus::InvalidParameter);
    EXPECT_EQ(graphics.DrawImage(nullptr, 0, 0, 2, 2), Gdiplus::InvalidParameter);
    HDC gone = CreateCompatibleDC(nullptr);
    DeleteDC(gone);
    Gdiplus::Graphics orphan(gone);
    EXPECT_EQ(orphan.GetLastStatus(), Gdiplus::InvalidParameter);
}

}  // namespace
