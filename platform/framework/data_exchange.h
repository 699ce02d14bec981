// Data exchange between a dialog and its controls: binding control objects to the dialog's
// control windows.
#pragma once

#include "platform/types.h"

class CWnd;

class CDataExchange {
public:
    CDataExchange(CWnd* dialog, BOOL saveAndValidate)
        : m_pDlgWnd(dialog), m_bSaveAndValidate(saveAndValidate) {}
    CWnd* m_pDlgWnd;
    BOOL m_bSaveAndValidate;
};

// Attaches `control` to the dialog's control `id` once; later calls leave it bound.
void DDX_Control(CDataExchange* dx, int id, CWnd& control);
