#include <memory>
#include <unordered_set>

#include "platform/backend/backend.h"
#include "platform/gdi/gdi_objects.h"

namespace platform::gdi {
namespace {

std::unordered_set<DeviceContextObject*>& LiveDcs() {
    // Never destroyed, so handles stay usable while the program ends.
    static auto& dcs = *new std::unordered_set<DeviceContextObject*>;
    return dcs;
}

HDC NewDc(DeviceContextObject::Kind kind) {
    auto* dc = new DeviceContextObject(kind);
    dc->state.brush = Selection(StockBrush(WHITE_BRUSH));
    dc->state.pen = Selection(StockPen(BLACK_PEN));
    dc->state.font = Selection(StockFont(SYSTEM_FONT));
    if (kind == DeviceContextObject::Kind::Memory) {
        dc->state.bitmap = Selection(DefaultBitmap());
    }
    LiveDcs().insert(dc);
    return dc;
}

void FreeDc(DeviceContextObject* dc) {
    LiveDcs().erase(dc);
    delete dc;
}

Selection* SlotFor(DcState& state, GdiKind kind) {
    switch (kind) {
        case GdiKind::Bitmap:
            return &state.bitmap;
        case GdiKind::Brush:
            return &state.brush;
        case GdiKind::Pen:
            return &state.pen;
        case GdiKind::Font:
            return &state.font;
        case GdiKind::Region:
            return nullptr;
    }
    return nullptr;
}

}  // namespace

DeviceContextObject* AsDc(HDC handle) {
    return handle != nullptr && LiveDcs().count(handle) != 0 ? handle : nullptr;
}

FontObject& SelectedFont(const DeviceContextObject& dc) {
    auto* font = static_cast<FontObject*>(dc.state.font.get());
    return font != nullptr ? *font : *StockFont(SYSTEM_FONT);
}

HDC CreateSurfaceDC(cairo_surface_t* target, POINT origin, const cairo_region_t* clip) {
    if (target == nullptr || cairo_surface_get_type(target) != CAIRO_SURFACE_TYPE_IMAGE ||
        cairo_image_surface_get_format(target) != CAIRO_FORMAT_ARGB32) {
        return nullptr;
    }
    HDC dc = NewDc(DeviceContextObject::Kind::Surface);
    dc->target.reset(cairo_surface_reference(target));
    dc->origin = origin;
    if (clip != nullptr) {
        dc->targetClip.reset(cairo_region_copy(clip));
    }
    return dc;
}

void ReleaseSurfaceDC(HDC handle) {
    DeviceContextObject* dc = AsDc(handle);
    if (dc != nullptr && dc->kind == DeviceContextObject::Kind::Surface) {
        FreeDc(dc);
    }
}

cairo_surface_t* SelectedBitmapSurface(HDC handle) {
    const DeviceContextObject* dc = AsDc(handle);
    if (dc == nullptr || dc->kind != DeviceContextObject::Kind::Memory ||
        dc->state.bitmap.get() == DefaultBitmap()) {
        return nullptr;
    }
    return CurrentPixels(static_cast<BitmapObject*>(dc->state.bitmap.get())->surface.get());
}

}  // namespace platform::gdi

using namespace platform::gdi;

HDC CreateCompatibleDC(HDC) {
    return NewDc(DeviceContextObject::Kind::Memory);
}

BOOL DeleteDC(HDC handle) {
    DeviceContextObject* dc = AsDc(handle);
    if (dc == nullptr || dc->kind != DeviceContextObject::Kind::Memory) {
        return FALSE;
    }
    FreeDc(dc);
    return TRUE;
}

