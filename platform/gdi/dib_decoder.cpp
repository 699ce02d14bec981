#include <algorithm>
#include <cstdint>

#include "platform/gdi/gdi.h"
#include "platform/gdi/image_decoders.h"

namespace platform::gdi {
namespace {

std::uint16_t U16(const unsigned char* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}
std::uint32_t U32(const unsigned char* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

constexpr std::uint32_t kInfoHeaderSize = 40;
constexpr std::uint32_t kMaxColourTable = 256;

std::uint32_t Pixel(std::uint32_t a, std::uint32_t r, std::uint32_t g, std::uint32_t b) {
    return (a << 24) | (r << 16) | (g << 8) | b;
}

std::uint32_t Expand5(std::uint32_t v) {
    return (v << 3) | (v >> 2);
}

std::uint32_t Read(const unsigned char* p, int bits, bool withAlpha) {
    switch (bits) {
        case 16: {
            const std::uint32_t v = U16(p);
            return Pixel(255, Expand5((v >> 10) & 31), Expand5((v >> 5) & 31), Expand5(v & 31));
        }
        case 24:
            return Pixel(255, p[2], p[1], p[0]);
        default: {
            if (!withAlpha) {
                return Pixel(255, p[2], p[1], p[0]);
            }
            const std::uint32_t a = p[3];
            return Pixel(a, std::min<std::uint32_t>(p[2], a), std::min<std::uint32_t>(p[1], a),
                         std::min<std::uint32_t>(p[0], a));
        }
    }
}

bool HasAlpha(const unsigned char* rows, std::size_t stride, int width, int height) {
    for (int y = 0; y < height; ++y) {
        const unsigned char* row = rows + stride * y;
        for (int x = 0; x < width; ++x) {
            if (row[x * 4 + 3] != 0) {
                return true;
            }
        }
    }
    return false;
}

}  // namespace

SurfacePtr DecodeDib(const unsigned char* data, std::size_t size) {
    if (data == nullptr || size < kInfoHeaderSize) {
        return nullptr;
    }
    const std::uint32_t headerSize = U32(data);
    const auto width = static_cast<std::int32_t>(U32(data + 4));
    const auto height = static_cast<std::int32_t>(U32(data + 8));
    const int bits = U16(data + 14);
    const std::uint32_t colours = U32(data + 32);
    if (headerSize < kInfoHeaderSize || headerSize > size || U32(data + 16) != BI_RGB ||
        (bits != 16 && bits != 24 && bits != 32) || colours > kMaxColourTable || width <= 0 ||
        height == 0 || height == INT32_MIN) {
        return nullptr;
    }
    const int rows = height < 0 ? -height : height;
    const std::uint64_t stride = ((static_cast<std::uint64_t>(width) * bits + 31) / 32) * 4;
    const std::uint64_t offset = headerSize + static_cast<std::uint64_t>(colours) * 4;
    if (offset + stride * rows > size) {
        return nullptr;
    }
    SurfacePtr surface = NewArgbSurface(width, rows);
    if (!surface) {
        return nullptr;
    }
    const unsigned char* pixels = data + offset;
    const bool withAlpha = bits == 32 && HasAlpha(pixels, stride, width, rows);
    unsigned char* target = cairo_image_surface_get_data(surface.get());
    const int targetStride = cairo_image_surface_get_stride(surface.get());
    const int bytesPerPixel = bits / 8;
    for (int y = 0; y < rows; ++y) {
        const unsigned char* from = pixels + stride * (height > 0 ? rows - 1 - y : y);
        auto* to = reinterpret_cast<std::uint32_t*>(target +
                                                    static_cast<std::ptrdiff_t>(y) * targetStride);
        for (int x = 0; x < width; ++x) {
            to[x] = Read(from + x * bytesPerPixel, bits, withAlpha);
        }
    }
    cairo_surface_mark_dirty(surface.get());
    return surface;
}

}  // namespace platform::gdi
