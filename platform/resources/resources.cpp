#include "platform/resources/resources.h"

#include <cwchar>

const ResourceEntry* FindResourceEntry(UINT typeId, const wchar_t* typeName, UINT id) {
    const ResourceTable& table = AppResourceTable();
    for (std::size_t i = 0; i < table.entryCount; ++i) {
        const ResourceEntry& e = table.entries[i];
        bool sameType = typeName ? (e.typeName && std::wcscmp(e.typeName, typeName) == 0)
                                 : (!e.typeName && e.typeId == typeId);
        if (sameType && e.id == id) {
            return &e;
        }
    }
    return nullptr;
}

const DialogTemplate* FindDialogTemplate(UINT id) {
    const ResourceTable& table = AppResourceTable();
    for (std::size_t i = 0; i < table.dialogCount; ++i) {
        if (table.dialogs[i]->id == id) {
            return table.dialogs[i];
        }
    }
    return nullptr;
}

HRSRC FindResourceW(HMODULE, LPCWSTR name, LPCWSTR type) {
    if (!name || !IS_INTRESOURCE(name) || !type) {
        return nullptr;
    }
    UINT id = static_cast<UINT>(reinterpret_cast<UINT_PTR>(name));
    const ResourceEntry* e =
        IS_INTRESOURCE(type)
            ? FindResourceEntry(static_cast<UINT>(reinterpret_cast<UINT_PTR>(type)), nullptr, id)
            : FindResourceEntry(0, type, id);
    return reinterpret_cast<HRSRC>(const_cast<ResourceEntry*>(e));
}

DWORD SizeofResource(HMODULE, HRSRC resource) {
    return resource ? static_cast<DWORD>(reinterpret_cast<const ResourceEntry*>(resource)->size)
                    : 0;
}

// A loaded resource is the entry itself: the bytes are part of the program and never move.
HGLOBAL LoadResource(HMODULE, HRSRC resource) {
    return reinterpret_cast<HGLOBAL>(resource);
}

LPVOID LockResource(HGLOBAL loaded) {
    if (!loaded) {
        return nullptr;
    }
    return const_cast<unsigned char*>(reinterpret_cast<const ResourceEntry*>(loaded)->data);
}
