#include "tests/unit/res/resource_bytes.h"

#include <cstring>
#include <cwchar>
#include <stdexcept>

namespace res_test {

namespace {

// The signature (8 bytes), then the header chunk: length, type, width, height, bit depth and
// colour type.
constexpr std::size_t kPngColourTypeOffset = 25;

bool SameType(const ResourceEntry& entry, UINT typeId, const wchar_t* typeName) {
    if (typeName == nullptr || entry.typeName == nullptr) {
        return typeName == entry.typeName && entry.typeId == typeId;
    }
    return std::wcscmp(typeName, entry.typeName) == 0;
}

}  // namespace

const ResourceEntry* FindEntry(UINT typeId, const wchar_t* typeName, UINT id) {
    const ResourceTable& table = AppResourceTable();
    for (std::size_t i = 0; i < table.entryCount; ++i) {
        const ResourceEntry& entry = table.entries[i];
        if (entry.id == id && SameType(entry, typeId, typeName)) {
            return &entry;
        }
    }
    return nullptr;
}

std::uint16_t ReadWord(const unsigned char* at) {
    return static_cast<std::uint16_t>(at[0] | at[1] << 8);
}

std::uint32_t ReadDword(const unsigned char* at) {
    return ReadWord(at) | static_cast<std::uint32_t>(ReadWord(at + 2)) << 16;
}

DibView::DibView(const ResourceEntry& entry) {
    const unsigned char* d = entry.data;
    if (entry.size < 40) {
        throw std::runtime_error("shorter than a BITMAPINFOHEADER");
    }
    header_ = {ReadDword(d),
               static_cast<std::int32_t>(ReadDword(d + 4)),
               static_cast<std::int32_t>(ReadDword(d + 8)),
               ReadWord(d + 12),
               ReadWord(d + 14),
               ReadDword(d + 16),
               ReadDword(d + 20),
               ReadDword(d + 24),
               ReadDword(d + 28),
               ReadDword(d + 32),
               ReadDword(d + 36)};
    if (header_.headerSize < 40 || header_.headerSize > entry.size) {
        throw std::runtime_error("header size outside the resource");
    }
    if (header_.width <= 0 || header_.height <= 0 ||
        (header_.bitCount != 24 && header_.bitCount != 32)) {
        throw std::runtime_error("not a bottom-up 24- or 32-bit bitmap");
    }
    rowSize_ = (static_cast<std::size_t>(header_.width) * header_.bitCount + 31) / 32 * 4;
    if (entry.size - header_.headerSize < rowSize_ * static_cast<std::size_t>(header_.height)) {
        throw std::runtime_error("pixel rows run past the resource");
    }
    rows_ = d + header_.headerSize;
}

const unsigned char* DibView::PixelAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= Width() || y >= Height()) {
        throw std::out_of_range("pixel outside the bitmap");
    }
    const std::size_t row = static_cast<std::size_t>(Height() - 1 - y);
    return rows_ + row * rowSize_ + static_cast<std::size_t>(x) * (header_.bitCount / 8);
}

Rgb DibView::Pixel(int x, int y) const {
    const unsigned char* p = PixelAt(x, y);
    return {p[2], p[1], p[0]};
}

int DibView::Alpha(int x, int y) const {
    if (header_.bitCount != 32) {
        throw std::logic_error("only 32-bit bitmaps have alpha");
    }
    return PixelAt(x, y)[3];
}

int PngColourType(const ResourceEntry& entry) {
    return entry.size > kPngColourTypeOffset ? entry.data[kPngColourTypeOffset] : -1;
}

int AlphaAt(cairo_surface_t* surface, int x, int y) {
    const unsigned char* pixels = cairo_image_surface_get_data(surface);
    std::uint32_t pixel;
    std::memcpy(&pixel, pixels + y * cairo_image_surface_get_stride(surface) + x * 4, sizeof pixel);
    return static_cast<int>(pixel >> 24);
}

}  // namespace res_test
