// One line of text laid out with Pango, rendered the same way on every machine: grey
// antialiasing, no hinting, unhinted metrics.
#pragma once

#include <cairo.h>
#include <pango/pangocairo.h>

#include <string_view>

namespace artwork {

// Comma-separated families with fallbacks, a size in pixels, weight and extra letter spacing.
struct Font {
    const char* families;
    double pixelSize;
    PangoWeight weight = PANGO_WEIGHT_NORMAL;
    double letterSpacing = 0.0;
};

inline constexpr const char* kCjkFamilies = "WenQuanYi Micro Hei, DejaVu Sans";
inline constexpr const char* kSerifFamilies = "DejaVu Serif";
inline constexpr const char* kSansFamilies = "DejaVu Sans";

struct TextBox {
    double x;
    double y;
    double width;
    double height;
};

class TextLine {
public:
    TextLine(cairo_t* cr, std::string_view utf8, const Font& font);
    ~TextLine();
    TextLine(const TextLine&) = delete;
    TextLine& operator=(const TextLine&) = delete;

    // Boxes relative to the layout's top-left corner, in pixels.
    TextBox Logical() const;
    TextBox Ink() const;

    // Adds the glyph outlines to the current path, the layout's top-left corner at x, y.
    void AddPath(double x, double y) const;
    // The layout position that centres the inked glyphs on cx, cy.
    void AddPathCentred(double cx, double cy) const;

private:
    cairo_t* cr_;
    PangoLayout* layout_;
};

}  // namespace artwork
