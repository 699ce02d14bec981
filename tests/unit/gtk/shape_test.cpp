// The shown region of presented windows, checked pixel by pixel against the pictures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "platform/backend/gtk/shape.h"

namespace platform::gtk {
namespace {

struct Picture {
    int width;
    int height;
    std::vector<std::uint32_t> pixels;

    PictureView View() const {
        return {width, height, width * 4, reinterpret_cast<const std::uint8_t*>(pixels.data())};
    }
    std::uint32_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

struct RegionDeleter {
    void operator()(cairo_region_t* region) const { cairo_region_destroy(region); }
};
using Region = std::unique_ptr<cairo_region_t, RegionDeleter>;

bool InHoles(const std::vector<RECT>& holes, int x, int y) {
    for (const RECT& hole : holes) {
        if (x >= hole.left && x < hole.right && y >= hole.top && y < hole.bottom) {
            return true;
        }
    }
    return false;
}

// Compares every pixel of the window (and a margin around it) with what it should show.
void ExpectRegionMatches(const Picture& picture, Transparency transparency, COLORREF key,
                         const std::vector<RECT>& holes, SIZE window) {
    const Region region(ShownRegion(picture.View(), transparency, key, holes, window));
    ASSERT_NE(region, nullptr);
    const ShownPixel shown(transparency, key);
    int mismatches = 0;
    for (int y = -2; y < window.cy + 2; ++y) {
        for (int x = -2; x < window.cx + 2; ++x) {
            const bool inWindow = x >= 0 && y >= 0 && x < window.cx && y < window.cy;
            const bool inPicture = x >= 0 && y >= 0 && x < picture.width && y < picture.height;
            bool expected = false;
            if (inWindow) {
                expected =
                    InHoles(holes, x, y) ||
                    (inPicture ? shown(picture.At(x, y)) : transparency == Transparency::ColourKey);
            }
            if (cairo_region_contains_point(region.get(), x, y) != expected && ++mismatches < 5) {
                ADD_FAILURE() << "pixel " << x << "," << y << " expected shown=" << expected;
            }
        }
    }
    EXPECT_EQ(mismatches, 0);
}

Picture Pattern(int width, int height, std::uint32_t seed) {
    // Blocks of repeated rows (as in real artwork) and noisy rows, to exercise the banding.
    Picture picture{width, height,
                    std::vector<std::uint32_t>(static_cast<std::size_t>(width) * height)};
    std::mt19937 random(seed);
    std::vector<std::uint32_t> row(static_cast<std::size_t>(width));
    for (int y = 0; y < height; ++y) {
        if (y % 7 == 0 || y % 11 == 3) {
            for (auto& pixel : row) {
                const std::uint32_t kind = random() % 4;
                pixel = kind == 0   ? 0u
                        : kind == 1 ? 0xFFFF00FFu
                        : kind == 2 ? 0x80402010u
                                    : 0xFF123456u;
            }
        }
        std::copy(row.begin(), row.end(),
                  picture.pixels.begin() + static_cast<std::ptrdiff_t>(y) * width);
    }
    return picture;
}

TEST(ShownRegion, OpaqueWindowsHaveNoShape) {
    const Picture picture = Pattern(4, 4, 1);
    EXPECT_EQ(ShownRegion(picture.View(), Transparency::Opaque, 0, {}, {4, 4}), nullptr);
}

struct Case {
    const char* name;
    Transparency transparency;
    COLORREF key;
    std::vector<RECT> holes;
    SIZE window;
};

TEST(ShownRegion, FollowsThePicturePixelByPixel) {
    const Picture picture = Pattern(97, 61, 7);
    const COLORREF magenta = RGB(255, 0, 255);
    const std::vector<Case> cases = {
        {"alpha", Transparency::PerPixelAlpha, 0, {}, {97, 61}},
        {"alpha, window larger than picture", Transparency::PerPixelAlpha, 0, {}, {120, 70}},
        {"alpha, window smaller than picture", Transparency::PerPixelAlpha, 0, {}, {50, 30}},
        {"alpha with holes",
         Transparency::PerPixelAlpha,
         0,
         {{5, 5, 20, 9}, {90, 50, 130, 80}},
         {97, 61}},
        {"colour key", Transparency::ColourKey, magenta, {}, {97, 61}},
        {"colour key, window larger than picture", Transparency::ColourKey, magenta, {}, {110, 64}},
        {"colour key with a hole", Transparency::ColourKey, magenta, {{10, 3, 40, 33}}, {97, 61}},
        {"black key hides unpainted pixels", Transparency::ColourKey, RGB(0, 0, 0), {}, {97, 61}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectRegionMatches(picture, c.transparency, c.key, c.holes, c.window);
    }
}

TEST(ShownRegion, EmptyPictureShowsOnlyHoles) {
    const Picture empty{0, 0, {}};
    const Region region(
        ShownRegion(empty.View(), Transparency::PerPixelAlpha, 0, {{2, 2, 4, 4}}, {10, 10}));
    cairo_rectangle_int_t extents;
    cairo_region_get_extents(region.get(), &extents);
    EXPECT_EQ(extents.x, 2);
    EXPECT_EQ(extents.y, 2);
    EXPECT_EQ(extents.width, 2);
    EXPECT_EQ(extents.height, 2);
    EXPECT_EQ(cairo_region_num_rectangles(region.get()), 1);
}

TEST(ShownRegion, RepeatedRowsBecomeOneBand) {
    // A rounded panel: only the rows of its corners differ, so few rectangles are needed.
    Picture picture{200, 100, std::vector<std::uint32_t>(200 * 100, 0xFF202020u)};
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 10 - y; ++x) {
            picture.pixels[static_cast<std::size_t>(y) * 200 + x] = 0;
        }
    }
    const Region region(
        ShownRegion(picture.View(), Transparency::PerPixelAlpha, 0, {}, {200, 100}));
    EXPECT_LE(cairo_region_num_rectangles(region.get()), 11);
    EXPECT_FALSE(cairo_region_contains_point(region.get(), 0, 0));
    EXPECT_TRUE(cairo_region_contains_point(region.get(), 199, 99));
}

}  // namespace
}  // namespace platform::gtk
