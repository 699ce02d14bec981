// The shortcut to the running launcher on the user's desktop, made at every start when the
// desktop holds none of its name.
#pragma once

#include "platform/types.h"

// Fills `path` (MAX_PATH characters) with the desktop folder's path. Without a desktop folder
// returns false and leaves `path` as it was.
bool GetDesktopPath(LPWSTR path);

// Writes FOLDER/NAME.lnk to the running launcher (Ctrl+F12, normal window), NAME being the
// launcher's file name without its extension, unless FOLDER/NAME.lnk, FOLDER/NAME.exe or a file
// of the launcher's own name in FOLDER can be opened for reading. Returns whether the last shell
// operation succeeded; false, writing nothing, when a path does not fit in MAX_PATH characters.
bool CreateDesktopShortcut(LPCWSTR folder);
