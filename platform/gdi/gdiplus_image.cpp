#include <cstring>
#include <future>
#include <memory>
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

// A bitmap file is decoded at once; a PNG, much slower to inflate, on a worker thread.
std::unique_ptr<platform::gdi::DecodedPicture> Decode(std::vector<unsigned char> bytes) {
    using platform::gdi::DecodedPicture;
    if (bytes.size() > kBitmapFileHeaderSize && std::memcmp(bytes.data(), "BM", 2) == 0) {
        platform::gdi::SurfacePtr surface = platform::gdi::DecodeDib(
            bytes.data() + kBitmapFileHeaderSize, bytes.size() - kBitmapFileHeaderSize);
        return surface ? std::make_unique<DecodedPicture>(std::move(surface)) : nullptr;
    }
    int width = 0;
    int height = 0;
    if (!platform::gdi::PngSize(bytes.data(), bytes.size(), width, height)) {
        return nullptr;
    }
    return std::make_unique<DecodedPicture>(
        width, height, std::async(std::launch::async, [bytes = std::move(bytes)] {
            return platform::gdi::DecodePng(bytes.data(), bytes.size());
        }));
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
    picture_ = Decode(std::move(bytes));
    status_ = picture_ ? Ok : UnknownImageFormat;
}

Image::~Image() = default;

Image* Image::FromStream(IStream* stream, BOOL useEmbeddedColorManagement) {
    return new Image(stream, useEmbeddedColorManagement);
}

UINT Image::GetWidth() const {
    return picture_ ? static_cast<UINT>(picture_->Width()) : 0;
}

UINT Image::GetHeight() const {
    return picture_ ? static_cast<UINT>(picture_->Height()) : 0;
}

}  // namespace Gdiplus
