// Pictures as GTK draws them and as window icons.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/backend/gtk/picture_conversion.h"

namespace platform::gtk {
namespace {

const std::vector<std::uint32_t> kPixels = {
    0x00000000u,  // transparent
    0x80402010u,  // half-transparent, premultiplied
    0xFFFF00FFu,  // opaque magenta
    0xFF102030u,  // opaque
};

PictureView View() {
    return {2, 2, 8, reinterpret_cast<const std::uint8_t*>(kPixels.data())};
}

std::vector<std::uint32_t> SurfacePixels(cairo_surface_t* surface) {
    std::vector<std::uint32_t> pixels;
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    for (int y = 0; y < 2; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
        pixels.insert(pixels.end(), row, row + 2);
    }
    cairo_surface_destroy(surface);
    return pixels;
}

TEST(PresentationSurface, DrawsWhatEachTransparencyShows) {
    const struct {
        Transparency transparency;
        std::vector<std::uint32_t> expected;
    } cases[] = {
        {Transparency::PerPixelAlpha, kPixels},
        {Transparency::Opaque, {0xFF000000u, 0xFF402010u, 0xFFFF00FFu, 0xFF102030u}},
        {Transparency::ColourKey, {0xFF000000u, 0xFF402010u, 0x00000000u, 0xFF102030u}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SurfacePixels(PresentationSurface(View(), c.transparency, RGB(255, 0, 255))),
                  c.expected);
    }
}

TEST(PresentationSurface, NothingForAnEmptyPicture) {
    EXPECT_EQ(PresentationSurface({}, Transparency::PerPixelAlpha, 0), nullptr);
    EXPECT_EQ(IconPixbuf({}), nullptr);
}

TEST(IconPixbuf, HoldsStraightAlpha) {
    GdkPixbuf* icon = IconPixbuf(View());
    ASSERT_NE(icon, nullptr);
    const guchar* data = gdk_pixbuf_get_pixels(icon);
    const int stride = gdk_pixbuf_get_rowstride(icon);
    const std::vector<guchar> top(data, data + 8);
    const std::vector<guchar> bottom(data + stride, data + stride + 8);
    EXPECT_EQ(top, (std::vector<guchar>{0, 0, 0, 0, 0x80, 0x40, 0x20, 0x80}));
    EXPECT_EQ(bottom, (std::vector<guchar>{0xFF, 0x00, 0xFF, 0xFF, 0x10, 0x20, 0x30, 0xFF}));
    g_object_unref(icon);
}

}  // namespace
}  // namespace platform::gtk
