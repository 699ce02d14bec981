#include <algorithm>
#include <vector>

#include "platform/gdi/drawing_surface.h"

namespace platform::gdi {
namespace {

constexpr std::uint32_t kAlpha = 0xFF000000u;
constexpr std::uint32_t kColour = 0x00FFFFFFu;

bool UsesSource(DWORD rop) {
    return rop == SRCCOPY || rop == SRCPAINT || rop == SRCAND || rop == SRCINVERT;
}

bool UsesPattern(DWORD rop) {
    return rop == PATCOPY || rop == PATINVERT;
}

// Which source pixel each destination column and row takes (-1: outside the source).
struct SourceMapping {
    const std::uint32_t* pixels = nullptr;  // null: the operation reads no source
    std::ptrdiff_t stride = 0;              // in pixels
    std::vector<int> columns;
    std::vector<int> rows;
    std::vector<std::uint32_t> copy;  // the source pixels when they overlap the destination
};

std::vector<int> MapAxis(int destLength, int srcStart, int srcLength, int srcLimit) {
    std::vector<int> map(destLength);
    for (int i = 0; i < destLength; ++i) {
        // The source pixel under the centre of the destination pixel.
        const long long offset = ((2LL * i + 1) * srcLength) / (2LL * destLength);
        const long long pixel = srcStart + offset;
        map[i] = pixel >= 0 && pixel < srcLimit ? static_cast<int>(pixel) : -1;
    }
    return map;
}

// Copies the mapped source pixels away so a blit within one picture reads them unchanged.
void DetachSource(const DrawingSurface& source, SourceMapping& mapping) {
    int minCol = source.width(), maxCol = -1, minRow = source.height(), maxRow = -1;
    for (int c : mapping.columns) {
        if (c >= 0) {
            minCol = std::min(minCol, c);
            maxCol = std::max(maxCol, c);
        }
    }
    for (int r : mapping.rows) {
        if (r >= 0) {
            minRow = std::min(minRow, r);
            maxRow = std::max(maxRow, r);
        }
    }
    if (maxCol < 0 || maxRow < 0) {
        return;
    }
    const int width = maxCol - minCol + 1;
    mapping.copy.resize(static_cast<std::size_t>(width) * (maxRow - minRow + 1));
    for (int r = minRow; r <= maxRow; ++r) {
        const std::uint32_t* from = source.Row(r) + minCol;
        std::copy(from, from + width,
                  mapping.copy.begin() + static_cast<std::ptrdiff_t>(r - minRow) * width);
    }
    for (int& c : mapping.columns) {
        c = c >= 0 ? c - minCol : -1;
    }
    for (int& r : mapping.rows) {
        r = r >= 0 ? r - minRow : -1;
    }
    mapping.pixels = mapping.copy.data();
    mapping.stride = width;
}

template <class Op>
void Apply(const DrawingSurface& dest, const RECT& logical, const SourceMapping& mapping, Op op) {
    RegionPtr region = dest.Clip(logical);
    const int left = logical.left + dest.shift().x;
    const int top = logical.top + dest.shift().y;
    ForEachSpan(dest, region.get(), [&](std::uint32_t* row, int x0, int x1, int y) {
        const int srcRow = mapping.rows[y - top];
        if (srcRow < 0) {
            return;
        }
        const std::uint32_t* src =
            mapping.pixels != nullptr ? mapping.pixels + srcRow * mapping.stride : nullptr;
        for (int x = x0; x < x1; ++x) {
            const int srcCol = mapping.columns[x - left];
            if (srcCol >= 0) {
                row[x] = op(row[x], src != nullptr ? src[srcCol] : 0u);
            }
        }
    });
}

bool Run(const DrawingSurface& dest, const RECT& logical, const SourceMapping& mapping, DWORD rop,
         std::uint32_t pattern) {
    switch (rop) {
        case SRCCOPY:
            Apply(dest, logical, mapping, [](std::uint32_t, std::uint32_t s) { return s; });
            return true;
        case SRCPAINT:
            Apply(dest, logical, mapping,
                  [](std::uint32_t d, std::uint32_t s) { return ((d | s) & kColour) | kAlpha; });
            return true;
        case SRCAND:
            Apply(dest, logical, mapping,
                  [](std::uint32_t d, std::uint32_t s) { return (d & s & kColour) | kAlpha; });
            return true;
        case SRCINVERT:
            Apply(dest, logical, mapping,
                  [](std::uint32_t d, std::uint32_t s) { return ((d ^ s) & kColour) | kAlpha; });
            return true;
        case DSTINVERT:
            Apply(dest, logical, mapping,
                  [](std::uint32_t d, std::uint32_t) { return (~d & kColour) | kAlpha; });
            return true;
        case PATCOPY:
            Apply(dest, logical, mapping,
                  [pattern](std::uint32_t, std::uint32_t) { return pattern; });
            return true;
        case PATINVERT:
            Apply(dest, logical, mapping, [pattern](std::uint32_t d, std::uint32_t) {
                return ((d ^ pattern) & kColour) | kAlpha;
            });
            return true;
        case BLACKNESS:
            Apply(dest, logical, mapping, [](std::uint32_t, std::uint32_t) { return kAlpha; });
            return true;
        case WHITENESS:
            Apply(dest, logical, mapping, [](std::uint32_t, std::uint32_t) { return 0xFFFFFFFFu; });
            return true;
        default:
            return false;
    }
}

BOOL Blit(HDC dst, const RECT& logical, HDC src, const RECT& source, DWORD rop) {
    const int width = logical.right - logical.left;
    const int height = logical.bottom - logical.top;
    const int srcWidth = source.right - source.left;
    const int srcHeight = source.bottom - source.top;
    DrawingSurface dest(dst);
    if (!dest || width < 0 || height < 0 || srcWidth < 0 || srcHeight < 0) {
        return FALSE;
    }
    std::uint32_t pattern = 0;
    if (UsesPattern(rop)) {
        std::optional<COLORREF> colour;
        if (!ResolveBrush(dest.dc().state.brush.get(), &colour)) {
            return FALSE;
        }
        if (!colour) {
            return TRUE;  // the hollow brush paints nothing
        }
        pattern = OpaquePixel(*colour);
    }
    if (width == 0 || height == 0) {
        return TRUE;
    }
    SourceMapping mapping;
    if (!UsesSource(rop)) {
        mapping.columns.assign(width, 0);
        mapping.rows.assign(height, 0);
        return Run(dest, logical, mapping, rop, pattern) ? TRUE : FALSE;
    }
    DrawingSurface from(src);
    if (!from) {
        return FALSE;
    }
    if (srcWidth == 0 || srcHeight == 0) {
        return TRUE;
    }
    mapping.columns = MapAxis(width, source.left + from.shift().x, srcWidth, from.width());
    mapping.rows = MapAxis(height, source.top + from.shift().y, srcHeight, from.height());
    if (from.surface() == dest.surface()) {
        DetachSource(from, mapping);
    } else {
        mapping.pixels = from.Row(0);
        mapping.stride = cairo_image_surface_get_stride(from.surface()) / 4;
    }
    if (mapping.pixels == nullptr) {
        return TRUE;  // nothing of the source lies inside its picture
    }
    return Run(dest, logical, mapping, rop, pattern) ? TRUE : FALSE;
}

RECT Rect(int x, int y, int width, int height) {
    return RECT{x, y, x + width, y + height};
}

bool InsidePicture(const DrawingSurface& picture, const RECT& logical) {
    const POINT shift = picture.shift();
    return logical.left + shift.x >= 0 && logical.top + shift.y >= 0 &&
           logical.right + shift.x <= picture.width() &&
           logical.bottom + shift.y <= picture.height();
}

// A copy of part of a picture, made opaque when its alpha is to be ignored.
SurfacePtr CopyRegionOf(const DrawingSurface& source, const RECT& rect, bool keepAlpha) {
    SurfacePtr copy = NewArgbSurface(rect.right - rect.left, rect.bottom - rect.top);
    if (!copy) {
        return nullptr;
    }
    CairoPtr cr(cairo_create(copy.get()));
    cairo_set_source_surface(cr.get(), source.surface(), -(rect.left + source.shift().x),
                             -(rect.top + source.shift().y));
    cairo_set_operator(cr.get(), CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr.get());
    cr.reset();
    if (!keepAlpha) {
        cairo_surface_flush(copy.get());
        auto* pixels = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(copy.get()));
        const int count = cairo_image_surface_get_stride(copy.get()) / 4 *
                          cairo_image_surface_get_height(copy.get());
        for (int i = 0; i < count; ++i) {
            pixels[i] |= kAlpha;
        }
        cairo_surface_mark_dirty(copy.get());
    }
    return copy;
}

}  // namespace
}  // namespace platform::gdi

