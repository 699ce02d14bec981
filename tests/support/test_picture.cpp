/*
 * Owns a 32-bit DIB section selected into a memory DC, so GDI drawing into dc() lands in memory
 * the test reads and writes through bits_, where row y starts at y * width. The constructor
 * selects the bitmap, and the destructor puts the previous object back before it deletes the DC
 * and then the bitmap.
 */
#include "tests/support/test_picture.h"

#include <algorithm>

#include "platform/gdi/dib_info.h"

TestPicture::TestPicture(int width, int height, std::uint32_t fill)
    : width_(width), height_(height) {
    const BITMAPINFO info = TopDownInfo32(width, height);
    void* bits = nullptr;
    bitmap_ = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    bits_ = static_cast<std::uint32_t*>(bits);
    dc_ = CreateCompatibleDC(nullptr);
    previous_ = SelectObject(dc_, bitmap_);
    Fill(fill);
}

TestPicture::~TestPicture() {
    // The bitmap is deselected first because GDI does not delete a bitmap while it is still
    // selected into a DC.
    SelectObject(dc_, previous_);
    DeleteDC(dc_);
    DeleteObject(bitmap_);
}

void TestPicture::Fill(std::uint32_t pixel) {
    std::fill(bits_, bits_ + width_ * height_, pixel);
}

void TestPicture::FillPattern(std::uint32_t seed) {
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            // The value mixes x, y and seed with unsigned wraparound; the top 24 bits of the
            // product become the colour, and 0xFF000000 makes each pixel opaque.
            const std::uint32_t value = (x * 37u + y * 101u + seed * 7919u) * 2654435761u;
            Set(x, y, 0xFF000000u | (value >> 8));
        }
    }
}

std::vector<std::uint32_t> TestPicture::Pixels() const {
    return std::vector<std::uint32_t>(bits_, bits_ + width_ * height_);
}

int TestPicture::CountNot(std::uint32_t colour, RECT* box) const {
    int count = 0;
    // found starts inverted, with left at width and right at 0, so the first differing pixel sets
    // all four edges; right and bottom are exclusive, so one differing pixel at (3,5) gives
    // {3,5,4,6}.
    RECT found{width_, height_, 0, 0};
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            if (At(x, y) != colour) {
                ++count;
                found =
                    RECT{std::min<LONG>(found.left, x), std::min<LONG>(found.top, y),
                         std::max<LONG>(found.right, x + 1), std::max<LONG>(found.bottom, y + 1)};
            }
        }
    }
    if (box != nullptr) {
        *box = count > 0 ? found : RECT{0, 0, 0, 0};
    }
    return count;
}
