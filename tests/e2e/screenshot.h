// The whole screen as a person sees it, taken with ImageMagick's import.
#pragma once

#include <cairo.h>

#include <optional>
#include <string>

namespace e2e {

struct Box {
    int left;
    int top;
    int right;  // exclusive
    int bottom;
};

class Screenshot {
public:
    // Saves the picture at `path` too, so a failed test leaves it to look at.
    Screenshot(const std::string& display, const std::string& path);
    // A picture of the screen that something else wrote to the PNG file at `path`.
    explicit Screenshot(const std::string& path);
    ~Screenshot();
    Screenshot(const Screenshot&) = delete;
    Screenshot& operator=(const Screenshot&) = delete;

    int Width() const;
    int Height() const;
    // 0xRRGGBB.
    unsigned Pixel(int x, int y) const;
    // The smallest box holding every pixel of another colour than `background`.
    std::optional<Box> BoundsOfAllBut(unsigned background) const;

private:
    cairo_surface_t* surface_;
};

}  // namespace e2e
