// The game window's title-bar buttons and their mask. The buttons stand at y -1 on the
// title bar, so each carries the band one row up and the band shows around its key.
#include "res/generator/families.h"
#include "res/generator/frame_style.h"
#include "res/generator/glyphs.h"
#include "res/generator/key_face.h"
#include "res/generator/palette.h"
#include "res/resource.h"

namespace artwork {

namespace {

constexpr int kWidth = 33;
constexpr int kHeight = 36;
constexpr int kTitleRowOfTop = -1;
// The key spans title rows 8..30, level with the portal buttons.
constexpr int kKeyTop = 8 - kTitleRowOfTop;
constexpr int kKeyHeight = 23;
constexpr int kKeyLeft = 3;
constexpr int kKeyWidth = 27;
constexpr double kGlyphSize = 10.0;

using GlyphDrawer = void (*)(cairo_t*, double, double, double);

struct TitleButton {
    UINT normalId;
    UINT downId;
    const char* name;
    GlyphDrawer glyph;
    KeyState downState;
};

constexpr TitleButton kButtons[] = {
    {IDB_MAXRESTORE, IDB_MAXRESTORE_DOWN, "maxrestore", DrawRestoreGlyph, KeyState::kLit},
    {IDB_REFRESH, IDB_REFRESH_DOWN, "refresh", DrawRefreshGlyph, KeyState::kLit},
    {IDB_EXIT, IDB_EXIT_DOWN, "exit", DrawCloseGlyph, KeyState::kDanger},
    {IDB_MIN, IDB_MIN_DOWN, "minimise", DrawMinimiseGlyph, KeyState::kLit},
};

SurfacePtr DrawButton(const TitleButton& button, KeyState state) {
    SurfacePtr surface = NewSurface(CAIRO_FORMAT_RGB24, kWidth, kHeight);
    const ContextPtr cr = NewContext(surface.get());
    PaintTitleBand(cr.get(), kWidth, kHeight, kTitleRowOfTop, TitleEnd::kNone);
    DrawKeyFace(cr.get(), kKeyLeft, kKeyTop, kKeyWidth, kKeyHeight, state);
    SetSource(cr.get(), StyleOf(state).ink);
    button.glyph(cr.get(), kKeyLeft + kKeyWidth / 2.0, kKeyTop + kKeyHeight / 2.0, kGlyphSize);
    return surface;
}

// No white pixel: the whole picture belongs to the button.
SurfacePtr DrawMask() {
    SurfacePtr surface = NewSurface(CAIRO_FORMAT_RGB24, kWidth, kHeight);
    FillRect(NewContext(surface.get()).get(), 0, 0, kWidth, kHeight, {0, 0, 0});
    return surface;
}

}  // namespace

void AddTitleButtons(ArtworkSet& set) {
    for (const TitleButton& button : kButtons) {
        const std::string name = std::string("title-") + button.name;
        set.AddBitmap(button.normalId, name, DrawButton(button, KeyState::kResting).get(),
                      DibDepth::kRgb24);
        set.AddBitmap(button.downId, name + "-down", DrawButton(button, button.downState).get(),
                      DibDepth::kRgb24);
    }
    set.AddBitmap(IDB_TITLE_MASK, "title-mask", DrawMask().get(), DibDepth::kRgb24);
}

}  // namespace artwork
