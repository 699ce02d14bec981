// Reading the generated resources back the way the launcher sees them: entries of the
// resource table, device-independent bitmaps and the headers of PNG pictures (the pictures
// themselves are decoded by the platform's own decoder, as the launcher decodes them).
#pragma once

#include <cairo.h>

#include <cstdint>

#include "platform/resources/resources.h"

namespace res_test {

// The entry of the application's table with this type and id, or null.
const ResourceEntry* FindEntry(UINT typeId, const wchar_t* typeName, UINT id);

std::uint16_t ReadWord(const unsigned char* at);
std::uint32_t ReadDword(const unsigned char* at);

struct Rgb {
    int r;
    int g;
    int b;
    bool operator==(const Rgb&) const = default;
};

struct DibHeader {
    std::uint32_t headerSize;
    std::int32_t width;
    std::int32_t height;
    std::uint16_t planes;
    std::uint16_t bitCount;
    std::uint32_t compression;
    std::uint32_t imageSize;
    std::uint32_t xPelsPerMeter;
    std::uint32_t yPelsPerMeter;
    std::uint32_t colorsUsed;
    std::uint32_t colorsImportant;
};

// A bitmap resource's header and pixels, addressed top-down as on screen.
class DibView {
public:
    // Throws when the bytes are too short for the header or the rows it announces.
    explicit DibView(const ResourceEntry& entry);

    const DibHeader& Header() const { return header_; }
    int Width() const { return header_.width; }
    int Height() const { return header_.height; }
    Rgb Pixel(int x, int y) const;
    int Alpha(int x, int y) const;  // 32-bit bitmaps only

private:
    const unsigned char* PixelAt(int x, int y) const;

    DibHeader header_;
    const unsigned char* rows_;
    std::size_t rowSize_;
};

// The colour type a PNG file's header gives (6: colour with alpha); -1 when the bytes are too
// short for the header.
int PngColourType(const ResourceEntry& entry);

// Alpha 0..255 of a decoded ARGB32 surface.
int AlphaAt(cairo_surface_t* surface, int x, int y);

}  // namespace res_test
