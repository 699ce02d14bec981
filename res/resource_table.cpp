// The application's resource module: the generated binary resources and the dialog
// templates in one table.
#include "platform/resources/resources.h"
#include "res/dialogs.h"
#include "res/generated_resources.h"

const ResourceTable& AppResourceTable() {
    static const ResourceTable table = [] {
        std::size_t entryCount = 0;
        const ResourceEntry* entries = GeneratedResourceEntries(&entryCount);
        return ResourceTable{entries, entryCount, kDialogTemplates, kDialogTemplateCount};
    }();
    return table;
}
