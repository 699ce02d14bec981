#include "res/dialogs.h"

#include <iterator>

#include "res/resource.h"

namespace {

// The background window: a popup whose size matters only until its picture is shown.
constexpr DialogTemplate kBackgroundDialog{IDD_BACKGROUND, 0x90000448, 0x00040000, 0, 0, 694, 413,
                                           L"Verdana",     9,          nullptr,    0};

}  // namespace

const DialogTemplate* const kDialogTemplates[] = {&kBackgroundDialog};
const std::size_t kDialogTemplateCount = std::size(kDialogTemplates);
