#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

#include "res/generated_resources.h"
#include "res/resource.h"

namespace {

TEST(ResourceTable, HoldsTheGeneratedResourcesOnceEach) {
    std::size_t count = 0;
    const ResourceEntry* generated = GeneratedResourceEntries(&count);
    const ResourceTable& table = AppResourceTable();
    EXPECT_EQ(table.entries, generated);
    EXPECT_EQ(table.entryCount, count);

    std::set<std::pair<std::wstring, UINT>> seen;
    for (std::size_t i = 0; i < table.entryCount; ++i) {
        const ResourceEntry& entry = table.entries[i];
        const std::wstring type =
            entry.typeName != nullptr ? entry.typeName : std::to_wstring(entry.typeId);
        EXPECT_TRUE(seen.insert({type, entry.id}).second) << "resource " << entry.id;
        EXPECT_NE(entry.data, nullptr);
        EXPECT_GT(entry.size, 0u);
    }
}

TEST(ResourceTable, HoldsTheBackgroundDialogTemplate) {
    const ResourceTable& table = AppResourceTable();
    const DialogTemplate* background = nullptr;
    for (std::size_t i = 0; i < table.dialogCount; ++i) {
        if (table.dialogs[i]->id == IDD_BACKGROUND) {
            background = table.dialogs[i];
        }
    }
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->style, 0x90000448u);
    EXPECT_EQ(background->exStyle, 0x00040000u);
    EXPECT_EQ(background->cx, 694);
    EXPECT_EQ(background->cy, 413);
    EXPECT_EQ(std::wstring(background->fontFace), L"Verdana");
    EXPECT_EQ(background->pointSize, 9);
    EXPECT_EQ(background->itemCount, 0u);
}

}  // namespace
