#include <array>
#include <map>

#include "platform/gdi/gdi_objects.h"

namespace platform::gdi {
namespace {

// The classic system colours, by index.
constexpr std::array<COLORREF, 31> kSystemColours{
    RGB(200, 200, 200), RGB(0, 0, 0),       RGB(153, 180, 209), RGB(191, 205, 219),
    RGB(240, 240, 240), RGB(255, 255, 255), RGB(100, 100, 100), RGB(0, 0, 0),
    RGB(0, 0, 0),       RGB(0, 0, 0),       RGB(180, 180, 180), RGB(244, 247, 252),
    RGB(171, 171, 171), RGB(0, 120, 215),   RGB(255, 255, 255), RGB(240, 240, 240),
    RGB(160, 160, 160), RGB(109, 109, 109), RGB(0, 0, 0),       RGB(0, 0, 0),
    RGB(255, 255, 255), RGB(105, 105, 105), RGB(227, 227, 227), RGB(0, 0, 0),
    RGB(255, 255, 225), RGB(0, 0, 0),       RGB(0, 102, 204),   RGB(185, 209, 234),
    RGB(215, 228, 242), RGB(0, 120, 215),   RGB(240, 240, 240),
};

bool IsSystemColour(int index) {
    return index >= 0 && index < static_cast<int>(kSystemColours.size());
}

template <class T, class Make>
T* StockFromTable(std::map<int, T*>& table, int index, Make make) {
    auto found = table.find(index);
    if (found == table.end()) {
        T* object = make();
        Register(object);
        found = table.emplace(index, object).first;
    }
    return found->second;
}

}  // namespace

BrushObject* StockBrush(int index) {
    // Never destroyed, so handles stay usable while the program ends.
    static auto& brushes = *new std::map<int, BrushObject*>;
    return StockFromTable(brushes, index, [index] {
        switch (index) {
            case WHITE_BRUSH:
                return new BrushObject(RGB(255, 255, 255), true);
            case LTGRAY_BRUSH:
                return new BrushObject(RGB(192, 192, 192), true);
            case GRAY_BRUSH:
                return new BrushObject(RGB(128, 128, 128), true);
            case DKGRAY_BRUSH:
                return new BrushObject(RGB(64, 64, 64), true);
            case BLACK_BRUSH:
                return new BrushObject(RGB(0, 0, 0), true);
            default:
                return new BrushObject(std::nullopt, true);
        }
    });
}

PenObject* StockPen(int index) {
    // Never destroyed, so handles stay usable while the program ends.
    static auto& pens = *new std::map<int, PenObject*>;
    return StockFromTable(pens, index, [index] {
        switch (index) {
            case WHITE_PEN:
                return new PenObject(PS_SOLID, 1, RGB(255, 255, 255), true);
            case NULL_PEN:
                return new PenObject(PS_NULL, 1, RGB(0, 0, 0), true);
            default:
                return new PenObject(PS_SOLID, 1, RGB(0, 0, 0), true);
        }
    });
}

bool ResolveBrush(HBRUSH handle, std::optional<COLORREF>* colour) {
    if (const BrushObject* brush = AsBrush(handle)) {
        *colour = brush->colour;
        return true;
    }
    // Window classes and FillRect also take COLOR_xxx + 1 in place of a brush.
    const auto value = reinterpret_cast<UINT_PTR>(handle);
    if (value >= 1 && IsSystemColour(static_cast<int>(value) - 1)) {
        *colour = kSystemColours[value - 1];
        return true;
    }
    return false;
}

}  // namespace platform::gdi

using namespace platform::gdi;

HBRUSH CreateSolidBrush(COLORREF colour) {
    return Register(new BrushObject(colour & 0xFFFFFF));
}

DWORD GetSysColor(int index) {
    return IsSystemColour(index) ? kSystemColours[index] : 0;
}

HBRUSH GetSysColorBrush(int index) {
    if (!IsSystemColour(index)) {
        return nullptr;
    }
    // Never destroyed, so handles stay usable while the program ends.
    static auto& brushes = *new std::map<int, BrushObject*>;
    return StockFromTable(brushes, index,
                          [index] { return new BrushObject(kSystemColours[index], true); });
}
