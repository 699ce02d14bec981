// The application object: start-up, the main loop of the background window, shut-down, and
// the text services the other windows use.
#pragma once

#include <string>

#include "browser/gs_explorer.h"
#include "platform/framework/framework.h"

class CForeDialogBase;
class CGsDialog;

class CLauncherApp : public CWinApp {
public:
    CLauncherApp();

    CForeDialogBase* m_pForeDialog;
    CGsDialog* m_pGsDialog;
    CGsExplorer m_gsExplorer;

    virtual wchar_t* AnsiToWide(std::string text, int mode);
    virtual std::string WideToAnsi(CString text);
    virtual std::string Md5Hex(std::string bytes);

    BOOL InitInstance() override;
    int ExitInstance() override;
};

extern CLauncherApp theApp;
extern ULONG_PTR g_gdiplusToken;
