// The binary resources drawn at build time (the generated source defines this).
#pragma once

#include <cstddef>

#include "platform/resources/resources.h"

// The table of PNG, bitmap and icon resources; stores its length in *count when count is
// not null.
const ResourceEntry* GeneratedResourceEntries(std::size_t* count);
