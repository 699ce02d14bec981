// The Pango context all text is measured and drawn with: 96 dpi, greyscale antialiasing,
// whole-pixel advances.
#pragma once

#include <string>
#include <string_view>

#include "platform/gdi/cairo_ptr.h"

namespace platform::gdi {

PangoContext* TextContext();

// UTF-8 of wide text; zero and anything that is not a Unicode scalar value become U+FFFD.
std::string Utf8(std::wstring_view text);

// A single-paragraph layout of text in a font (none: the paragraph may break at newlines).
LayoutPtr NewLayout(const PangoFontDescription* font, std::wstring_view text, bool singleLine);

}  // namespace platform::gdi
