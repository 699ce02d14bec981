// The call button's two faces and the chat window's title piece, all marked by the speech
// bubble.
#include <numbers>

#include "res/generator/families.h"
#include "res/generator/frame_style.h"
#include "res/generator/glyphs.h"
#include "res/generator/palette.h"
#include "res/resource.h"

namespace artwork {

namespace {

constexpr int kCallWidth = 150;
constexpr int kCallHeight = 28;
constexpr int kStripePeriod = 6;

// A bubble lit from within: a soft amber halo, then the bubble itself.
void DrawGlowingBubble(cairo_t* cr, double cx, double cy, double size) {
    const double haloRadius = size * 0.75;
    cairo_pattern_t* halo = cairo_pattern_create_radial(cx, cy, 0, cx, cy, haloRadius);
    AddStop(halo, 0, palette::kAmber, 0.30);
    AddStop(halo, 1, palette::kAmber, 0.0);
    cairo_set_source(cr, halo);
    cairo_arc(cr, cx, cy, haloRadius, 0, 2 * std::numbers::pi);
    cairo_fill(cr);

    cairo_pattern_t* fill = cairo_pattern_create_linear(0, cy - size / 2, 0, cy + size / 2);
    AddStop(fill, 0, palette::kAmberGlow);
    AddStop(fill, 1, palette::kAmber);
    cairo_set_source(cr, fill);
    DrawSpeechBubble(cr, cx, cy, size, palette::kEmberDark);
    cairo_pattern_destroy(fill);
    cairo_pattern_destroy(halo);
}

// Fine diagonal stripes over a dark gradient, framed by a dim amber line.
void DrawCallBand(cairo_t* cr) {
    cairo_pattern_t* base = cairo_pattern_create_linear(0, 0, 0, kCallHeight);
    AddStop(base, 0, {30, 37, 52});
    AddStop(base, 1, {13, 17, 26});
    cairo_set_source(cr, base);
    cairo_paint(cr);
    cairo_pattern_destroy(base);

    cairo_save(cr);
    cairo_rectangle(cr, 1, 1, kCallWidth - 2, kCallHeight - 2);
    cairo_clip(cr);
    cairo_set_line_width(cr, 1.0);
    SetSource(cr, palette::kSteel, 0.10);
    for (int x = -kCallHeight; x < kCallWidth; x += kStripePeriod) {
        cairo_move_to(cr, x, kCallHeight);
        cairo_line_to(cr, x + kCallHeight, 0);
    }
    cairo_stroke(cr);
    cairo_restore(cr);

    cairo_set_line_width(cr, 1.0);
    SetSource(cr, palette::kAmberDim);
    cairo_rectangle(cr, 0.5, 0.5, kCallWidth - 1, kCallHeight - 1);
    cairo_stroke(cr);
    FillRect(cr, 1, 1, kCallWidth - 2, 1, {52, 62, 82});
}

SurfacePtr DrawCallFace(bool lit) {
    SurfacePtr surface = NewSurface(CAIRO_FORMAT_RGB24, kCallWidth, kCallHeight);
    const ContextPtr cr = NewContext(surface.get());
    DrawCallBand(cr.get());
    if (lit) {
        // Left of x 22, where the button's caption begins.
        DrawGlowingBubble(cr.get(), 12.5, kCallHeight / 2.0 + 1, 15);
    }
    return surface;
}

}  // namespace

void AddChat(ArtworkSet& set) {
    set.AddBitmap(IDB_CALL_LIT, "call-lit", DrawCallFace(true).get(), DibDepth::kRgb24);
    set.AddBitmap(IDB_CALL_DARK, "call-dark", DrawCallFace(false).get(), DibDepth::kRgb24);

    // The chat window's label is drawn from x 30, right of the bubble.
    const SurfacePtr title = NewTitlePiece(kTitleLeftWidth, TitleEnd::kLeft, CAIRO_FORMAT_RGB24);
    DrawGlowingBubble(NewContext(title.get()).get(), 17, kTitleBandCentre, 18);
    set.AddBitmap(IDB_CHAT_TITLE_LEFT, "chat-title-left", title.get(), DibDepth::kRgb24);
}

}  // namespace artwork
