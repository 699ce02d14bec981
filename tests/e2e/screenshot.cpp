#include "tests/e2e/screenshot.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>

#include "tests/e2e/child_process.h"

namespace e2e {

namespace {

const std::string& TakenWithImport(const std::string& display, const std::string& path) {
    const CommandResult result =
        RunCommand({"import", "-window", "root", "png24:" + path}, {{"DISPLAY", display}});
    if (result.status != 0) {
        throw std::runtime_error("import could not take a screenshot");
    }
    return path;
}

}  // namespace

Screenshot::Screenshot(const std::string& display, const std::string& path)
    : Screenshot(TakenWithImport(display, path)) {}

Screenshot::Screenshot(const std::string& path)
    : surface_(cairo_image_surface_create_from_png(path.c_str())) {
    if (cairo_surface_status(surface_) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface_);
        throw std::runtime_error("cannot read the screenshot " + path);
    }
}

Screenshot::~Screenshot() {
    cairo_surface_destroy(surface_);
}

int Screenshot::Width() const {
    return cairo_image_surface_get_width(surface_);
}

int Screenshot::Height() const {
    return cairo_image_surface_get_height(surface_);
}

unsigned Screenshot::Pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= Width() || y >= Height()) {
        throw std::out_of_range("pixel outside the screenshot");
    }
    const unsigned char* row =
        cairo_image_surface_get_data(surface_) + y * cairo_image_surface_get_stride(surface_);
    return reinterpret_cast<const std::uint32_t*>(row)[x] & 0xFFFFFF;
}

std::optional<Box> Screenshot::BoundsOfAllBut(unsigned background) const {
    std::optional<Box> bounds;
    for (int y = 0; y < Height(); ++y) {
        for (int x = 0; x < Width(); ++x) {
            if (Pixel(x, y) == background) {
                continue;
            }
            if (!bounds) {
                bounds = Box{x, y, x + 1, y + 1};
            }
            bounds->left = std::min(bounds->left, x);
            bounds->right = std::max(bounds->right, x + 1);
            bounds->bottom = y + 1;
        }
    }
    return bounds;
}

}  // namespace e2e
