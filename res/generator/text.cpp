#include "res/generator/text.h"

#include <stdexcept>

namespace artwork {

namespace {

void UseRepeatableRendering(PangoLayout* layout) {
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    pango_cairo_context_set_font_options(pango_layout_get_context(layout), options);
    cairo_font_options_destroy(options);
    pango_layout_context_changed(layout);
}

TextBox ToPixels(const PangoRectangle& r) {
    return {static_cast<double>(r.x) / PANGO_SCALE, static_cast<double>(r.y) / PANGO_SCALE,
            static_cast<double>(r.width) / PANGO_SCALE,
            static_cast<double>(r.height) / PANGO_SCALE};
}

}  // namespace

TextLine::TextLine(cairo_t* cr, std::string_view utf8, const Font& font)
    : cr_(cr), layout_(pango_cairo_create_layout(cr)) {
    if (layout_ == nullptr) {
        throw std::runtime_error("cannot create a text layout");
    }
    UseRepeatableRendering(layout_);

    PangoFontDescription* description = pango_font_description_from_string(font.families);
    pango_font_description_set_absolute_size(description, font.pixelSize * PANGO_SCALE);
    pango_font_description_set_weight(description, font.weight);
    pango_layout_set_font_description(layout_, description);
    pango_font_description_free(description);

    if (font.letterSpacing != 0.0) {
        PangoAttrList* attributes = pango_attr_list_new();
        pango_attr_list_insert(attributes, pango_attr_letter_spacing_new(
                                               static_cast<int>(font.letterSpacing * PANGO_SCALE)));
        pango_layout_set_attributes(layout_, attributes);
        pango_attr_list_unref(attributes);
    }
    pango_layout_set_text(layout_, utf8.data(), static_cast<int>(utf8.size()));
}

TextLine::~TextLine() {
    g_object_unref(layout_);
}

TextBox TextLine::Logical() const {
    PangoRectangle ink;
    PangoRectangle logical;
    pango_layout_get_extents(layout_, &ink, &logical);
    return ToPixels(logical);
}

TextBox TextLine::Ink() const {
    PangoRectangle ink;
    PangoRectangle logical;
    pango_layout_get_extents(layout_, &ink, &logical);
    return ToPixels(ink);
}

void TextLine::AddPath(double x, double y) const {
    cairo_move_to(cr_, x, y);
    pango_cairo_layout_path(cr_, layout_);
}

void TextLine::AddPathCentred(double cx, double cy) const {
    const TextBox ink = Ink();
    AddPath(cx - ink.x - ink.width / 2.0, cy - ink.y - ink.height / 2.0);
}

}  // namespace artwork
