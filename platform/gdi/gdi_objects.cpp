#include "platform/gdi/gdi_objects.h"

#include <cstring>
#include <unordered_set>

namespace platform::gdi {
namespace {

std::unordered_set<GdiObject*>& LiveObjects() {
    // Never destroyed, so handles stay usable while the program ends.
    static auto& objects = *new std::unordered_set<GdiObject*>;
    return objects;
}

void Free(GdiObject* object) {
    LiveObjects().erase(object);
    delete object;
}

// Deleted objects still held by a DC are not live for callers any more.
GdiObject* Live(HGDIOBJ handle) {
    return handle != nullptr && LiveObjects().count(handle) != 0 && !handle->deletePending
               ? handle
               : nullptr;
}

}  // namespace

HGDIOBJ Register(GdiObject* object) {
    LiveObjects().insert(object);
    return object;
}

GdiObject* Lookup(HGDIOBJ handle, GdiKind kind) {
    GdiObject* object = Live(handle);
    return object != nullptr && object->kind == kind ? object : nullptr;
}

BitmapObject* AsBitmap(HGDIOBJ handle) {
    return static_cast<BitmapObject*>(Lookup(handle, GdiKind::Bitmap));
}
BrushObject* AsBrush(HGDIOBJ handle) {
    return static_cast<BrushObject*>(Lookup(handle, GdiKind::Brush));
}
FontObject* AsFont(HGDIOBJ handle) {
    return static_cast<FontObject*>(Lookup(handle, GdiKind::Font));
}
RegionObject* AsRegion(HGDIOBJ handle) {
    return static_cast<RegionObject*>(Lookup(handle, GdiKind::Region));
}

void Retain(GdiObject* object) {
    if (object != nullptr) {
        ++object->selections;
    }
}

void Release(GdiObject* object) {
    if (object != nullptr && --object->selections == 0 && object->deletePending) {
        Free(object);
    }
}

DcState::DcState(const DcState& other)
    : bitmap(other.bitmap),
      brush(other.brush),
      pen(other.pen),
      font(other.font),
      bkMode(other.bkMode),
      bkColor(other.bkColor),
      textColor(other.textColor),
      viewportOrg(other.viewportOrg),
      clip(other.clip ? cairo_region_copy(other.clip.get()) : nullptr) {}

DcState& DcState::operator=(const DcState& other) {
    if (this != &other) {
        *this = DcState(other);
    }
    return *this;
}

int LiveObjectCount() {
    int count = 0;
    for (const GdiObject* object : LiveObjects()) {
        count += object->stock ? 0 : 1;
    }
    return count;
}

}  // namespace platform::gdi

using namespace platform::gdi;

BOOL DeleteObject(HGDIOBJ handle) {
    GdiObject* object = Live(handle);
    if (object == nullptr) {
        return FALSE;
    }
    if (object->stock) {
        return TRUE;
    }
    if (object->selections > 0) {
        object->deletePending = true;
    } else {
        Free(object);
    }
    return TRUE;
}

HGDIOBJ GetStockObject(int index) {
    switch (index) {
        case WHITE_BRUSH:
        case LTGRAY_BRUSH:
        case GRAY_BRUSH:
        case DKGRAY_BRUSH:
        case BLACK_BRUSH:
        case NULL_BRUSH:
            return StockBrush(index);
        case WHITE_PEN:
        case BLACK_PEN:
        case NULL_PEN:
            return StockPen(index);
        case SYSTEM_FONT:
        case DEFAULT_GUI_FONT:
            return StockFont(index);
        default:
            return nullptr;
    }
}

UINT GetObjectType(HGDIOBJ handle) {
    const GdiObject* object = Live(handle);
    if (object == nullptr) {
        return 0;
    }
    switch (object->kind) {
        case GdiKind::Bitmap:
            return OBJ_BITMAP;
        case GdiKind::Brush:
            return OBJ_BRUSH;
        case GdiKind::Font:
            return OBJ_FONT;
        case GdiKind::Pen:
            return OBJ_PEN;
        case GdiKind::Region:
            return OBJ_REGION;
    }
    return 0;
}

namespace {

BITMAP DescribeBitmap(const BitmapObject& bitmap) {
    cairo_surface_t* surface = bitmap.surface.get();
    BITMAP description{};
    description.bmWidth = cairo_image_surface_get_width(surface);
    description.bmHeight = cairo_image_surface_get_height(surface);
    description.bmWidthBytes = cairo_image_surface_get_stride(surface);
    description.bmPlanes = 1;
    description.bmBitsPixel = 32;
    description.bmBits = bitmap.dibSection ? cairo_image_surface_get_data(surface) : nullptr;
    return description;
}

template <class T>
int CopyOut(const T& value, int bytes, LPVOID buffer) {
    if (buffer == nullptr) {
        return sizeof(T);
    }
    if (bytes < static_cast<int>(sizeof(T))) {
        return 0;
    }
    std::memcpy(buffer, &value, sizeof(T));
    return sizeof(T);
}

}  // namespace

int GetObjectW(HGDIOBJ handle, int bytes, LPVOID buffer) {
    if (const BitmapObject* bitmap = AsBitmap(handle)) {
        return CopyOut(DescribeBitmap(*bitmap), bytes, buffer);
    }
    if (const FontObject* font = AsFont(handle)) {
        return CopyOut(font->logFont, bytes, buffer);
    }
    return 0;
}
