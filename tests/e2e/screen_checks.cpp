#include "tests/e2e/screen_checks.h"

#include <cstdlib>

#include "tests/e2e/artwork_picture.h"

namespace e2e {

bool CloseColours(unsigned a, unsigned b, unsigned tolerance) {
    for (int shift = 0; shift < 24; shift += 8) {
        const int difference =
            static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF);
        if (static_cast<unsigned>(std::abs(difference)) > tolerance) {
            return false;
        }
    }
    return true;
}

int PixelsUnlikeArtwork(const Screenshot& shot, const std::string& fileName, Point at, int width,
                        int height, unsigned tolerance) {
    const ArtworkPicture piece(ArtworkPath(fileName));
    int unlike = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const unsigned expected = piece.PremultipliedRgb(x % piece.Width(), y % piece.Height());
            unlike += !CloseColours(shot.Pixel(at.x + x, at.y + y), expected, tolerance);
        }
    }
    return unlike;
}

FaceMatch MatchButtonFace(const Screenshot& shot, const std::string& faceFile,
                          const std::string& maskFile, Point at, const Box& visible,
                          unsigned tolerance) {
    const ArtworkPicture face(ArtworkPath(faceFile));
    const ArtworkPicture mask(ArtworkPath(maskFile));
    FaceMatch match;
    for (int y = 0; y < mask.Height(); ++y) {
        for (int x = 0; x < mask.Width(); ++x) {
            const Point on{at.x + x, at.y + y};
            if (mask.PremultipliedRgb(x, y) != 0 || !Contains(visible, on) ||
                on.x >= shot.Width() || on.y >= shot.Height()) {
                continue;
            }
            ++match.inShape;
            match.unlike +=
                !CloseColours(shot.Pixel(on.x, on.y), face.PremultipliedRgb(x, y), tolerance);
        }
    }
    return match;
}

std::string ArtifactsOf(const std::string& testName) {
    return std::string(VORLANE_E2E_ARTIFACTS) + "/" + testName;
}

std::string ArtworkPath(const std::string& fileName) {
    return std::string(VORLANE_ARTWORK_DIR) + "/" + fileName;
}

}  // namespace e2e
