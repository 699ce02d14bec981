#include <pango/pangocairo.h>

#include <algorithm>
#include <cwchar>
#include <string>

#include "platform/gdi/drawing_surface.h"
#include "platform/gdi/text_context.h"

namespace platform::gdi {
namespace {

int CellHeight(const FontObject& font) {
    return font.Metrics().ascent + font.Metrics().descent;
}

void AddAttribute(PangoAttrList* list, PangoAttribute* attribute, unsigned start, unsigned end) {
    attribute->start_index = start;
    attribute->end_index = end;
    pango_attr_list_insert(list, attribute);
}

// A layout in the font, with its underline and strike-out; `underlined` is a range of the
// text's UTF-8 bytes to underline as well (a mnemonic).
LayoutPtr FontLayout(const FontObject& font, std::wstring_view text, bool singleLine,
                     std::pair<unsigned, unsigned> underlined = {0, 0}) {
    LayoutPtr layout = NewLayout(font.Description(), text, singleLine);
    AttrListPtr attributes(pango_attr_list_new());
    if (font.logFont.lfUnderline) {
        AddAttribute(attributes.get(), pango_attr_underline_new(PANGO_UNDERLINE_SINGLE), 0,
                     PANGO_ATTR_INDEX_TO_TEXT_END);
    }
    if (font.logFont.lfStrikeOut) {
        AddAttribute(attributes.get(), pango_attr_strikethrough_new(TRUE), 0,
                     PANGO_ATTR_INDEX_TO_TEXT_END);
    }
    if (underlined.second > underlined.first) {
        AddAttribute(attributes.get(), pango_attr_underline_new(PANGO_UNDERLINE_SINGLE),
                     underlined.first, underlined.second);
    }
    pango_layout_set_attributes(layout.get(), attributes.get());
    return layout;
}

PangoRectangle LogicalPixels(PangoLayout* layout) {
    PangoRectangle logical;
    pango_layout_get_pixel_extents(layout, nullptr, &logical);
    return logical;
}

RECT Intersection(const RECT& a, const RECT& b) {
    return RECT{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                std::min(a.bottom, b.bottom)};
}

// Draws a layout whose first baseline lies `ascent` below `cellTop`, clipped to `clip` if any.
void Paint(const DrawingSurface& surface, PangoLayout* layout, int x, int cellTop,
           const FontObject& font, COLORREF colour, const RECT* clip) {
    CairoPtr cr = surface.Cairo();
    if (clip != nullptr) {
        cairo_rectangle(cr.get(), clip->left, clip->top, clip->right - clip->left,
                        clip->bottom - clip->top);
        cairo_clip(cr.get());
    }
    cairo_set_source_rgb(cr.get(), GetRValue(colour) / 255.0, GetGValue(colour) / 255.0,
                         GetBValue(colour) / 255.0);
    const double baseline = pango_layout_get_baseline(layout) / static_cast<double>(PANGO_SCALE);
    cairo_move_to(cr.get(), x, cellTop + font.Metrics().ascent - baseline);
    pango_cairo_show_layout(cr.get(), layout);
}

// The cell behind text in the opaque background mode, limited to the clip if any.
void FillBackground(const DrawingSurface& surface, RECT cell, const RECT* clip) {
    const DcState& state = surface.dc().state;
    if (state.bkMode == OPAQUE) {
        FillPixels(surface, clip != nullptr ? Intersection(cell, *clip) : cell,
                   OpaquePixel(state.bkColor));
    }
}

std::wstring_view TextOf(LPCWSTR text, int count) {
    if (text == nullptr) {
        return {};
    }
    return count < 0 ? std::wstring_view(text) : std::wstring_view(text, count);
}

// Text with its mnemonic marks taken out: "&&" is a '&', and "&x" underlines x.
struct MnemonicText {
    std::wstring text;
    std::size_t underlined = std::wstring::npos;
};

MnemonicText TakeOutMnemonics(std::wstring_view text) {
    MnemonicText result;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != L'&') {
            result.text += text[i];
        } else if (i + 1 < text.size()) {
            if (text[i + 1] != L'&') {
                result.underlined = result.text.size();
            }
            result.text += text[++i];
        }
    }
    return result;
}

std::pair<unsigned, unsigned> Utf8Range(const std::wstring& text, std::size_t index) {
    if (index >= text.size()) {
        return {0, 0};
    }
    const auto start = static_cast<unsigned>(Utf8(std::wstring_view(text).substr(0, index)).size());
    return {start,
            start + static_cast<unsigned>(Utf8(std::wstring_view(text).substr(index, 1)).size())};
}

}  // namespace
}  // namespace platform::gdi

using namespace platform::gdi;

BOOL GetTextExtentPoint32W(HDC dc, LPCWSTR text, int count, SIZE* size) {
    const DeviceContextObject* context = AsDc(dc);
    if (context == nullptr || size == nullptr || count < 0 || (text == nullptr && count > 0)) {
        return FALSE;
    }
    const FontObject& font = SelectedFont(*context);
    int width = 0;
    if (count > 0) {
        pango_layout_get_pixel_size(FontLayout(font, TextOf(text, count), true).get(), &width,
                                    nullptr);
    }
    *size = SIZE{width, CellHeight(font)};
    return TRUE;
}

