// Everything the generator draws: the encoded resources, and a picture of each for looking.
#pragma once

#include <cairo.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "res/generator/byte_writer.h"
#include "res/generator/cairo_handles.h"
#include "res/generator/dib_writer.h"

namespace artwork {

enum class ResourceType { kPng, kBitmap, kIconImage, kIconGroup };

struct Resource {
    ResourceType type;
    unsigned id;
    Bytes bytes;
};

class ArtworkSet {
public:
    void AddPng(unsigned id, std::string_view name, cairo_surface_t* surface);
    void AddBitmap(unsigned id, std::string_view name, cairo_surface_t* surface, DibDepth depth);
    // Returns the size of the encoded image, which the icon group records.
    std::size_t AddIconImage(unsigned id, std::string_view name, cairo_surface_t* surface);
    void AddIconGroup(unsigned id, Bytes record);
    // A composed picture that only goes into the artwork folder.
    void AddPreview(std::string_view name, cairo_surface_t* surface);
    // An icon image that is no resource: it only goes into the artwork folder, for installing.
    void AddThemeIcon(std::string_view name, cairo_surface_t* surface);

    // The picture drawn for a bitmap or PNG resource; throws when there is none.
    cairo_surface_t* Picture(unsigned id) const;

    const std::vector<Resource>& Resources() const { return resources_; }
    void WritePictures(const std::filesystem::path& folder) const;

private:
    struct DrawnPicture {
        unsigned id;  // 0 for previews
        std::string fileName;
        SurfacePtr surface;
    };

    void KeepPicture(unsigned id, std::string_view name, cairo_surface_t* surface);
    void KeepFile(std::string fileName, cairo_surface_t* surface);

    std::vector<Resource> resources_;
    std::vector<DrawnPicture> pictures_;
};

}  // namespace artwork
