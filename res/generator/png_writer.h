// PNG files from cairo image surfaces (32-bit RGBA when the surface has alpha).
#pragma once

#include <cairo.h>

#include <filesystem>

#include "res/generator/byte_writer.h"

namespace artwork {

Bytes EncodePng(cairo_surface_t* surface);
void WritePngFile(cairo_surface_t* surface, const std::filesystem::path& path);

}  // namespace artwork
