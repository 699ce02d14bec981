#include "res/generator/artwork_set.h"

#include <stdexcept>
#include <utility>

#include "res/generator/png_writer.h"

namespace artwork {

void ArtworkSet::AddPng(unsigned id, std::string_view name, cairo_surface_t* surface) {
    resources_.push_back({ResourceType::kPng, id, EncodePng(surface)});
    KeepPicture(id, name, surface);
}

void ArtworkSet::AddBitmap(unsigned id, std::string_view name, cairo_surface_t* surface,
                           DibDepth depth) {
    resources_.push_back({ResourceType::kBitmap, id, EncodeDib(surface, depth)});
    KeepPicture(id, name, surface);
}

std::size_t ArtworkSet::AddIconImage(unsigned id, std::string_view name, cairo_surface_t* surface) {
    resources_.push_back({ResourceType::kIconImage, id, EncodePng(surface)});
    KeepFile("icon-" + std::string(name) + ".png", surface);
    return resources_.back().bytes.size();
}

void ArtworkSet::AddIconGroup(unsigned id, Bytes record) {
    resources_.push_back({ResourceType::kIconGroup, id, std::move(record)});
}

void ArtworkSet::AddPreview(std::string_view name, cairo_surface_t* surface) {
    KeepFile("preview-" + std::string(name) + ".png", surface);
}

void ArtworkSet::AddThemeIcon(std::string_view name, cairo_surface_t* surface) {
    KeepFile("icon-" + std::string(name) + ".png", surface);
}

cairo_surface_t* ArtworkSet::Picture(unsigned id) const {
    for (const DrawnPicture& picture : pictures_) {
        if (picture.id == id) {
            return picture.surface.get();
        }
    }
    throw std::logic_error("no picture drawn for resource " + std::to_string(id));
}

void ArtworkSet::WritePictures(const std::filesystem::path& folder) const {
    std::filesystem::create_directories(folder);
    for (const DrawnPicture& picture : pictures_) {
        WritePngFile(picture.surface.get(), folder / picture.fileName);
    }
}

void ArtworkSet::KeepPicture(unsigned id, std::string_view name, cairo_surface_t* surface) {
    pictures_.push_back(
        {id, std::to_string(id) + "-" + std::string(name) + ".png", ShareSurface(surface)});
}

void ArtworkSet::KeepFile(std::string fileName, cairo_surface_t* surface) {
    pictures_.push_back({0, std::move(fileName), ShareSurface(surface)});
}

}  // namespace artwork
