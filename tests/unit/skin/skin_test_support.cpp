/*
 * Provides what the skin tests share: a host dialog painting a computed picture and logging every
 * WM_COMMAND, bitmaps built from rows of text, and pixel helpers over the headless driver. The
 * picture is generated once, at the first paint, at the client size then, and blitted on every
 * later paint, so a test can predict any uncovered pixel by calling PictureAt with its client
 * point. OnCommand stores each (control id, notification code) before passing the message on, and
 * Count and CountAll scan that log, so counts accumulate over the dialog's whole life.
 */
#include "skin_test_support.h"

#include <cstring>

#include "platform/gdi/dib_info.h"
#include "res/resource.h"

namespace skin_test {

namespace {

// A 32-bit top-down DIB section, so row y starts at bits + y * width. If creation fails, bits is
// left null.
HBITMAP TopDownBitmap(int width, int height, std::uint32_t** bits) {
    const BITMAPINFO info = TopDownInfo32(width, height);
    void* data = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &data, nullptr, 0);
    *bits = static_cast<std::uint32_t*>(data);
    return bitmap;
}

}  // namespace

// Red is x * 7 and green is y * 5, each wrapped to 0..255, and blue is fixed; for example
// PictureAt(10, 4) is 0xFF461460.
std::uint32_t PictureAt(int x, int y) {
    return 0xFF000000u | (static_cast<std::uint32_t>((x * 7) & 0xFF) << 16) |
           (static_cast<std::uint32_t>((y * 5) & 0xFF) << 8) | 0x60u;
}

BEGIN_MESSAGE_MAP(PictureDialog, CDialog)
ON_WM_ERASEBKGND()
ON_WM_PAINT()
END_MESSAGE_MAP()

PictureDialog::PictureDialog() : CDialog(IDD_BACKGROUND, nullptr) {}

bool PictureDialog::Open() {
    return Create(IDD_BACKGROUND, nullptr) && IsWindowVisible();
}

int PictureDialog::Count(UINT id, UINT code) const {
    int n = 0;
    for (const auto& [from, what] : m_notifications) {
        n += from == id && what == code ? 1 : 0;
    }
    return n;
}

int PictureDialog::CountAll(UINT id) const {
    int n = 0;
    for (const auto& notification : m_notifications) {
        n += notification.first == id ? 1 : 0;
    }
    return n;
}

// No erase: OnPaint covers the whole client area.
BOOL PictureDialog::OnEraseBkgnd(CDC*) {
    return TRUE;
}

void PictureDialog::OnPaint() {
    CPaintDC dc(this);
    // Counted, so a test can tell whether the host repainted.
    ++m_paints;
    CRect client;
    GetClientRect(&client);
    // Built only on the first paint; a later change of client size is not reflected in it.
    if (!m_picture.GetSafeHandle()) {
        std::uint32_t* bits = nullptr;
        m_picture.Attach(TopDownBitmap(client.Width(), client.Height(), &bits));
        for (int y = 0; y < client.Height(); ++y) {
            for (int x = 0; x < client.Width(); ++x) {
                bits[static_cast<size_t>(y) * client.Width() + x] = PictureAt(x, y);
            }
        }
    }
    CDC memory;
    memory.CreateCompatibleDC(&dc);
    HGDIOBJ old = memory.SelectObject(&m_picture);
    dc.BitBlt(0, 0, client.Width(), client.Height(), &memory, 0, 0, SRCCOPY);
    memory.SelectObject(old);
}

BOOL PictureDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
    // Low word is the control id and high word the notification code.
    m_notifications.emplace_back(LOWORD(wParam), HIWORD(wParam));
    return CDialog::OnCommand(wParam, lParam);
}

HBITMAP MaskBitmap(const std::vector<const char*>& rows) {
    // The width comes from the first row, so every row is read as that long.
    const int width = static_cast<int>(std::strlen(rows.front()));
    const int height = static_cast<int>(rows.size());
    std::uint32_t* bits = nullptr;
    HBITMAP bitmap = TopDownBitmap(width, height, &bits);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            std::uint32_t pixel = 0xFF000000u;
            switch (rows[y][x]) {
                case '.':
                    pixel = 0xFFFFFFFFu;
                    break;
                case 'n':
                    pixel = 0xFFFEFFFFu;
                    break;
                case 'g':
                    pixel = 0xFF808080u;
                    break;
                default:
                    break;
            }
            bits[static_cast<size_t>(y) * width + x] = pixel;
        }
    }
    return bitmap;
}

// A 1920x1080 screen with a 1920x1040 work area.
SkinTest::SkinTest() {
    driver.SetScreen(RECT{0, 0, 1920, 1080}, RECT{0, 0, 1920, 1040});
}

// Relative to the window rectangle, not the client area.
POINT SkinTest::ScreenPoint(HWND hwnd, int x, int y) const {
    RECT r = driver.WindowRect(hwnd);
    return POINT{r.left + x, r.top + y};
}

int SkinTest::FaceMismatches(HWND window, const Pixels& face, const Pixels* mask) const {
    int mismatches = 0;
    // Walks the face's size, so a face larger than the window compares pixels beyond it.
    for (int y = 0; y < face.height; ++y) {
        for (int x = 0; x < face.width; ++x) {
            if ((!mask || mask->Inside(x, y)) && driver.Pixel(window, x, y) != face.At(x, y)) {
                ++mismatches;
            }
        }
    }
    return mismatches;
}

}  // namespace skin_test
