// The launcher's icon: the emblem at 48, 32 and 16 pixels, 32-bit with alpha, and at 256 pixels
// for the desktop's icon theme only.
#include <cstdint>
#include <string>
#include <vector>

#include "res/generator/emblem.h"
#include "res/generator/families.h"
#include "res/generator/icon_group.h"
#include "res/resource.h"

namespace artwork {

namespace {

constexpr int kSizes[] = {48, 32, 16};
constexpr int kThemeOnlySize = 256;

SurfacePtr DrawIconImage(int size) {
    SurfacePtr image = NewSurface(CAIRO_FORMAT_ARGB32, size, size);
    DrawEmblem(NewContext(image.get()).get(), size / 2.0, size / 2.0, size);
    return image;
}

}  // namespace

void AddIcon(ArtworkSet& set) {
    std::vector<IconGroupImage> images;
    std::uint16_t iconId = 1;
    for (const int size : kSizes) {
        const SurfacePtr image = DrawIconImage(size);
        const std::size_t bytes = set.AddIconImage(iconId, std::to_string(size), image.get());
        images.push_back({size, iconId, static_cast<std::uint32_t>(bytes)});
        ++iconId;
    }
    set.AddIconGroup(IDR_MAINFRAME, EncodeIconGroup(images));
    set.AddThemeIcon(std::to_string(kThemeOnlySize), DrawIconImage(kThemeOnlySize).get());
}

}  // namespace artwork
