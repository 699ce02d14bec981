// A memory DC over a 32-bit DIB section whose pixels the test reads and writes directly.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/gdi/gdi.h"

class TestPicture {
public:
    TestPicture(int width, int height, std::uint32_t fill = 0xFF000000u);
    ~TestPicture();
    TestPicture(const TestPicture&) = delete;
    TestPicture& operator=(const TestPicture&) = delete;

    HDC dc() const { return dc_; }
    HBITMAP bitmap() const { return bitmap_; }
    int width() const { return width_; }
    int height() const { return height_; }

    std::uint32_t At(int x, int y) const { return bits_[y * width_ + x]; }
    void Set(int x, int y, std::uint32_t pixel) { bits_[y * width_ + x] = pixel; }
    void Fill(std::uint32_t pixel);
    // Every pixel a different opaque colour, varying with the seed.
    void FillPattern(std::uint32_t seed);
    std::vector<std::uint32_t> Pixels() const;
    // How many pixels differ from `colour`; and the box around them (empty when none).
    int CountNot(std::uint32_t colour, RECT* box = nullptr) const;

private:
    int width_;
    int height_;
    HDC dc_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ previous_ = nullptr;
    std::uint32_t* bits_ = nullptr;
};
