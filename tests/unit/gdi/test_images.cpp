#include "test_images.h"

#include <zlib.h>

#include <cstring>
#include <string>

namespace {

void Put16(Bytes& out, std::uint32_t v) {
    out.push_back(v & 0xFF);
    out.push_back((v >> 8) & 0xFF);
}

void Put32(Bytes& out, std::uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

void PutBigEndian32(Bytes& out, std::uint32_t v) {
    out.push_back((v >> 24) & 0xFF);
    out.push_back((v >> 16) & 0xFF);
    out.push_back((v >> 8) & 0xFF);
    out.push_back(v & 0xFF);
}

void PutChunk(Bytes& out, const char* type, const Bytes& data) {
    PutBigEndian32(out, static_cast<std::uint32_t>(data.size()));
    Bytes typed(type, type + 4);
    typed.insert(typed.end(), data.begin(), data.end());
    out.insert(out.end(), typed.begin(), typed.end());
    PutBigEndian32(out, static_cast<std::uint32_t>(crc32(0, typed.data(), typed.size())));
}

cairo_status_t Append(void* closure, const unsigned char* data, unsigned int length) {
    auto* out = static_cast<Bytes*>(closure);
    out->insert(out->end(), data, data + length);
    return CAIRO_STATUS_SUCCESS;
}

}  // namespace

Bytes EncodeDib(int width, int height, int bits, bool topDown,
                const std::function<StoredPixel(int x, int y)>& pixel) {
    Bytes out;
    Put32(out, 40);
    Put32(out, static_cast<std::uint32_t>(width));
    Put32(out, static_cast<std::uint32_t>(topDown ? -height : height));
    Put16(out, 1);
    Put16(out, static_cast<std::uint32_t>(bits));
    for (int i = 0; i < 6; ++i) {
        Put32(out, 0);  // BI_RGB, image size, resolution, colours used and important
    }
    const int stride = ((width * bits + 31) / 32) * 4;
    for (int row = 0; row < height; ++row) {
        const int y = topDown ? row : height - 1 - row;
        const std::size_t start = out.size();
        for (int x = 0; x < width; ++x) {
            const StoredPixel p = pixel(x, y);
            if (bits == 16) {
                Put16(out, ((p.r >> 3) << 10) | ((p.g >> 3) << 5) | (p.b >> 3));
            } else {
                out.insert(out.end(), {p.b, p.g, p.r});
                if (bits == 32) {
                    out.push_back(p.a);
                }
            }
        }
        out.resize(start + stride, 0xEE);
    }
    return out;
}

Bytes PngOf(cairo_surface_t* surface) {
    Bytes out;
    cairo_surface_write_to_png_stream(surface, Append, &out);
    return out;
}

Bytes SolidPng(int width, int height, std::uint32_t premultiplied) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_surface_flush(surface);
    auto* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(data + y * stride);
        std::fill(row, row + width, premultiplied);
    }
    cairo_surface_mark_dirty(surface);
    Bytes png = PngOf(surface);
    cairo_surface_destroy(surface);
    return png;
}

Bytes PalettePng(int width, int height, const std::vector<std::uint32_t>& paletteRgb,
                 const std::vector<std::uint8_t>& paletteAlpha,
                 const std::vector<std::uint8_t>& indices) {
    Bytes out = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    Bytes header;
    PutBigEndian32(header, static_cast<std::uint32_t>(width));
    PutBigEndian32(header, static_cast<std::uint32_t>(height));
    header.insert(header.end(), {8, 3, 0, 0, 0});  // 8-bit palette, no interlace
    PutChunk(out, "IHDR", header);
    Bytes palette;
    for (std::uint32_t rgb : paletteRgb) {
        palette.insert(palette.end(),
                       {static_cast<unsigned char>(rgb >> 16), static_cast<unsigned char>(rgb >> 8),
                        static_cast<unsigned char>(rgb)});
    }
    PutChunk(out, "PLTE", palette);
    PutChunk(out, "tRNS", Bytes(paletteAlpha.begin(), paletteAlpha.end()));
    Bytes raw;
    for (int y = 0; y < height; ++y) {
        raw.push_back(0);  // no filter
        raw.insert(raw.end(), indices.begin() + y * width, indices.begin() + (y + 1) * width);
    }
    uLongf packedSize = compressBound(raw.size());
    Bytes packed(packedSize);
    compress(packed.data(), &packedSize, raw.data(), raw.size());
    packed.resize(packedSize);
    PutChunk(out, "IDAT", packed);
    PutChunk(out, "IEND", {});
    return out;
}
