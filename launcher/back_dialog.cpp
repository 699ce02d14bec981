#include "launcher/back_dialog.h"

#include "launcher/fore_dialog.h"

CForeDialogBase* CBackDialog::CreateForeDialog() {
    return new CForeDialog(this);
}
