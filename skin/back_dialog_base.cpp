#include "skin/back_dialog_base.h"

#include <cstring>

#include "app/launcher_app.h"
#include "platform/com/global_memory.h"
#include "platform/com/stream.h"
#include "res/resource.h"
#include "skin/fore_dialog_base.h"

namespace {

constexpr wchar_t kLauncherTitle[] = L"Vorlane登录器";
constexpr UINT kDragByCaption = SC_MOVE | HTCAPTION;

}  // namespace

BEGIN_MESSAGE_MAP(CBackDialogBase, CDialog)
ON_WM_CREATE()
ON_WM_MOVE()
ON_WM_ACTIVATE()
ON_WM_LBUTTONDOWN()
ON_WM_ERASEBKGND()
ON_WM_PAINT()
END_MESSAGE_MAP()

CBackDialogBase::CBackDialogBase()
    : CDialog(IDD_BACKGROUND, nullptr),
      m_pFore(nullptr),
      m_pImage(nullptr),
      m_hIcon(nullptr),
      m_bForeShown(0),
      m_bInMove(0) {
    LoadBackgroundImage();
}

CBackDialogBase::~CBackDialogBase() {
    if (m_pFore) {
        delete m_pFore;
        m_pFore = nullptr;
    }
    if (m_pImage) {
        delete m_pImage;
        m_pImage = nullptr;
    }
    if (m_hImageData) {
        GlobalFree(m_hImageData);
        m_hImageData = nullptr;
    }
}

void CBackDialogBase::LoadBackgroundImage() {
    HINSTANCE module = AfxGetResourceHandle();
    HRSRC resource = FindResourceW(module, MAKEINTRESOURCE(IDR_BACKGROUND_PNG), L"PNG");
    DWORD size = SizeofResource(module, resource);
    const void* data = LockResource(LoadResource(module, resource));

    m_hImageData = GlobalAlloc(GMEM_FIXED, size);
    if (void* block = GlobalLock(m_hImageData); block && data) {
        std::memcpy(block, data, size);
    }
    GlobalUnlock(m_hImageData);

    IStream* stream = nullptr;
    CreateStreamOnHGlobal(m_hImageData, FALSE, &stream);
    m_pImage = Gdiplus::Image::FromStream(stream);
    if (stream) {
        stream->Release();
    }
}

int CBackDialogBase::OnCreate(LPCREATESTRUCT createStruct) {
    if (CDialog::OnCreate(createStruct) == -1) {
        return -1;
    }
    m_hIcon = LoadIconW(AfxGetResourceHandle(), MAKEINTRESOURCE(IDR_MAINFRAME));
    SetWindowText(kLauncherTitle);
    SendMessage(WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(m_hIcon));
    m_pFore = CreateForeDialog();
    if (m_pFore) {
        theApp.m_pForeDialog = m_pFore;
        m_pFore->CreateOverParent();
    }
    return 0;
}

BOOL CBackDialogBase::OnInitDialog() {
    CDialog::OnInitDialog();
    m_bInMove = 0;
    m_bForeShown = 1;
    ModifyStyleEx(0, WS_EX_LAYERED);
    CenterWindow();
    PaintLayered();
    return TRUE;
}

void CBackDialogBase::PaintLayered() {
    HDC screen = ::GetDC(m_hWnd);
    HDC memory = CreateCompatibleDC(screen);
    int width = m_pImage ? static_cast<int>(m_pImage->GetWidth()) : 0;
    int height = m_pImage ? static_cast<int>(m_pImage->GetHeight()) : 0;

    BITMAPINFO info{};
    info.bmiHeader.biSize = 40;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    info.bmiHeader.biSizeImage = static_cast<DWORD>(((width * 32 + 31) / 8) & ~3) * height;
    void* bits = nullptr;
    HBITMAP dib = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!dib) {
        DeleteDC(memory);
        ::ReleaseDC(m_hWnd, screen);
        return;
    }
    std::memset(bits, 0, static_cast<size_t>(width) * height * 4);

    HGDIOBJ previous = SelectObject(memory, dib);
    auto* graphics = new Gdiplus::Graphics(memory);
    graphics->SetSmoothingMode(Gdiplus::SmoothingModeNone);
    graphics->DrawImage(m_pImage, 0, 0, width, height);

    CRect window;
    GetWindowRect(&window);
    POINT destination{window.left, window.top};
    SIZE size{width, height};
    POINT source{0, 0};
    BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    UpdateLayeredWindow(m_hWnd, screen, &destination, &size, memory, &source, 0, &blend, ULW_ALPHA);

    delete graphics;
    SelectObject(memory, previous);
    DeleteObject(dib);
    DeleteDC(memory);
    ::ReleaseDC(m_hWnd, screen);
}

void CBackDialogBase::OnMove(int x, int y) {
    if (m_bInMove == 0) {
        m_bInMove = 1;
        if (m_pFore) {
            m_pFore->FollowParent();
        }
        m_bInMove = 0;
    }
    CDialog::OnMove(x, y);
}

void CBackDialogBase::OnLButtonDown(UINT flags, CPoint point) {
    SendMessage(WM_SYSCOMMAND, kDragByCaption, 0);
    CDialog::OnLButtonDown(flags, point);
}

void CBackDialogBase::OnActivate(UINT, CWnd*, BOOL minimised) {
    if (minimised) {
        m_bForeShown = 0;
        return;
    }
    if (m_bForeShown) {
        return;
    }
    if (m_pFore) {
        if (m_pFore->m_bMaximised) {
            m_pFore->ToggleMaximise(1);
        } else {
            m_pFore->ShowWindow(SW_SHOWNORMAL);
        }
        m_bForeShown = 1;
    }
}

BOOL CBackDialogBase::OnEraseBkgnd(CDC*) {
    return TRUE;
}

void CBackDialogBase::OnPaint() {
    CDialog::OnPaint();
}