using namespace platform::gdi;

BOOL BitBlt(HDC dst, int x, int y, int width, int height, HDC src, int srcX, int srcY, DWORD rop) {
    return Blit(dst, Rect(x, y, width, height), src, Rect(srcX, srcY, width, height), rop);
}

BOOL StretchBlt(HDC dst, int x, int y, int width, int height, HDC src, int srcX, int srcY,
                int srcWidth, int srcHeight, DWORD rop) {
    return Blit(dst, Rect(x, y, width, height), src, Rect(srcX, srcY, srcWidth, srcHeight), rop);
}

BOOL PatBlt(HDC dc, int x, int y, int width, int height, DWORD rop) {
    if (UsesSource(rop)) {
        return FALSE;
    }
    return Blit(dc, Rect(x, y, width, height), nullptr, Rect(0, 0, 0, 0), rop);
}

BOOL AlphaBlend(HDC dst, int x, int y, int width, int height, HDC src, int srcX, int srcY,
                int srcWidth, int srcHeight, BLENDFUNCTION blend) {
    if (blend.BlendOp != AC_SRC_OVER || width <= 0 || height <= 0 || srcWidth <= 0 ||
        srcHeight <= 0) {
        return FALSE;
    }
    SurfacePtr picture;
    {
        DrawingSurface from(src);
        const RECT source = Rect(srcX, srcY, srcWidth, srcHeight);
        if (!from || !InsidePicture(from, source)) {
            return FALSE;
        }
        picture = CopyRegionOf(from, source, (blend.AlphaFormat & AC_SRC_ALPHA) != 0);
    }
    DrawingSurface dest(dst);
    if (!dest || !picture) {
        return FALSE;
    }
    CairoPtr cr = dest.Cairo();
    cairo_rectangle(cr.get(), x, y, width, height);
    cairo_clip(cr.get());
    cairo_translate(cr.get(), x, y);
    cairo_scale(cr.get(), static_cast<double>(width) / srcWidth,
                static_cast<double>(height) / srcHeight);
    cairo_set_source_surface(cr.get(), picture.get(), 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr.get()), CAIRO_FILTER_NEAREST);
    cairo_paint_with_alpha(cr.get(), blend.SourceConstantAlpha / 255.0);
    return TRUE;
}
