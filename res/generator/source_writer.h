// Writes the C++ source that holds the resources' bytes and their table.
#pragma once

#include <filesystem>
#include <vector>

#include "res/generator/artwork_set.h"

namespace artwork {

// Writes next to the target and renames, so a failed run leaves no half-written source.
void WriteResourceSource(const std::vector<Resource>& resources,
                         const std::filesystem::path& target);

}  // namespace artwork
