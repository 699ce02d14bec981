#include "platform/gdi/decoded_picture.h"
#include "platform/gdi/drawing_surface.h"
#include "platform/gdi/gdiplus.h"

namespace Gdiplus {

Graphics::Graphics(HDC dc) : dc_(dc) {
    if (!platform::gdiplus_state::IsStarted()) {
        status_ = GdiplusNotInitialized;
    } else if (platform::gdi::AsDc(dc) == nullptr) {
        status_ = InvalidParameter;
    }
}

Status Graphics::SetSmoothingMode(SmoothingMode mode) {
    if (mode < SmoothingModeDefault || mode > SmoothingModeAntiAlias) {
        return status_ = InvalidParameter;
    }
    smoothing_ = mode;
    return status_ = Ok;
}

Status Graphics::DrawImage(Image* image, int x, int y) {
    if (image == nullptr) {
        return status_ = InvalidParameter;
    }
    return DrawImage(image, x, y, static_cast<int>(image->GetWidth()),
                     static_cast<int>(image->GetHeight()));
}

Status Graphics::DrawImage(Image* image, int x, int y, int width, int height) {
    if (!platform::gdiplus_state::IsStarted()) {
        return status_ = GdiplusNotInitialized;
    }
    if (image == nullptr || width < 0 || height < 0) {
        return status_ = InvalidParameter;
    }
    cairo_surface_t* picture = image->picture_ ? image->picture_->Surface() : nullptr;
    if (picture == nullptr) {
        return status_ = InvalidParameter;
    }
    platform::gdi::DrawingSurface surface(dc_);
    if (!surface) {
        return status_ = InvalidParameter;
    }
    if (width == 0 || height == 0) {
        return status_ = Ok;
    }
    const int pictureWidth = static_cast<int>(image->GetWidth());
    const int pictureHeight = static_cast<int>(image->GetHeight());
    const bool sameSize = width == pictureWidth && height == pictureHeight;

    platform::gdi::CairoPtr cr = surface.Cairo();
    cairo_t* c = cr.get();
    cairo_rectangle(c, x, y, width, height);
    cairo_clip(c);
    cairo_translate(c, x, y);
    cairo_scale(c, static_cast<double>(width) / pictureWidth,
                static_cast<double>(height) / pictureHeight);
    cairo_set_source_surface(c, picture, 0, 0);
    cairo_pattern_t* source = cairo_get_source(c);
    cairo_pattern_set_extend(source, CAIRO_EXTEND_PAD);
    cairo_pattern_set_filter(source, sameSize || smoothing_ == SmoothingModeNone
                                         ? CAIRO_FILTER_NEAREST
                                         : CAIRO_FILTER_BILINEAR);
    cairo_paint(c);
    return status_ = Ok;
}

}  // namespace Gdiplus
