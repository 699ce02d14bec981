// The game window's frame: border tiles, bottom corners and the title bar's three pieces.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <stdexcept>

#include "res/generator/emblem.h"
#include "res/generator/families.h"
#include "res/generator/frame_style.h"
#include "res/generator/palette.h"
#include "res/generator/text.h"
#include "res/resource.h"

namespace artwork {

namespace {

// Side tiles are 15 pixels long. kLast is the innermost depth index across the border's width.
constexpr int kTileLength = 15;
constexpr int kLast = kBorderWidth - 1;
constexpr double kNameLeft = 33;
// The launcher writes its welcome text over the title bar from x 100 on.
constexpr double kWelcomeLeft = 100;

using ShadeAt = std::function<Colour(int x, int y)>;

// Fills the pixels one by one and packs each colour into cairo's native RGB24 word. Components
// must be 0..255, or they spill into the neighbouring channel.
SurfacePtr ShadedPicture(int width, int height, const ShadeAt& shade) {
    SurfacePtr surface = NewSurface(CAIRO_FORMAT_RGB24, width, height);
    unsigned char* pixels = cairo_image_surface_get_data(surface.get());
    const int stride = cairo_image_surface_get_stride(surface.get());
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const Colour c = shade(x, y);
            const std::uint32_t pixel = 0xFF000000u | static_cast<std::uint32_t>(c.r) << 16 |
                                        static_cast<std::uint32_t>(c.g) << 8 |
                                        static_cast<std::uint32_t>(c.b);
            std::memcpy(pixels + y * stride + x * 4, &pixel, sizeof pixel);
        }
    }
    // After writing the pixels directly, this tells cairo the data changed before anything else
    // uses the surface.
    cairo_surface_mark_dirty(surface.get());
    return surface;
}

// Each pixel's shade comes from its depth from the window's outer edge. That depth is x on the
// left, mirrored on the right, and counted up from the bottom row on the bottom tile.
void AddBorders(ArtworkSet& set) {
    // Depth is measured from the window's outer edge; a corner takes the nearer edge.
    const auto left =
        ShadedPicture(kBorderWidth, kTileLength, [](int x, int) { return BorderShade(x); });
    const auto right =
        ShadedPicture(kBorderWidth, kTileLength, [](int x, int) { return BorderShade(kLast - x); });
    const auto bottom = ShadedPicture(kBorderWidth, kBorderWidth,
                                      [](int, int y) { return BorderShade(kLast - y); });
    // In the bottom-left corner, the pixel at x 1 on the last row takes depth 0 from the bottom
    // edge, because the nearer edge wins.
    const auto cornerLeft = ShadedPicture(kBorderWidth, kBorderWidth, [](int x, int y) {
        return BorderShade(std::min(x, kLast - y));
    });
    const auto cornerRight = ShadedPicture(kBorderWidth, kBorderWidth, [](int x, int y) {
        return BorderShade(std::min(kLast - x, kLast - y));
    });
    set.AddBitmap(IDB_FRAME_LEFT, "frame-left", left.get(), DibDepth::kRgb24);
    set.AddBitmap(IDB_FRAME_RIGHT, "frame-right", right.get(), DibDepth::kRgb24);
    set.AddBitmap(IDB_FRAME_BOTTOM, "frame-bottom", bottom.get(), DibDepth::kRgb24);
    set.AddBitmap(IDB_FRAME_CORNER_LEFT, "frame-corner-left", cornerLeft.get(), DibDepth::kRgb24);
    set.AddBitmap(IDB_FRAME_CORNER_RIGHT, "frame-corner-right", cornerRight.get(),
                  DibDepth::kRgb24);
}

// The emblem and the game's name, kept left of the welcome text.
void DrawTitleMark(cairo_t* cr) {
    const double centreY = kTitleBandCentre;
    cairo_save(cr);
    // The glow is clipped to the left piece's interior, inside the outer lines and stopping 8
    // pixels short of the title height.
    cairo_rectangle(cr, kOuterLines, kOuterLines, kTitleLeftWidth, kTitleHeight - 8);
    cairo_clip(cr);
    cairo_pattern_t* glow = cairo_pattern_create_radial(19, centreY, 0, 19, centreY, 40);
    AddStop(glow, 0, palette::kAmber, 0.14);
    AddStop(glow, 1, palette::kAmber, 0.0);
    cairo_set_source(cr, glow);
    cairo_paint(cr);
    cairo_pattern_destroy(glow);
    cairo_restore(cr);

    // At 22 pixels the emblem is below DrawEmblem's 24-pixel threshold, so its small gem is left
    // out.
    DrawEmblem(cr, 19, centreY, 22);

    const TextLine name(cr, "Vorlane", {kSerifFamilies, 14, PANGO_WEIGHT_BOLD});
    const TextBox ink = name.Ink();
    // This puts the name's ink edge at x 33, just right of the emblem, and centres it vertically
    // on the band.
    const double x = kNameLeft - ink.x;
    const double y = centreY - ink.y - ink.height / 2.0;
    // The ink must end at least 6 pixels before x 100, so its width can be at most 61. A wider
    // name makes generation throw.
    if (kNameLeft + ink.width > kWelcomeLeft - 6) {
        throw std::logic_error("the game's name runs into the welcome text");
    }
    // A dark copy one pixel lower is filled first, then the gold fill goes over it.
    name.AddPath(x, y + 1);
    SetSource(cr, palette::kInk, 0.85);
    cairo_fill(cr);
    cairo_pattern_t* gold = cairo_pattern_create_linear(0, centreY - 7, 0, centreY + 7);
    AddStop(gold, 0, palette::kAmberGlow);
    AddStop(gold, 1, palette::kAmber);
    name.AddPath(x, y);
    cairo_set_source(cr, gold);
    cairo_fill(cr);
    cairo_pattern_destroy(gold);
}

void AddTitleBar(ArtworkSet& set) {
    const SurfacePtr left = NewTitlePiece(kTitleLeftWidth, TitleEnd::kLeft, CAIRO_FORMAT_ARGB32);
    // The temporary context lives until the end of this statement, so the drawing is finished
    // before the piece is encoded.
    DrawTitleMark(NewContext(left.get()).get());
    const SurfacePtr middle =
        NewTitlePiece(kTitleMiddleWidth, TitleEnd::kNone, CAIRO_FORMAT_ARGB32);
    const SurfacePtr right = NewTitlePiece(kTitleRightWidth, TitleEnd::kRight, CAIRO_FORMAT_ARGB32);
    // The three pieces are encoded as 32-bit bitmaps from ARGB32 surfaces. Only the left piece
    // carries the title mark.
    set.AddBitmap(IDB_TITLE_LEFT, "title-left", left.get(), DibDepth::kRgba32);
    set.AddBitmap(IDB_TITLE_MIDDLE, "title-middle", middle.get(), DibDepth::kRgba32);
    set.AddBitmap(IDB_TITLE_RIGHT, "title-right", right.get(), DibDepth::kRgba32);
}

}  // namespace

// The border tiles are added first, then the title bar's three pieces.
void AddFrame(ArtworkSet& set) {
    AddBorders(set);
    AddTitleBar(set);
}

}  // namespace artwork
