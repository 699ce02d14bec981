// The readers of the application's resources, over a resource table made of the input: bitmaps
// (device-independent bitmaps), icon groups and their PNG images, the resource calls that hand
// out their bytes, and dialog templates made into windows on the headless backend.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz/check.h"
#include "fuzz/fuzz_input.h"
#include "platform/backend/headless/test_driver.h"
#include "platform/gdi/gdi.h"
#include "platform/resources/resources.h"
#include "platform/window/window_api.h"

namespace {

using fuzz::Check;
struct Table {
    std::vector<std::string> blocks;  // the bytes of the entries
    std::vector<ResourceEntry> entries;
    std::vector<std::wstring> texts;  // the strings of the dialog template
    std::vector<DialogItemTemplate> items;
    DialogTemplate dialog{};
    const DialogTemplate* dialogs[1] = {&dialog};
    ResourceTable table{};
} current;

// The entries, of the given types and ids, in the order of their blocks.
void Publish(const std::vector<std::pair<UINT, UINT>>& keys) {
    current.entries.clear();
    for (size_t i = 0; i < keys.size(); ++i) {
        const std::string& bytes = current.blocks[i];
        current.entries.push_back(
            ResourceEntry{keys[i].first, nullptr, keys[i].second,
                          reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()});
    }
    current.table =
        ResourceTable{current.entries.data(), current.entries.size(), current.dialogs, 1};
}

// Every entry's bytes come back whole through the resource calls.
void CheckResourceCalls() {
    for (const ResourceEntry& entry : current.entries) {
        // Id 0 is no name a program can ask for.
        if (entry.id == 0) {
            continue;
        }
        HRSRC found =
            FindResourceW(nullptr, MAKEINTRESOURCE(entry.id), MAKEINTRESOURCE(entry.typeId));
        Check(found != nullptr, "an entry of the table is not found");
        // Entries of one type and id are found as the first of them.
        const auto* first = reinterpret_cast<const ResourceEntry*>(found);
        Check(first->typeId == entry.typeId && first->id == entry.id, "another entry was found");
        Check(SizeofResource(nullptr, found) == first->size, "the size is not the entry's");
        const void* bytes = LockResource(LoadResource(nullptr, found));
        Check(first->size == 0 || std::memcmp(bytes, first->data, first->size) == 0,
              "the bytes are not the entry's");
    }
}

void ReadBitmap(FuzzInput& input) {
    std::string dib = input.Rest();
    current.blocks.push_back(dib);
    Publish({{RT_BITMAP, 1}});
    CheckResourceCalls();
    HBITMAP bitmap = LoadBitmapW(nullptr, MAKEINTRESOURCE(1));
    if (!bitmap) {
        return;
    }
    Check(dib.size() >= 12, "a bitmap was read from less than its header");
    std::int32_t width;
    std::int32_t height;
    std::memcpy(&width, dib.data() + 4, 4);
    std::memcpy(&height, dib.data() + 8, 4);
    BITMAP info{};
    Check(GetObjectW(bitmap, sizeof info, &info) == sizeof info, "the bitmap cannot be described");
    Check(info.bmWidth == width && static_cast<std::int64_t>(info.bmHeight) ==
                                       (height < 0 ? -static_cast<std::int64_t>(height) : height),
          "the bitmap's size is not its header's");
    Check(DeleteObject(bitmap) != FALSE, "the bitmap cannot be deleted");
}

void ReadIconGroup(FuzzInput& input) {
    std::vector<std::pair<UINT, UINT>> keys;
    current.blocks.push_back(input.Block());
    keys.emplace_back(RT_GROUP_ICON, 1);
    while (!input.Empty() && keys.size() < 5) {
        const UINT id = input.Word16();
        current.blocks.push_back(input.Block());
        keys.emplace_back(RT_ICON, id);
    }
    Publish(keys);
    CheckResourceCalls();
    HANDLE icon = LoadImageW(nullptr, MAKEINTRESOURCE(1), IMAGE_ICON, 32, 32, 0);
    if (icon) {
        Check(DestroyIcon(static_cast<HICON>(icon)) != FALSE, "the icon cannot be destroyed");
    }
}

const wchar_t* ClassOf(FuzzInput& input) {
    switch (input.Byte() % 4) {
        case 0:
            return kButtonClass;
        case 1:
            return kStaticClass;
        case 2:
            return L"NoSuchClass";
        default:
            return nullptr;
    }
}

void MakeDialog(FuzzInput& input) {
    DialogTemplate& t = current.dialog;
    t.id = 1;
    t.style = input.Word32() & ~static_cast<DWORD>(WS_CHILD);
    t.exStyle = input.Word32();
    t.x = static_cast<short>(input.Word16());
    t.y = static_cast<short>(input.Word16());
    t.cx = static_cast<short>(input.Word16());
    t.cy = static_cast<short>(input.Word16());
    t.pointSize = input.Word16();
    current.texts.clear();
    current.texts.reserve(9);
    current.texts.push_back((input.Byte() & 1) != 0 ? L"Verdana" : L"");
    t.fontFace = current.texts.back().c_str();
    current.items.clear();
    const size_t count = input.Byte() % 9;
    for (size_t i = 0; i < count; ++i) {
        DialogItemTemplate item{};
        item.className = ClassOf(input);
        std::string text = input.Bytes(32);
        current.texts.emplace_back(text.begin(), text.end());
        item.text = current.texts.back().c_str();
        item.id = input.Word16();
        item.style = input.Word32();
        item.exStyle = input.Word32();
        item.x = static_cast<short>(input.Word16());
        item.y = static_cast<short>(input.Word16());
        item.cx = static_cast<short>(input.Word16());
        item.cy = static_cast<short>(input.Word16());
        if (item.className) {
            current.items.push_back(item);
        }
    }
    t.items = current.items.data();
    t.itemCount = current.items.size();
    Publish({});
    Check(FindDialogTemplate(1) == &t, "the dialog template is not found");

    HWND dialog = CreateDialogFromTemplate(FindDialogTemplate(1), nullptr, nullptr, 0);
    if (!dialog) {
        return;
    }
    // Controls of the built-in classes are always made.
    for (const DialogItemTemplate& item : current.items) {
        if (item.className != std::wstring(L"NoSuchClass")) {
            Check(GetDlgItem(dialog, static_cast<int>(item.id)) != nullptr,
                  "a control of the template is missing");
        }
    }
    Check(DestroyWindow(dialog) != FALSE, "the dialog cannot be destroyed");
}

}  // namespace

const ResourceTable& AppResourceTable() {
    return current.table;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Windows need the headless backend; nothing here waits for input.
    static auto* driver = new platform::headless::TestDriver();
    (void)driver;
    FuzzInput input(data, size);
    current.blocks.clear();
    switch (input.Byte() % 3) {
        case 0:
            ReadBitmap(input);
            break;
        case 1:
            ReadIconGroup(input);
            break;
        default:
            MakeDialog(input);
            break;
    }
    return 0;
}
