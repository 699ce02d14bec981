#include <cstring>
#include <utility>
#include <vector>

#include "platform/gdi/decoded_picture.h"
#include "platform/gdi/gdiplus.h"
#include "platform/gdi/image_decoders.h"

namespace Gdiplus {
namespace {

// Pictures bigger than this are not read.
constexpr std::size_t kMaxStreamBytes = 256u << 20;
constexpr std::size_t kBitmapFileHeaderSize = 14;

// The rest of the stream from its current position; false when it cannot be read.
bool ReadAll(IStream* stream, std::vector<unsigned char>& bytes) {
    unsigned char chunk[64 * 1024];
    for (;;) {
        ULONG read = 0;
        if (FAILED(stream->Read(chunk, sizeof chunk, &read))) {
            return false;
        }
        if (read == 0) {
            return true;
        }
        if (bytes.size() + read > kMaxStreamBytes) {
            return false;
        }
        bytes.insert(bytes.end(), chunk, chunk + read);
    }
}

platform::gdi::SurfacePtr Decode(const std::vector<unsigned char>& bytes) {
    if (bytes.size() > kBitmapFileHeaderSize && std::memcmp(bytes.data(), "BM", 2) == 0) {
        return platform::gdi::DecodeDib(bytes.data() + kBitmapFileHeaderSize,
                                        bytes.size() - kBitmapFileHeaderSize);
    }
    return platform::gdi::DecodePng(bytes.data(), bytes.size());
}

}  // namespace

Image::Image(IStream* stream, BOOL) {
    if (!platform::gdiplus_state::IsStarted()) {
        status_ = GdiplusNotInitialized;
        return;
    }
    std::vector<unsigned char> bytes;
    if (stream == nullptr || !ReadAll(stream, bytes)) {
        status_ = InvalidParameter;
        return;
    }
    if (platform::gdi::SurfacePtr surface = Decode(bytes)) {
        picture_.reset(new platform::gdi::DecodedPicture{std::move(surface)});
    }
    status_ = picture_ ? Ok : UnknownImageFormat;
}

Image::~Image() = default;

Image* Image::FromStream(IStream* stream, BOOL useEmbeddedColorManagement) {
    return new Image(stream, useEmbeddedColorManagement);
}

UINT Image::GetWidth() const {
    return picture_ ? static_cast<UINT>(cairo_image_surface_get_width(picture_->surface.get())) : 0;
}

UINT Image::GetHeight() const {
    return picture_ ? static_cast<UINT>(cairo_image_surface_get_height(picture_->surface.get()))
                    : 0;
}

}  // namespace Gdiplus
