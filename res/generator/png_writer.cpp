#include "res/generator/png_writer.h"

#include <stdexcept>

namespace artwork {

namespace {

cairo_status_t AppendToBytes(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<Bytes*>(closure)->insert(static_cast<Bytes*>(closure)->end(), data, data + length);
    return CAIRO_STATUS_SUCCESS;
}

}  // namespace

Bytes EncodePng(cairo_surface_t* surface) {
    Bytes out;
    if (cairo_surface_write_to_png_stream(surface, AppendToBytes, &out) != CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error("cannot encode a PNG picture");
    }
    return out;
}

void WritePngFile(cairo_surface_t* surface, const std::filesystem::path& path) {
    if (cairo_surface_write_to_png(surface, path.c_str()) != CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error("cannot write " + path.string());
    }
}

}  // namespace artwork
