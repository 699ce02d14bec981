// The control-colour rule of the skinned dialogs: the dialog's background in one solid colour
// (a brush made once and kept), static controls drawn without a background of their own.
#pragma once

#include "platform/framework/framework.h"

HBRUSH SkinnedCtlColor(CDC* dc, UINT type, HBRUSH defaultBrush, CBrush& background,
                       COLORREF backgroundColour);
