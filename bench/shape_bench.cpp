// Building the outline of the background picture: done for each picture a window presents.
#include <benchmark/benchmark.h>
#include <cairo.h>

#include <cstring>

#include "platform/backend/gtk/shape.h"
#include "platform/framework/resources.h"
#include "res/resource.h"

namespace {

struct PngReader {
    const unsigned char* data;
    size_t size;
    size_t offset = 0;
};

cairo_status_t Read(void* closure, unsigned char* out, unsigned int length) {
    auto* reader = static_cast<PngReader*>(closure);
    if (reader->offset + length > reader->size) {
        return CAIRO_STATUS_READ_ERROR;
    }
    std::memcpy(out, reader->data + reader->offset, length);
    reader->offset += length;
    return CAIRO_STATUS_SUCCESS;
}

void ShapeOfBackground(benchmark::State& state) {
    const ResourceEntry* png = FindResourceEntry(0, L"PNG", IDR_BACKGROUND_PNG);
    PngReader reader{png->data, png->size};
    cairo_surface_t* picture = cairo_image_surface_create_from_png_stream(Read, &reader);
    cairo_surface_flush(picture);
    platform::PictureView view{
        cairo_image_surface_get_width(picture), cairo_image_surface_get_height(picture),
        cairo_image_surface_get_stride(picture), cairo_image_surface_get_data(picture)};
    for (auto _ : state) {
        cairo_region_t* region = platform::gtk::ShownRegion(
            view, platform::Transparency::PerPixelAlpha, 0, {}, SIZE{view.width, view.height});
        benchmark::DoNotOptimize(region);
        cairo_region_destroy(region);
    }
    cairo_surface_destroy(picture);
}
BENCHMARK(ShapeOfBackground)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
