#include "test_resources.h"

#include <deque>

#include "platform/resources/resources.h"

StoredPixel OpaqueColourAt(int x, int y) {
    return StoredPixel{static_cast<std::uint8_t>(40 * x + 8),
                       static_cast<std::uint8_t>(60 * y + 16),
                       static_cast<std::uint8_t>(200 - 24 * (x + y)), 255};
}

StoredPixel PremultipliedColourAt(int x, int y) {
    const auto a = static_cast<std::uint8_t>(60 + 40 * x + 10 * y);
    return StoredPixel{static_cast<std::uint8_t>(a / 2), static_cast<std::uint8_t>(a / 3),
                       static_cast<std::uint8_t>(a - 1), a};
}

std::uint32_t IconPixel(int size) {
    return size == kSmallIcon ? 0xFF2040C0u : 0x80402010u;
}

namespace {

Bytes IconGroup(const std::vector<std::pair<int, WORD>>& images) {
    Bytes out = {0, 0, 1, 0, static_cast<unsigned char>(images.size()), 0};
    for (const auto& [size, id] : images) {
        const Bytes entry = {static_cast<unsigned char>(size),
                             static_cast<unsigned char>(size),
                             0,
                             0,
                             1,
                             0,
                             32,
                             0,
                             0,
                             0,
                             0,
                             0,
                             static_cast<unsigned char>(id & 0xFF),
                             static_cast<unsigned char>(id >> 8)};
        out.insert(out.end(), entry.begin(), entry.end());
    }
    return out;
}

struct Table {
    std::deque<Bytes> storage;
    std::vector<ResourceEntry> entries;
    ResourceTable table{};

    void Add(UINT type, UINT id, Bytes bytes) {
        storage.push_back(std::move(bytes));
        entries.push_back(
            ResourceEntry{type, nullptr, id, storage.back().data(), storage.back().size()});
    }

    Table() {
        Add(RT_BITMAP, kBitmap24BottomUp,
            EncodeDib(kDibWidth, kDibHeight, 24, false, OpaqueColourAt));
        Add(RT_BITMAP, kBitmap24TopDown,
            EncodeDib(kDibWidth, kDibHeight, 24, true, OpaqueColourAt));
        Add(RT_BITMAP, kBitmap32Alpha,
            EncodeDib(kDibWidth, kDibHeight, 32, false, PremultipliedColourAt));
        Add(RT_BITMAP, kBitmap32ZeroAlpha,
            EncodeDib(kDibWidth, kDibHeight, 32, false, [](int x, int y) {
                StoredPixel p = OpaqueColourAt(x, y);
                p.a = 0;
                return p;
            }));
        Add(RT_BITMAP, kBitmap16, EncodeDib(kDibWidth, kDibHeight, 16, false, OpaqueColourAt));
        Bytes truncated = EncodeDib(kDibWidth, kDibHeight, 24, false, OpaqueColourAt);
        truncated.pop_back();
        Add(RT_BITMAP, kBitmapTruncated, truncated);

        Add(RT_ICON, 1, SolidPng(kSmallIcon, kSmallIcon, IconPixel(kSmallIcon)));
        Add(RT_ICON, 2, SolidPng(kBigIcon, kBigIcon, IconPixel(kBigIcon)));
        Add(RT_ICON, 3, Bytes{'n', 'o', 't', ' ', 'p', 'n', 'g'});
        Add(RT_GROUP_ICON, kIconGroup, IconGroup({{kSmallIcon, 1}, {kBigIcon, 2}, {32, 7}}));
        Add(RT_GROUP_ICON, kIconGroupWithoutImages, IconGroup({{32, 3}, {32, 8}}));
        table.entries = entries.data();
        table.entryCount = entries.size();
    }
};

}  // namespace

const ResourceTable& AppResourceTable() {
    static const Table table;
    return table.table;
}
