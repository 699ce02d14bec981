#include <gtest/gtest.h>

#include <string>

#include "platform/shell/shell_api.h"
#include "platform/shell/text_format.h"

namespace {

TEST(ShellPathTest, TheNameIsTheFileNameWithoutItsLastExtension) {
    const struct {
        const wchar_t* path;
        const wchar_t* name;
    } cases[] = {
        {L"/home/p/Downloads/Vorlane.exe", L"Vorlane"},
        {L"/home/p/vorlane-launcher", L"vorlane-launcher"},
        {L"/opt/game.d/launcher", L"launcher"},  // a dot in a folder is no extension
        {L"/opt/Vorlane.v2.bin", L"Vorlane.v2"},
        {L"/opt/.vorlane", L".vorlane"},  // a hidden file's leading dot stays
        {L"/opt/Vorlane.", L"Vorlane"},
        {L"Vorlane.exe", L"Vorlane"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.path, c.path + std::wcslen(c.path)));
        wchar_t buffer[MAX_PATH];
        std::wcscpy(buffer, c.path);
        LPWSTR name = PathFindFileNameW(buffer);
        PathRemoveExtensionW(name);
        EXPECT_EQ(std::wstring(name), c.name);
    }
}

TEST(ShellPathTest, FormattingFillsInTextsAndCountsWhatItWrote) {
    wchar_t out[64];
    EXPECT_EQ(wsprintfW(out, L"%s/%s.lnk", L"/home/p/Desktop", L"Vörlane"), 27);
    EXPECT_EQ(std::wstring(out), L"/home/p/Desktop/Vörlane.lnk");
    EXPECT_EQ(wsprintfW(out, L"100%% %s", nullptr), 11);
    EXPECT_EQ(std::wstring(out), L"100% (null)");
}

}  // namespace
