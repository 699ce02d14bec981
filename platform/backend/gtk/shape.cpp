#include "platform/backend/gtk/shape.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace platform::gtk {

namespace {

struct Run {
    int begin;
    int end;
    bool operator==(const Run&) const = default;
};

void CollectRuns(const std::uint32_t* row, int width, const ShownPixel& shown,
                 std::vector<Run>& runs) {
    int x = 0;
    while (x < width) {
        while (x < width && !shown(row[x])) {
            ++x;
        }
        const int begin = x;
        while (x < width && shown(row[x])) {
            ++x;
        }
        if (x > begin) {
            runs.push_back({begin, x});
        }
    }
}

// Rows with the same runs become one band of taller rectangles, which keeps the region small.
class BandBuilder {
public:
    void AddRow(int y, const std::vector<Run>& runs) {
        if (runs != bandRuns_) {
            Flush(y);
            bandRuns_ = runs;
            bandTop_ = y;
        }
    }

    void Flush(int y) {
        for (const Run& run : bandRuns_) {
            rectangles_.push_back({run.begin, bandTop_, run.end - run.begin, y - bandTop_});
        }
        bandRuns_.clear();
        bandTop_ = y;
    }

    const std::vector<cairo_rectangle_int_t>& Rectangles() const { return rectangles_; }

private:
    std::vector<Run> bandRuns_;
    int bandTop_ = 0;
    std::vector<cairo_rectangle_int_t> rectangles_;
};

}  // namespace

ShownPixel::ShownPixel(Transparency transparency, COLORREF key)
    : perPixelAlpha_(transparency == Transparency::PerPixelAlpha),
      keyRgb_((std::uint32_t{GetRValue(key)} << 16) | (std::uint32_t{GetGValue(key)} << 8) |
              GetBValue(key)) {}

cairo_region_t* ShownRegion(const PictureView& picture, Transparency transparency, COLORREF key,
                            const std::vector<RECT>& holes, SIZE windowSize) {
    if (transparency == Transparency::Opaque) {
        return nullptr;
    }
    const int width = std::max<int>(windowSize.cx, 0);
    const int height = std::max<int>(windowSize.cy, 0);
    const bool hasPixels = picture.pixels != nullptr && picture.width > 0 && picture.height > 0 &&
                           picture.stride >= picture.width * 4;
    const int pictureWidth = hasPixels ? std::min(picture.width, width) : 0;
    const int pictureHeight = hasPixels ? std::min(picture.height, height) : 0;
    // Beyond the picture a colour-key window shows whatever it holds; an alpha window nothing.
    const bool showBeyondPicture = transparency == Transparency::ColourKey;

    const ShownPixel shown(transparency, key);
    BandBuilder bands;
    std::vector<Run> runs;
    std::vector<std::uint32_t> row(static_cast<std::size_t>(pictureWidth));
    for (int y = 0; y < height; ++y) {
        runs.clear();
        if (y < pictureHeight) {
            std::memcpy(row.data(), picture.pixels + static_cast<std::size_t>(y) * picture.stride,
                        row.size() * sizeof(std::uint32_t));
            CollectRuns(row.data(), pictureWidth, shown, runs);
        }
        if (showBeyondPicture) {
            const int from = y < pictureHeight ? pictureWidth : 0;
            if (!runs.empty() && runs.back().end == from) {
                runs.back().end = width;
            } else if (from < width) {
                runs.push_back({from, width});
            }
        }
        bands.AddRow(y, runs);
    }
    bands.Flush(height);

    const auto& rectangles = bands.Rectangles();
    cairo_region_t* region =
        cairo_region_create_rectangles(rectangles.data(), static_cast<int>(rectangles.size()));
    for (const RECT& hole : holes) {
        const cairo_rectangle_int_t rectangle{hole.left, hole.top, hole.right - hole.left,
                                              hole.bottom - hole.top};
        if (rectangle.width > 0 && rectangle.height > 0) {
            cairo_region_union_rectangle(region, &rectangle);
        }
    }
    const cairo_rectangle_int_t window{0, 0, width, height};
    cairo_region_intersect_rectangle(region, &window);
    return region;
}

}  // namespace platform::gtk
