// The launcher's dialog templates, in the order the resource table lists them.
#pragma once

#include <cstddef>

#include "platform/resources/resources.h"

extern const DialogTemplate* const kDialogTemplates[];
extern const std::size_t kDialogTemplateCount;
