#include "res/generator/icon_group.h"

#include <stdexcept>

namespace artwork {

Bytes EncodeIconGroup(const std::vector<IconGroupImage>& images) {
    Bytes out;
    PutWord(out, 0);  // reserved
    PutWord(out, 1);  // icon, not cursor
    PutWord(out, static_cast<std::uint16_t>(images.size()));
    for (const IconGroupImage& image : images) {
        if (image.size < 1 || image.size > 256) {
            throw std::invalid_argument("icon images are 1 to 256 pixels wide");
        }
        const unsigned sizeByte = image.size == 256 ? 0u : static_cast<unsigned>(image.size);
        PutByte(out, sizeByte);  // width
        PutByte(out, sizeByte);  // height
        PutByte(out, 0);         // colour count: not a palette image
        PutByte(out, 0);         // reserved
        PutWord(out, 1);         // planes
        PutWord(out, 32);        // bits per pixel
        PutDword(out, image.bytesInRes);
        PutWord(out, image.iconId);
    }
    return out;
}

}  // namespace artwork
