// The small part of GDI+ the launcher uses: start-up, PNG pictures from streams, and drawing
// them onto a device context.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/com/stream.h"
#include "platform/types.h"

namespace platform::gdi {
// An image's decoded pixels; what they are is the drawing code's business.
class DecodedPicture;
}  // namespace platform::gdi

namespace Gdiplus {

enum Status {
    Ok = 0,
    GenericError = 1,
    InvalidParameter = 2,
    OutOfMemory = 3,
    ObjectBusy = 4,
    InsufficientBuffer = 5,
    NotImplemented = 6,
    Win32Error = 7,
    WrongState = 8,
    Aborted = 9,
    FileNotFound = 10,
    ValueOverflow = 11,
    AccessDenied = 12,
    UnknownImageFormat = 13,
    FontFamilyNotFound = 14,
    FontStyleNotFound = 15,
    NotTrueTypeFont = 16,
    UnsupportedGdiplusVersion = 17,
    GdiplusNotInitialized = 18,
    PropertyNotFound = 19,
    PropertyNotSupported = 20,
};

enum DebugEventLevel { DebugEventLevelFatal, DebugEventLevelWarning };
using DebugEventProc = void (*)(DebugEventLevel level, char* message);

struct GdiplusStartupInput {
    std::uint32_t GdiplusVersion;
    DebugEventProc DebugEventCallback;
    BOOL SuppressBackgroundThread;
    BOOL SuppressExternalCodecs;

    explicit GdiplusStartupInput(DebugEventProc debugEventCallback = nullptr,
                                 BOOL suppressBackgroundThread = FALSE,
                                 BOOL suppressExternalCodecs = FALSE)
        : GdiplusVersion(1),
          DebugEventCallback(debugEventCallback),
          SuppressBackgroundThread(suppressBackgroundThread),
          SuppressExternalCodecs(suppressExternalCodecs) {}
};

// Each successful start-up gives its own token; GDI+ is started while any token is open.
Status GdiplusStartup(ULONG_PTR* token, const GdiplusStartupInput* input, void* output);
void GdiplusShutdown(ULONG_PTR token);

enum SmoothingMode {
    SmoothingModeInvalid = -1,
    SmoothingModeDefault = 0,
    SmoothingModeHighSpeed = 1,
    SmoothingModeHighQuality = 2,
    SmoothingModeNone = 3,
    SmoothingModeAntiAlias = 4,
};

// A picture read from a stream (PNG, or a BMP file), kept premultiplied. When GDI+ is not
// started or the data cannot be decoded, the image is empty (0 x 0) and GetLastStatus tells why.
class Image {
public:
    explicit Image(IStream* stream, BOOL useEmbeddedColorManagement = FALSE);
    virtual ~Image();
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;

    static Image* FromStream(IStream* stream, BOOL useEmbeddedColorManagement = FALSE);

    UINT GetWidth() const;
    UINT GetHeight() const;
    // The outcome of reading the picture.
    Status GetLastStatus() const { return status_; }

private:
    friend class Graphics;
    std::unique_ptr<platform::gdi::DecodedPicture> picture_;
    Status status_ = Ok;
};

// Draws onto whatever a DC draws onto, with the DC's origin and clip.
class Graphics {
public:
    explicit Graphics(HDC dc);
    Graphics(const Graphics&) = delete;
    Graphics& operator=(const Graphics&) = delete;

    // SmoothingModeNone scales pictures by nearest pixel, the others bilinearly.
    Status SetSmoothingMode(SmoothingMode mode);
    SmoothingMode GetSmoothingMode() const { return smoothing_; }
    // Source-over compositing of the picture at its own size, or scaled to width x height
    // (negative sizes are refused).
    Status DrawImage(Image* image, int x, int y);
    Status DrawImage(Image* image, int x, int y, int width, int height);
    // The outcome of the last call.
    Status GetLastStatus() const { return status_; }

private:
    HDC dc_;
    SmoothingMode smoothing_ = SmoothingModeDefault;
    Status status_ = Ok;
};

}  // namespace Gdiplus

namespace platform::gdiplus_state {
int StartupCount();
int ShutdownCount();
bool IsStarted();
// Forgets the counts and every open token.
void ResetCountsForTesting();
}  // namespace platform::gdiplus_state
