// A launcher that has reached the game page: the game layout, its 400 ms timer, the chat
// window and its browser, driven headless on a virtual clock.
#pragma once

#include <string>
#include <vector>

#include "browser/gs_dialog.h"
#include "launcher/fore_dialog.h"
#include "launcher/launcher_settings.h"
#include "platform/backend/headless/scripted_web.h"
#include "tests/support/launcher_fixture.h"

class GameSessionTest : public LauncherTest {
protected:
    static constexpr const wchar_t* kGamePage =
        L"http://127.0.0.1:18080/play?gkey=kedo&skey=12&u=ann";
    static constexpr const wchar_t* kChatPage = L"http://127.0.0.1:18080/chat.html";
    static constexpr int kTick = 400;

    static platform::headless::ScriptedWeb& Web() {
        return platform::headless::ScriptedWeb::Instance();
    }
    static CForeDialog* Launcher() { return static_cast<CForeDialog*>(theApp.m_pForeDialog); }
    static CGsDialog* Chat() { return theApp.m_pGsDialog; }
    static HWND ChatBrowser() { return theApp.m_gsExplorer.m_hWnd; }

    void FinishLoads() {
        Web().FinishLoads();
        driver.RunUntilIdle();
    }
    // Starts the launcher and leaves the login page for `gamePage`.
    void StartGame(const std::wstring& gamePage = kGamePage) {
        Web().SetPage(LauncherSettings::loginPageUrl, L"用户名 密码 登录");
        Web().SetPage(gamePage, L"game");
        StartLauncher();
        ASSERT_NE(Launcher(), nullptr);
        FinishLoads();
        driver.OnProgramThread([gamePage] {
            Launcher()->m_explorer.Navigate(gamePage.c_str(), nullptr, nullptr, nullptr, nullptr);
        });
        FinishLoads();
        ASSERT_EQ(Launcher()->m_bGameLayout, 1);
    }
    void Tick(int ticks = 1) {
        for (int i = 0; i < ticks; ++i) {
            driver.Advance(kTick);
        }
    }
    std::vector<std::wstring> ChatLoads() const {
        return ChatBrowser() ? Web().Navigations(ChatBrowser()) : std::vector<std::wstring>{};
    }
    // The chat browser's current load ends in a page showing `body`.
    void Answer(const std::wstring& body) {
        ASSERT_FALSE(ChatLoads().empty());
        Web().SetPage(ChatLoads().back(), body);
        FinishLoads();
    }
    // Loads another page into the chat browser, as a redirect of the reply page would.
    void LoadInChat(const std::wstring& address, const std::wstring& body) {
        Web().SetPage(address, body);
        driver.OnProgramThread([address] {
            theApp.m_gsExplorer.Navigate(address.c_str(), nullptr, nullptr, nullptr, nullptr);
        });
        FinishLoads();
    }
    // Through the request (two ticks) and an accepted reply to the loaded chat page.
    void ReachChatPage(const std::wstring& userName = L"ann") {
        Tick(2);
        Answer(LR"({"errno":"0","data":{"gsurl":")" + std::wstring(kChatPage) +
               LR"(","user_name":")" + userName + LR"(","server_name":"双线12区"}})");
        ASSERT_EQ(Launcher()->m_nServerInfoState, 2);
        Web().SetPage(kChatPage, L"在线客服");
        Tick();
        FinishLoads();
        ASSERT_EQ(Launcher()->m_nServerInfoState, 3);
    }
    static std::wstring TextOf(HWND hwnd) {
        std::wstring text(static_cast<size_t>(GetWindowTextLengthW(hwnd)) + 1, L'\0');
        text.resize(
            static_cast<size_t>(GetWindowTextW(hwnd, text.data(), static_cast<int>(text.size()))));
        return text;
    }
};
