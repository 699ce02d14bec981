// The icon group record (GRPICONDIR) that names an icon's images by their RT_ICON ids.
#pragma once

#include <cstdint>
#include <vector>

#include "res/generator/byte_writer.h"

namespace artwork {

struct IconGroupImage {
    int size;  // width and height in pixels, 1..256
    std::uint16_t iconId;
    std::uint32_t bytesInRes;
};

// Little-endian: reserved 0, type 1, count, then a 14-byte entry per image (32-bit).
Bytes EncodeIconGroup(const std::vector<IconGroupImage>& images);

}  // namespace artwork
