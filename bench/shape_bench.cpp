// Building the outline of a presented picture: done for each picture a see-through window
// presents, by alpha (the background) or by colour key (the launcher window).
#include <benchmark/benchmark.h>
#include <cairo.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/backend/gtk/shape.h"
#include "platform/resources/resources.h"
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

class BackgroundPicture {
public:
    BackgroundPicture() {
        const ResourceEntry* png = FindResourceEntry(0, L"PNG", IDR_BACKGROUND_PNG);
        PngReader reader{png->data, png->size};
        surface_ = cairo_image_surface_create_from_png_stream(Read, &reader);
        cairo_surface_flush(surface_);
    }
    ~BackgroundPicture() { cairo_surface_destroy(surface_); }
    BackgroundPicture(const BackgroundPicture&) = delete;
    BackgroundPicture& operator=(const BackgroundPicture&) = delete;

    platform::PictureView View() const {
        return {cairo_image_surface_get_width(surface_), cairo_image_surface_get_height(surface_),
                cairo_image_surface_get_stride(surface_), cairo_image_surface_get_data(surface_)};
    }

private:
    cairo_surface_t* surface_;
};

void MeasureShape(benchmark::State& state, const platform::PictureView& view,
                  platform::Transparency transparency, COLORREF key) {
    for (auto _ : state) {
        cairo_region_t* region =
            platform::gtk::ShownRegion(view, transparency, key, {}, SIZE{view.width, view.height});
        benchmark::DoNotOptimize(region);
        cairo_region_destroy(region);
    }
}

void ShapeOfBackground(benchmark::State& state) {
    BackgroundPicture picture;
    MeasureShape(state, picture.View(), platform::Transparency::PerPixelAlpha, 0);
}
BENCHMARK(ShapeOfBackground)->Unit(benchmark::kMicrosecond);

// The same outline drawn the colour-key way: what is see-through shows the key colour.
void ShapeOfColourKeyedWindow(benchmark::State& state) {
    constexpr COLORREF kKey = 0xFF00FF;
    constexpr std::uint32_t kKeyPixel = 0xFFFF00FF;
    BackgroundPicture picture;
    platform::PictureView view = picture.View();
    std::vector<std::uint32_t> keyed(static_cast<std::size_t>(view.width) * view.height);
    for (int y = 0; y < view.height; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(view.pixels + y * view.stride);
        for (int x = 0; x < view.width; ++x) {
            keyed[static_cast<std::size_t>(y) * view.width + x] =
                (row[x] >> 24) == 0 ? kKeyPixel : row[x] | 0xFF000000;
        }
    }
    view.stride = view.width * 4;
    view.pixels = reinterpret_cast<const std::uint8_t*>(keyed.data());
    MeasureShape(state, view, platform::Transparency::ColourKey, kKey);
}
BENCHMARK(ShapeOfColourKeyedWindow)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
