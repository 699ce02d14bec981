// GUIDs, IUnknown and the identifiers every COM object answers to.
#pragma once

#include <cstring>
#include <initializer_list>

#include "platform/types.h"

struct GUID {
    DWORD Data1;
    WORD Data2;
    WORD Data3;
    BYTE Data4[8];
};
using IID = GUID;
using CLSID = GUID;
using REFGUID = const GUID&;
using REFIID = const IID&;
using REFCLSID = const CLSID&;

inline bool operator==(REFGUID a, REFGUID b) {
    return std::memcmp(&a, &b, sizeof(GUID)) == 0;
}
inline bool IsEqualGUID(REFGUID a, REFGUID b) {
    return a == b;
}
inline bool IsEqualIID(REFIID a, REFIID b) {
    return a == b;
}

// {00000000-0000-0000-C000-000000000046}
inline constexpr IID IID_IUnknown{
    0x00000000, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

// Objects live as long as their reference count; they are never deleted through this base.
struct IUnknown {
    virtual HRESULT QueryInterface(REFIID riid, void** object) = 0;
    virtual ULONG AddRef() = 0;
    virtual ULONG Release() = 0;

protected:
    ~IUnknown() = default;
};

// QueryInterface of an object that answers as `self` to IUnknown and to the interfaces `ids`
// name, handing the caller a reference.
template <typename Interface>
HRESULT AnswerQuery(Interface* self, REFIID asked, std::initializer_list<const IID*> ids,
                    void** object) {
    if (object == nullptr) {
        return E_POINTER;
    }
    bool known = asked == IID_IUnknown;
    for (const IID* id : ids) {
        known = known || asked == *id;
    }
    if (!known) {
        *object = nullptr;
        return E_NOINTERFACE;
    }
    *object = self;
    self->AddRef();
    return S_OK;
}
