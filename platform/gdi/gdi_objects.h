// The objects behind drawing handles, and the table that tells live handles from stale ones.
#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "platform/gdi/cairo_ptr.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/gdi_internal.h"

struct GdiObject {
    GdiObject(platform::gdi::GdiKind kind, bool stock) : kind(kind), stock(stock) {}
    virtual ~GdiObject() = default;
    GdiObject(const GdiObject&) = delete;
    GdiObject& operator=(const GdiObject&) = delete;

    const platform::gdi::GdiKind kind;
    const bool stock;            // never freed
    int selections = 0;          // DC states holding it
    bool deletePending = false;  // deleted while selected: freed when the last DC lets go
};

namespace platform::gdi {

struct BitmapObject final : GdiObject {
    BitmapObject(SurfacePtr picture, bool dibSection, bool stock = false)
        : GdiObject(GdiKind::Bitmap, stock), surface(std::move(picture)), dibSection(dibSection) {}
    SurfacePtr surface;  // ARGB32 image surface
    bool dibSection;
};

struct BrushObject final : GdiObject {
    BrushObject(std::optional<COLORREF> colour, bool stock = false)
        : GdiObject(GdiKind::Brush, stock), colour(colour) {}
    std::optional<COLORREF> colour;  // none: the hollow brush
};

struct PenObject final : GdiObject {
    PenObject(int style, int width, COLORREF colour, bool stock = false)
        : GdiObject(GdiKind::Pen, stock), style(style), width(width), colour(colour) {}
    int style;
    int width;
    COLORREF colour;
};

// A font's cell in whole pixels, as text metrics report it.
struct FontMetrics {
    int ascent = 0;
    int descent = 0;
    int internalLeading = 0;
    int averageCharWidth = 0;
    int maxCharWidth = 0;
};

// Pango's description of the font and its metrics are worked out when first asked for: making
// a font (every device context selects one) costs nothing until text is measured or drawn.
struct FontObject final : GdiObject {
    FontObject(const LOGFONTW& logFont, bool stock)
        : GdiObject(GdiKind::Font, stock), logFont(logFont) {}
    const PangoFontDescription* Description() const;
    const FontMetrics& Metrics() const;

    LOGFONTW logFont;

private:
    void Resolve() const;
    mutable FontDescriptionPtr description_;
    mutable FontMetrics metrics_;
};

struct RegionObject final : GdiObject {
    explicit RegionObject(RegionPtr region)
        : GdiObject(GdiKind::Region, false), region(std::move(region)) {}
    RegionPtr region;
};

// Adds a new object to the table of live handles and returns its handle.
HGDIOBJ Register(GdiObject* object);
// The live object of that kind behind a handle, or null.
GdiObject* Lookup(HGDIOBJ handle, GdiKind kind);
BitmapObject* AsBitmap(HGDIOBJ handle);
BrushObject* AsBrush(HGDIOBJ handle);
FontObject* AsFont(HGDIOBJ handle);
RegionObject* AsRegion(HGDIOBJ handle);

// A DC state starts or stops holding an object; a pending deletion happens on the last release.
void Retain(GdiObject* object);
void Release(GdiObject* object);

// Stock objects, made on first use.
BitmapObject* DefaultBitmap();  // the 1x1 bitmap of a fresh memory DC
BrushObject* StockBrush(int index);
PenObject* StockPen(int index);
FontObject* StockFont(int index);

// The colour a brush handle fills with (none for the hollow brush); false when the handle is
// neither a live brush nor a system colour index plus one.
bool ResolveBrush(HBRUSH handle, std::optional<COLORREF>* colour);

// An owning reference to a selected object: keeps a deleted object alive while held.
class Selection {
public:
    Selection() = default;
    explicit Selection(GdiObject* object) : object_(object) { Retain(object_); }
    Selection(const Selection& other) : Selection(other.object_) {}
    Selection& operator=(const Selection& other) {
        Selection copy(other);
        std::swap(object_, copy.object_);
        return *this;
    }
    ~Selection() { Release(object_); }
    GdiObject* get() const { return object_; }

private:
    GdiObject* object_ = nullptr;
};

// What SaveDC keeps and RestoreDC brings back.
struct DcState {
    Selection bitmap;  // memory DCs only
    Selection brush;
    Selection pen;
    Selection font;
    int bkMode = OPAQUE;
    COLORREF bkColor = RGB(255, 255, 255);
    COLORREF textColor = RGB(0, 0, 0);
    POINT viewportOrg{0, 0};
    RegionPtr clip;  // device coordinates; null: no clip of the DC's own

    DcState() = default;
    DcState(const DcState& other);
    DcState& operator=(const DcState& other);
    DcState(DcState&&) = default;
    DcState& operator=(DcState&&) = default;
};

}  // namespace platform::gdi

struct DeviceContextObject {
    enum class Kind { Memory, Surface };
    explicit DeviceContextObject(Kind kind) : kind(kind) {}

    const Kind kind;
    // Surface DCs: the target, where DC (0,0) lies on it, and the clip given by the window model.
    platform::gdi::SurfacePtr target;
    POINT origin{0, 0};
    platform::gdi::RegionPtr targetClip;

    platform::gdi::DcState state;
    std::vector<platform::gdi::DcState> saved;
};

namespace platform::gdi {

// The live DC behind a handle, or null.
DeviceContextObject* AsDc(HDC handle);
// The font a DC draws text with.
FontObject& SelectedFont(const DeviceContextObject& dc);

}  // namespace platform::gdi

struct IconObject {
    std::vector<platform::gdi::SurfacePtr> images;
    bool shared = false;  // from LoadIcon: lives as long as the program
};
