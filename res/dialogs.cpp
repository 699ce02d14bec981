#include "res/dialogs.h"

#include <iterator>

#include "platform/window/window_api.h"
#include "res/resource.h"

namespace {

constexpr DWORD kPushButton = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
constexpr DWORD kBrowser = WS_CHILD | WS_VISIBLE | WS_TABSTOP;
constexpr DWORD kLabel = WS_CHILD | WS_VISIBLE | WS_GROUP | SS_LEFT;
constexpr wchar_t kBrowserClass[] = L"VorlaneWebBrowser";

// The launcher window and the chat window: frameless popups, hidden when created.
constexpr DWORD kSkinnedPopup = WS_POPUP | DS_CONTROL | DS_SETFONT;

constexpr DialogItemTemplate kLauncherItems[] = {
    {kButtonClass, L"", IDC_LOGIN_CLOSE, kPushButton, 0, 623, 74, 21, 21},
    {kButtonClass, L"", IDC_LOGIN_MINIMISE, kPushButton, 0, 597, 74, 21, 21},
    {kBrowserClass, L"", IDC_EXPLORER, kBrowser, 0, 244, 104, 391, 253},
    {kButtonClass, L"", IDC_PORTAL_BBS, kPushButton, 0, 508, 66, 78, 27},
    {kButtonClass, L"", IDC_PORTAL_CS, kPushButton, 0, 420, 66, 78, 27},
    {kButtonClass, L"", IDC_PORTAL_PAY, kPushButton, 0, 333, 66, 78, 27},
    {kButtonClass, L"", IDC_PORTAL_HOME, kPushButton, 0, 245, 66, 78, 27},
};

constexpr DialogItemTemplate kChatItems[] = {
    {kBrowserClass, L"", IDC_CHAT_EXPLORER, kBrowser, 0, 115, 46, 391, 253},
    {kStaticClass, L"", IDC_CHAT_NOTICE, kLabel, 0, 110, 60, 8, 8},
};

constexpr DialogTemplate kLauncherDialog{.id = IDD_LAUNCHER,
                                         .style = kSkinnedPopup,
                                         .exStyle = 0,
                                         .x = 0,
                                         .y = 0,
                                         .cx = 673,
                                         .cy = 438,
                                         .fontFace = L"Verdana",
                                         .pointSize = 9,
                                         .items = kLauncherItems,
                                         .itemCount = std::size(kLauncherItems)};

// The background window: a popup whose size matters only until its picture is shown.
constexpr DialogTemplate kBackgroundDialog{IDD_BACKGROUND, 0x90000448, 0x00040000, 0, 0, 694, 413,
                                           L"Verdana",     9,          nullptr,    0};

constexpr DialogTemplate kChatDialog{.id = IDD_CHAT,
                                     .style = kSkinnedPopup,
                                     .exStyle = 0,
                                     .x = 0,
                                     .y = 0,
                                     .cx = 673,
                                     .cy = 438,
                                     .fontFace = L"Verdana",
                                     .pointSize = 9,
                                     .items = kChatItems,
                                     .itemCount = std::size(kChatItems)};

}  // namespace

const DialogTemplate* const kDialogTemplates[] = {&kLauncherDialog, &kBackgroundDialog,
                                                  &kChatDialog};
const std::size_t kDialogTemplateCount = std::size(kDialogTemplates);