BOOL ExtTextOutW(HDC dc, int x, int y, UINT options, const RECT* rect, LPCWSTR text, UINT count,
                 const int*) {
    DrawingSurface surface(dc);
    if (!surface || (text == nullptr && count > 0) || count > INT32_MAX) {
        return FALSE;
    }
    const DcState& state = surface.dc().state;
    const RECT* clip = (options & ETO_CLIPPED) != 0 ? rect : nullptr;
    if ((options & ETO_OPAQUE) != 0 && rect != nullptr) {
        FillPixels(surface, *rect, OpaquePixel(state.bkColor));
    }
    if (count == 0) {
        return TRUE;
    }
    const FontObject& font = SelectedFont(surface.dc());
    LayoutPtr layout = FontLayout(font, TextOf(text, static_cast<int>(count)), true);
    const PangoRectangle logical = LogicalPixels(layout.get());
    FillBackground(surface, RECT{x, y, x + logical.width, y + CellHeight(font)}, clip);
    Paint(surface, layout.get(), x, y, font, state.textColor, clip);
    return TRUE;
}

BOOL TextOutW(HDC dc, int x, int y, LPCWSTR text, int count) {
    if (count < 0) {
        return FALSE;
    }
    return ExtTextOutW(dc, x, y, 0, nullptr, text, static_cast<UINT>(count), nullptr);
}

int DrawTextW(HDC dc, LPCWSTR text, int count, LPRECT rect, UINT format) {
    const DeviceContextObject* context = AsDc(dc);
    if (context == nullptr || rect == nullptr || (text == nullptr && count != 0)) {
        return 0;
    }
    const FontObject& font = SelectedFont(*context);
    const bool singleLine = (format & DT_SINGLELINE) != 0;
    const bool wrapping = !singleLine && (format & DT_WORDBREAK) != 0;
    const int rectWidth = std::max<LONG>(0, rect->right - rect->left);
    const int rectHeight = rect->bottom - rect->top;

    const MnemonicText shown = (format & DT_NOPREFIX) != 0
                                   ? MnemonicText{std::wstring(TextOf(text, count))}
                                   : TakeOutMnemonics(TextOf(text, count));
    if (shown.text.empty()) {
        if ((format & DT_CALCRECT) != 0) {
            rect->right = rect->left;
            rect->bottom = rect->top;
        }
        return 0;
    }
    LayoutPtr layout =
        FontLayout(font, shown.text, singleLine, Utf8Range(shown.text, shown.underlined));
    pango_layout_set_alignment(layout.get(), (format & DT_CENTER) != 0  ? PANGO_ALIGN_CENTER
                                             : (format & DT_RIGHT) != 0 ? PANGO_ALIGN_RIGHT
                                                                        : PANGO_ALIGN_LEFT);
    if (wrapping) {
        pango_layout_set_width(layout.get(), rectWidth * PANGO_SCALE);
        pango_layout_set_wrap(layout.get(), PANGO_WRAP_WORD_CHAR);
    } else if (singleLine && (format & DT_END_ELLIPSIS) != 0 && (format & DT_CALCRECT) == 0) {
        pango_layout_set_width(layout.get(), rectWidth * PANGO_SCALE);
        pango_layout_set_ellipsize(layout.get(), PANGO_ELLIPSIZE_END);
    }
    const PangoRectangle logical = LogicalPixels(layout.get());
    const int textHeight = singleLine ? CellHeight(font) : logical.height;

    if ((format & DT_CALCRECT) != 0) {
        rect->right = rect->left + logical.x + logical.width;
        rect->bottom = rect->top + textHeight;
        return textHeight;
    }

    // A wrapped layout aligns its own lines inside the rectangle; otherwise the block is placed.
    int x = rect->left;
    if (!wrapping && (format & DT_CENTER) != 0) {
        x += (rectWidth - logical.width) / 2;
    } else if (!wrapping && (format & DT_RIGHT) != 0) {
        x = rect->right - logical.width;
    }
    int y = rect->top;
    if (singleLine && (format & DT_VCENTER) != 0) {
        y += (rectHeight - textHeight) / 2;
    } else if (singleLine && (format & DT_BOTTOM) != 0) {
        y = rect->bottom - textHeight;
    }

    DrawingSurface surface(dc);
    if (surface) {
        const RECT* clip = (format & DT_NOCLIP) != 0 ? nullptr : rect;
        FillBackground(surface,
                       RECT{x + logical.x, y, x + logical.x + logical.width, y + textHeight}, clip);
        Paint(surface, layout.get(), x, y, font, context->state.textColor, clip);
    }
    return singleLine && (format & (DT_VCENTER | DT_BOTTOM)) != 0 ? y - rect->top + textHeight
                                                                  : textHeight;
}
