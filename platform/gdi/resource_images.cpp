#include <map>
#include <unordered_set>

#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/image_decoders.h"
#include "platform/resources/resources.h"

namespace platform::gdi {
namespace {

constexpr std::size_t kGroupHeaderSize = 6;
constexpr std::size_t kGroupEntrySize = 14;
constexpr std::size_t kGroupEntryIdOffset = 12;

std::unordered_set<IconObject*>& LiveIcons() {
    // Never destroyed, so handles stay usable while the program ends.
    static auto& icons = *new std::unordered_set<IconObject*>;
    return icons;
}

IconObject* AsIcon(HICON handle) {
    return handle != nullptr && LiveIcons().count(handle) != 0 ? handle : nullptr;
}

WORD Word(const unsigned char* p) {
    return static_cast<WORD>(p[0] | (p[1] << 8));
}

// An icon group names one RT_ICON image per size; ours are PNG files.
IconObject* DecodeIconGroup(UINT id) {
    const ResourceEntry* group = FindResourceEntry(RT_GROUP_ICON, nullptr, id);
    if (group == nullptr || group->size < kGroupHeaderSize || Word(group->data) != 0 ||
        Word(group->data + 2) != 1) {
        return nullptr;
    }
    const std::size_t count = Word(group->data + 4);
    if (group->size < kGroupHeaderSize + count * kGroupEntrySize) {
        return nullptr;
    }
    auto icon = std::make_unique<IconObject>();
    for (std::size_t i = 0; i < count; ++i) {
        const unsigned char* entry = group->data + kGroupHeaderSize + i * kGroupEntrySize;
        const ResourceEntry* image =
            FindResourceEntry(RT_ICON, nullptr, Word(entry + kGroupEntryIdOffset));
        if (image == nullptr) {
            continue;
        }
        if (SurfacePtr picture = DecodePng(image->data, image->size)) {
            icon->images.push_back(std::move(picture));
        }
    }
    if (icon->images.empty()) {
        return nullptr;
    }
    LiveIcons().insert(icon.get());
    return icon.release();
}

// Icons loaded with LoadIcon are shared for the life of the program, as they always were.
IconObject* SharedIcon(UINT id) {
    // Never destroyed, so handles stay usable while the program ends.
    static auto& shared = *new std::map<UINT, IconObject*>;
    auto found = shared.find(id);
    if (found != shared.end()) {
        return found->second;
    }
    IconObject* icon = DecodeIconGroup(id);
    if (icon != nullptr) {
        icon->shared = true;
        shared.emplace(id, icon);
    }
    return icon;
}

}  // namespace

cairo_surface_t* IconSurface(HICON handle, int preferredSize) {
    const IconObject* icon = AsIcon(handle);
    if (icon == nullptr) {
        return nullptr;
    }
    cairo_surface_t* best = nullptr;
    int bestWidth = 0;
    for (const SurfacePtr& image : icon->images) {
        const int width = cairo_image_surface_get_width(image.get());
        const bool fits = preferredSize > 0 && width >= preferredSize;
        const bool bestFits = preferredSize > 0 && bestWidth >= preferredSize;
        const bool better = best == nullptr || (fits && (!bestFits || width < bestWidth)) ||
                            (!fits && !bestFits && width > bestWidth);
        if (better) {
            best = image.get();
            bestWidth = width;
        }
    }
    return best;
}

}  // namespace platform::gdi

using namespace platform::gdi;

HBITMAP LoadBitmapW(HINSTANCE, LPCWSTR name) {
    if (!IS_INTRESOURCE(name)) {
        return nullptr;
    }
    const auto id = static_cast<UINT>(reinterpret_cast<UINT_PTR>(name));
    const ResourceEntry* entry = FindResourceEntry(RT_BITMAP, nullptr, id);
    if (entry == nullptr) {
        return nullptr;
    }
    SurfacePtr picture = DecodeDib(entry->data, entry->size);
    return picture ? Register(new BitmapObject(std::move(picture), false)) : nullptr;
}

HICON LoadIconW(HINSTANCE, LPCWSTR name) {
    if (!IS_INTRESOURCE(name)) {
        return nullptr;
    }
    return SharedIcon(static_cast<UINT>(reinterpret_cast<UINT_PTR>(name)));
}

HANDLE LoadImageW(HINSTANCE instance, LPCWSTR name, UINT type, int, int, UINT flags) {
    if (type == IMAGE_BITMAP) {
        return LoadBitmapW(instance, name);
    }
    if (type != IMAGE_ICON || !IS_INTRESOURCE(name)) {
        return nullptr;
    }
    const auto id = static_cast<UINT>(reinterpret_cast<UINT_PTR>(name));
    return (flags & LR_SHARED) != 0 ? SharedIcon(id) : DecodeIconGroup(id);
}

BOOL DestroyIcon(HICON handle) {
    IconObject* icon = AsIcon(handle);
    if (icon == nullptr) {
        return FALSE;
    }
    if (icon->shared) {
        return TRUE;
    }
    LiveIcons().erase(icon);
    delete icon;
    return TRUE;
}
