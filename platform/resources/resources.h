// The application's resources: binary resources by type and id, and dialog templates.
// The application links one table (its resource module); the platform only reads it.
#pragma once

#include <cstddef>
#include <string_view>

#include "platform/types.h"

constexpr UINT RT_BITMAP = 2;
constexpr UINT RT_ICON = 3;
constexpr UINT RT_DIALOG = 5;
constexpr UINT RT_GROUP_ICON = 14;

// One binary resource. A type is either a number (typeName null) or a name such as L"PNG".
// Bitmaps are device-independent bitmaps without the file header (BITMAPINFOHEADER, then
// the pixel rows bottom-up), icon groups are GRPICONDIR records, icon images are PNG files.
struct ResourceEntry {
    UINT typeId;
    const wchar_t* typeName;
    UINT id;
    const unsigned char* data;
    std::size_t size;
};

// A control of a dialog template, in dialog units.
struct DialogItemTemplate {
    const wchar_t* className;  // L"Button", L"Static", or a registered class such as the browser
    const wchar_t* text;
    UINT id;
    DWORD style;
    DWORD exStyle;
    short x, y, cx, cy;
};

// An extended dialog template: geometry in dialog units, font, styles, controls.
struct DialogTemplate {
    UINT id;
    DWORD style;
    DWORD exStyle;
    short x, y, cx, cy;
    const wchar_t* fontFace;
    WORD pointSize;
    const DialogItemTemplate* items;
    std::size_t itemCount;
};

struct ResourceTable {
    const ResourceEntry* entries;
    std::size_t entryCount;
    const DialogTemplate* const* dialogs;
    std::size_t dialogCount;
};

// Defined by the application's resource module (res/).
const ResourceTable& AppResourceTable();

// Lookups over AppResourceTable(); null when absent.
const ResourceEntry* FindResourceEntry(UINT typeId, const wchar_t* typeName, UINT id);
const DialogTemplate* FindDialogTemplate(UINT id);

// The platform's resource calls over the same table.
struct ResourceHandle;
using HRSRC = ResourceHandle*;
HRSRC FindResourceW(HMODULE module, LPCWSTR name, LPCWSTR type);
DWORD SizeofResource(HMODULE module, HRSRC resource);
HGLOBAL LoadResource(HMODULE module, HRSRC resource);
LPVOID LockResource(HGLOBAL loaded);