HGDIOBJ SelectObject(HDC handle, HGDIOBJ object) {
    DeviceContextObject* dc = AsDc(handle);
    if (dc == nullptr || object == nullptr) {
        return nullptr;
    }
    if (AsRegion(object) != nullptr) {
        // Selecting a region sets the clip and answers with the clip's complexity.
        return reinterpret_cast<HGDIOBJ>(static_cast<INT_PTR>(SelectClipRgn(handle, object)));
    }
    GdiObject* live = nullptr;
    for (GdiKind kind : {GdiKind::Bitmap, GdiKind::Brush, GdiKind::Pen, GdiKind::Font}) {
        live = live != nullptr ? live : Lookup(object, kind);
    }
    if (live == nullptr ||
        (live->kind == GdiKind::Bitmap && dc->kind != DeviceContextObject::Kind::Memory)) {
        return nullptr;
    }
    Selection* slot = SlotFor(dc->state, live->kind);
    HGDIOBJ previous = slot->get();
    *slot = Selection(live);
    return previous;
}

HGDIOBJ GetCurrentObject(HDC handle, UINT type) {
    DeviceContextObject* dc = AsDc(handle);
    if (dc == nullptr) {
        return nullptr;
    }
    switch (type) {
        case OBJ_BITMAP:
            return dc->state.bitmap.get();
        case OBJ_BRUSH:
            return dc->state.brush.get();
        case OBJ_PEN:
            return dc->state.pen.get();
        case OBJ_FONT:
            return dc->state.font.get();
        default:
            return nullptr;
    }
}

int SaveDC(HDC handle) {
    DeviceContextObject* dc = AsDc(handle);
    if (dc == nullptr) {
        return 0;
    }
    dc->saved.push_back(dc->state);
    return static_cast<int>(dc->saved.size());
}

BOOL RestoreDC(HDC handle, int saved) {
    DeviceContextObject* dc = AsDc(handle);
    if (dc == nullptr) {
        return FALSE;
    }
    const int depth = static_cast<int>(dc->saved.size());
    const int level = saved < 0 ? depth + 1 + saved : saved;
    if (saved == 0 || level < 1 || level > depth) {
        return FALSE;
    }
    dc->state = std::move(dc->saved[level - 1]);
    dc->saved.resize(level - 1);
    return TRUE;
}

namespace {

template <class T>
T Exchange(T& field, T value) {
    T previous = field;
    field = value;
    return previous;
}

}  // namespace

int SetBkMode(HDC handle, int mode) {
    DeviceContextObject* dc = AsDc(handle);
    if (dc == nullptr || (mode != TRANSPARENT && mode != OPAQUE)) {
        return 0;
    }
    return Exchange(dc->state.bkMode, mode);
}

COLORREF SetBkColor(HDC handle, COLORREF colour) {
    DeviceContextObject* dc = AsDc(handle);
    return dc != nullptr ? Exchange(dc->state.bkColor, colour & 0xFFFFFF) : CLR_INVALID;
}

COLORREF GetBkColor(HDC handle) {
    const DeviceContextObject* dc = AsDc(handle);
    return dc != nullptr ? dc->state.bkColor : CLR_INVALID;
}

COLORREF SetTextColor(HDC handle, COLORREF colour) {
    DeviceContextObject* dc = AsDc(handle);
    return dc != nullptr ? Exchange(dc->state.textColor, colour & 0xFFFFFF) : CLR_INVALID;
}

COLORREF GetTextColor(HDC handle) {
    const DeviceContextObject* dc = AsDc(handle);
    return dc != nullptr ? dc->state.textColor : CLR_INVALID;
}

int GetDeviceCaps(HDC, int index) {
    switch (index) {
        case HORZRES: {
            const RECT screen = platform::TheBackend().ScreenRect();
            return screen.right - screen.left;
        }
        case VERTRES: {
            const RECT screen = platform::TheBackend().ScreenRect();
            return screen.bottom - screen.top;
        }
        case LOGPIXELSX:
        case LOGPIXELSY:
            return 96;
        case BITSPIXEL:
            return 32;
        case PLANES:
            return 1;
        default:
            return 0;
    }
}

BOOL SetViewportOrgEx(HDC handle, int x, int y, LPPOINT previous) {
    DeviceContextObject* dc = AsDc(handle);
    if (dc == nullptr) {
        return FALSE;
    }
    const POINT old = Exchange(dc->state.viewportOrg, POINT{x, y});
    if (previous != nullptr) {
        *previous = old;
    }
    return TRUE;
}
