#include "test_dialogs.h"

#include "platform/resources/resources.h"
#include "platform/web/web_browser_api.h"

namespace {

constexpr short Short(LONG value) {
    return static_cast<short>(value);
}

const DialogItemTemplate kBrowserItems[] = {
    {platform::web::kWebBrowserClass, L"", kBrowserId, WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0,
     Short(kBrowserRect.left), Short(kBrowserRect.top),
     Short(kBrowserRect.right - kBrowserRect.left), Short(kBrowserRect.bottom - kBrowserRect.top)},
};

const DialogTemplate kBrowserTemplate{kBrowserDialog,
                                      WS_POPUP,
                                      0,
                                      Short(kDialogRect.left),
                                      Short(kDialogRect.top),
                                      Short(kDialogRect.right - kDialogRect.left),
                                      Short(kDialogRect.bottom - kDialogRect.top),
                                      nullptr,
                                      0,
                                      kBrowserItems,
                                      1};

const DialogTemplate* const kDialogs[] = {&kBrowserTemplate};

}  // namespace

const ResourceTable& AppResourceTable() {
    static const ResourceTable table{nullptr, 0, kDialogs, 1};
    return table;
}
