// The application's state: the windows it knows, the game's explorer, and the text services
// the other windows use. The launcher's classes reach theApp through this header, so it holds
// only what those members need; start-up, the main loop and shut-down live in the .cpp.
#pragma once

#include <string>

#include "browser/gs_explorer.h"
#include "platform/framework/application.h"
#include "platform/framework/cstring.h"
#include "platform/types.h"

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
