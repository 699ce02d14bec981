/*
 * Implements the shell link object. IShellLinkW takes the link's target, hot key and show command,
 * and IPersistFile::Save writes them out. Save converts both paths to file system names, reads the
 * target's facts, encodes the .lnk bytes and replaces the file in one step. A name ending in .lnk
 * also gets a desktop entry beside it. A reference count keeps the object alive, and it deletes
 * itself on its last Release.
 */
#include <cwctype>
#include <new>
#include <string>
#include <string_view>

#include "platform/com/reference_count.h"
#include "platform/shell/desktop_entry.h"
#include "platform/shell/file_system_path.h"
#include "platform/shell/shell_link.h"
#include "platform/shell/shell_link_format.h"
#include "platform/shell/shell_link_object.h"
#include "platform/shell/whole_file.h"

namespace platform::shell {

namespace {

constexpr mode_t kReadWrite = 0666;  // less the umask

// Case is ignored, so "Game.LNK" counts as a link name.
bool IsLinkName(std::wstring_view path) {
    if (path.size() < 4) {
        return false;
    }
    std::wstring suffix(path.substr(path.size() - 4));
    for (wchar_t& c : suffix) {
        c = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
    }
    return suffix == L".lnk";
}

class ShellLink final : public IShellLinkW, public IPersistFile {
public:
    HRESULT QueryInterface(REFIID riid, void** object) override {
        if (object == nullptr) {
            return E_POINTER;
        }
        // IUnknown is answered with the IShellLinkW base, so every IUnknown request for this
        // object returns the same pointer.
        if (riid == IID_IUnknown || riid == IID_IShellLinkW) {
            *object = static_cast<IShellLinkW*>(this);
        } else if (riid == IID_IPersistFile) {
            *object = static_cast<IPersistFile*>(this);
        } else {
            *object = nullptr;
            return E_NOINTERFACE;
        }
        AddRef();
        return S_OK;
    }
    ULONG AddRef() override { return references_.AddRef(); }
    ULONG Release() override {
        return references_.Release([this] { delete this; });
    }

    HRESULT SetPath(LPCWSTR path) override {
        if (path == nullptr || path[0] != L'/') {
            return E_INVALIDARG;
        }
        link_.target = path;
        return S_OK;
    }
    HRESULT SetHotkey(WORD hotKey) override {
        link_.hotKey = hotKey;
        return S_OK;
    }
    HRESULT SetShowCmd(int showCommand) override {
        link_.showCommand = showCommand;
        return S_OK;
    }

    // Nothing asks the object for its current file afterwards: remembering it keeps no state.
    HRESULT Save(LPCOLESTR path, BOOL) override {
        if (path == nullptr) {
            return E_INVALIDARG;
        }
        const auto name = FileSystemPath(path);
        const auto target = FileSystemPath(link_.target);
        if (!name || !target) {
            return E_INVALIDARG;
        }
        // The facts are read at save time, so a target that is missing then is recorded with
        // zeros.
        link_.facts = FactsOf(*target);
        if (!WriteWholeFile(*name, EncodeShellLink(link_), kReadWrite, ExistingFile::Replace)) {
            return E_FAIL;
        }
        if (IsLinkName(path)) {
            // Its result is not checked: the .lnk is already written, and an entry that already
            // exists or fails to write does not fail the save.
            WriteDesktopEntryBeside(*name, *target);
        }
        return S_OK;
    }

private:
    ~ShellLink() = default;

    ReferenceCount references_;
    ShellLinkData link_;
};

}  // namespace

HRESULT CreateShellLink(REFIID riid, void** object) {
    if (object == nullptr) {
        return E_POINTER;
    }
    *object = nullptr;
    auto* link = new (std::nothrow) ShellLink;
    if (link == nullptr) {
        return E_OUTOFMEMORY;
    }
    // Release runs whether or not the query succeeds, so after this call the object lives on only
    // through the reference that QueryInterface added for the caller.
    const HRESULT result = link->QueryInterface(riid, object);
    link->Release();
    return result;
}

}  // namespace platform::shell
