/*
 * Serves CoCreateInstance for one class, the shell link. It checks the out pointer, then the class
 * and context, then aggregation, and passes creation to CreateShellLink.
 */
#include "platform/shell/class_objects.h"

#include "platform/shell/shell_link.h"
#include "platform/shell/shell_link_object.h"

HRESULT CoCreateInstance(REFCLSID clsid, IUnknown* outer, DWORD context, REFIID riid,
                         void** object) {
    if (object == nullptr) {
        return E_POINTER;
    }
    *object = nullptr;
    // Other context bits may be set as well; the call is refused only when CLSCTX_INPROC_SERVER is
    // absent.
    if (clsid != CLSID_ShellLink || (context & CLSCTX_INPROC_SERVER) == 0) {
        return REGDB_E_CLASSNOTREG;
    }
    if (outer != nullptr) {
        return CLASS_E_NOAGGREGATION;
    }
    return platform::shell::CreateShellLink(riid, object);
}
