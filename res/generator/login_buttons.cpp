// The login layout's close and minimise buttons and their mask. The resting pictures are
// cut from the background where the buttons stand, so the buttons match it to the pixel;
// the pressed pictures light the same tab.
#include "res/generator/families.h"
#include "res/generator/login_tab.h"
#include "res/resource.h"

namespace artwork {

namespace {

SurfacePtr CutFromBackground(cairo_surface_t* background, PixelPoint origin) {
    SurfacePtr surface = NewSurface(CAIRO_FORMAT_RGB24, kLoginTabWidth, kLoginTabHeight);
    const ContextPtr cr = NewContext(surface.get());
    cairo_set_source_surface(cr.get(), background, -origin.x, -origin.y);
    cairo_paint(cr.get());
    return surface;
}

SurfacePtr DrawPressed(cairo_surface_t* background, PixelPoint origin, KeyState state,
                       LoginGlyph glyph) {
    SurfacePtr surface = CutFromBackground(background, origin);
    PaintLoginTab(NewContext(surface.get()).get(), {0, 0}, state, glyph);
    return surface;
}

// Black inside the tab, white outside.
SurfacePtr DrawMask() {
    SurfacePtr surface = NewSurface(CAIRO_FORMAT_RGB24, kLoginTabWidth, kLoginTabHeight);
    const ContextPtr cr = NewContext(surface.get());
    for (int y = 0; y < kLoginTabHeight; ++y) {
        for (int x = 0; x < kLoginTabWidth; ++x) {
            const Colour c = InsideLoginTab(x, y) ? Colour{0, 0, 0} : Colour{255, 255, 255};
            FillRect(cr.get(), x, y, 1, 1, c);
        }
    }
    return surface;
}

}  // namespace

void AddLoginButtons(ArtworkSet& set) {
    cairo_surface_t* background = set.Picture(IDR_BACKGROUND_PNG);
    set.AddBitmap(IDB_LOGIN_CLOSE, "login-close",
                  CutFromBackground(background, kLoginCloseAt).get(), DibDepth::kRgb24);
    set.AddBitmap(
        IDB_LOGIN_CLOSE_DOWN, "login-close-down",
        DrawPressed(background, kLoginCloseAt, KeyState::kDanger, LoginGlyph::kClose).get(),
        DibDepth::kRgb24);
    set.AddBitmap(IDB_LOGIN_MASK, "login-mask", DrawMask().get(), DibDepth::kRgb24);
    set.AddBitmap(IDB_LOGIN_MIN, "login-minimise",
                  CutFromBackground(background, kLoginMinimiseAt).get(), DibDepth::kRgb24);
    set.AddBitmap(
        IDB_LOGIN_MIN_DOWN, "login-minimise-down",
        DrawPressed(background, kLoginMinimiseAt, KeyState::kLit, LoginGlyph::kMinimise).get(),
        DibDepth::kRgb24);
}

}  // namespace artwork
