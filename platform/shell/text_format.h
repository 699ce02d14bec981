// Formatting into a caller's buffer.
#pragma once

#include "platform/types.h"

// Formats `format` into `out`, which must hold the result: like the platform's, this call
// knows no buffer size. Serves %s (a wide string; null prints "(null)") and %%. Returns the
// characters written, the NUL not counted.
int wsprintfW(LPWSTR out, LPCWSTR format, ...);
