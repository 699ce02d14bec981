// The shell's link object: a shortcut to a file, saved in the shell-link (.lnk) format.
#pragma once

#include "platform/com/dispatch.h"
#include "platform/com/unknown.h"

// {00021401-0000-0000-C000-000000000046}
inline constexpr CLSID CLSID_ShellLink{
    0x00021401, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
// {000214F9-0000-0000-C000-000000000046}
inline constexpr IID IID_IShellLinkW{
    0x000214F9, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
// {0000010B-0000-0000-C000-000000000046}
inline constexpr IID IID_IPersistFile{
    0x0000010B, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

// Hot-key modifiers, in the high byte of a hot key.
constexpr WORD HOTKEYF_SHIFT = 0x01;
constexpr WORD HOTKEYF_CONTROL = 0x02;
constexpr WORD HOTKEYF_ALT = 0x04;

// The link's properties the launcher sets; the others keep the object's defaults.
struct IShellLinkW : IUnknown {
    // The target: an absolute path.
    virtual HRESULT SetPath(LPCWSTR path) = 0;
    // Low byte the virtual key, high byte the HOTKEYF_ modifiers.
    virtual HRESULT SetHotkey(WORD hotKey) = 0;
    virtual HRESULT SetShowCmd(int showCommand) = 0;

protected:
    ~IShellLinkW() = default;
};

struct IPersistFile : IUnknown {
    // Writes the object to `path`, replacing what is there as one step: a reader sees the old
    // file or the whole new one, and a failed save leaves the old one. When `remember` is TRUE
    // the path becomes the object's current file.
    virtual HRESULT Save(LPCOLESTR path, BOOL remember) = 0;

protected:
    ~IPersistFile() = default;
};
