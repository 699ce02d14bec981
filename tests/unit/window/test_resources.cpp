// These tests use dialog templates of their own and no binary resources.
#include "test_resources.h"

#include <iterator>

namespace {

const DialogItemTemplate kProbeItems[] = {
    {kButtonClass, L"OK", IDOK, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, 10, 10, 40, 14},
};
const DialogTemplate kProbe{kProbeDialog,
                            WS_POPUP | WS_VISIBLE | DS_SETFONT,
                            0,
                            0,
                            0,
                            200,
                            100,
                            L"Verdana",
                            9,
                            kProbeItems,
                            std::size(kProbeItems)};
const DialogTemplate* const kDialogs[] = {&kProbe};

}  // namespace

const ResourceTable& AppResourceTable() {
    static const ResourceTable table{nullptr, 0, kDialogs, std::size(kDialogs)};
    return table;
}
