// The dialog templates of these tests: their own resource table, since they link no launcher.
#pragma once

#include "platform/types.h"

constexpr UINT kBrowserDialog = 900;
constexpr UINT kBrowserId = 1000;
// Where the browser sits in the dialog (no dialog font: one dialog unit is one pixel).
constexpr RECT kBrowserRect{20, 30, 220, 130};
constexpr RECT kDialogRect{100, 50, 500, 350};
