/*
 * Creates cairo image surfaces and contexts inside owning handles and turns a failed cairo status
 * into a runtime_error. It can also give an existing surface a second owner by taking another
 * reference.
 */
#include "res/generator/cairo_handles.h"

#include <stdexcept>
#include <string>

namespace artwork {

SurfacePtr NewSurface(cairo_format_t format, int width, int height) {
    // Cairo reports failure through the status of the returned object, so it is checked here. The
    // handle still destroys that object when the throw unwinds.
    SurfacePtr surface(cairo_image_surface_create(format, width, height));
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error("cannot create a " + std::to_string(width) + " x " +
                                 std::to_string(height) + " surface");
    }
    return surface;
}

ContextPtr NewContext(cairo_surface_t* surface) {
    ContextPtr cr(cairo_create(surface));
    if (cairo_status(cr.get()) != CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error("cannot create a cairo context");
    }
    return cr;
}

SurfacePtr ShareSurface(cairo_surface_t* surface) {
    // Taking a new reference means releasing either handle leaves the other one valid.
    return SurfacePtr(cairo_surface_reference(surface));
}

}  // namespace artwork
