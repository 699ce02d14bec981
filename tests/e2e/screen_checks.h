// What the tests read from screenshots: the artwork the launcher draws, where it should be.
#pragma once

#include <string>

#include "tests/e2e/expected_layout.h"
#include "tests/e2e/screenshot.h"

namespace e2e {

// One colour channel may differ by `tolerance` (decoders round premultiplication differently).
bool CloseColours(unsigned a, unsigned b, unsigned tolerance);

std::string ArtifactsOf(const std::string& testName);

std::string ArtworkPath(const std::string& fileName);

// How many pixels of the box of `width` x `height` at `at` on the screen differ (by more than
// `tolerance` in one channel) from the artwork file `fileName` tiled over it from its corner.
int PixelsUnlikeArtwork(const Screenshot& shot, const std::string& fileName, Point at, int width,
                        int height, unsigned tolerance = 2);

// A skin button's face, the artwork file `faceFile`, within the shape its mask file gives it (the
// mask's black pixels), with its corner at `at` on the screen, where it lies within `visible` (its
// window: the game's title buttons reach one pixel above it).
struct FaceMatch {
    int inShape = 0;  // pixels of the shape
    int unlike = 0;   // of those, the ones the screen shows otherwise
};
FaceMatch MatchButtonFace(const Screenshot& shot, const std::string& faceFile,
                          const std::string& maskFile, Point at, const Box& visible,
                          unsigned tolerance = 3);

}  // namespace e2e
