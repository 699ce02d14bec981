// The background window of this launcher: it creates the launcher window.
#pragma once

#include "skin/back_dialog_base.h"

class CBackDialog : public CBackDialogBase {
protected:
    CForeDialogBase* CreateForeDialog() override;
};
