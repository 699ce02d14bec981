#include "skin/back_dialog.h"

CForeDialogBase* CBackDialog::CreateForeDialog() {
    return nullptr;
}
