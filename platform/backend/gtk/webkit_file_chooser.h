// A page's request to pick files, answered by a dialog that takes nothing away from the rest of
// the program: it is not modal, and it goes with the view that asked.
#pragma once

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

namespace platform::gtk {

class FileChooser {
public:
    FileChooser() = default;
    ~FileChooser();
    FileChooser(const FileChooser&) = delete;
    FileChooser& operator=(const FileChooser&) = delete;

    // Opens the dialog for `request` beside `view`'s window; an earlier one still open is
    // cancelled.
    void Open(WebKitWebView* view, WebKitFileChooserRequest* request);
    void Close();

private:
    static void OnResponse(GtkDialog* dialog, gint response, gpointer self);

    GtkWidget* dialog_ = nullptr;
    WebKitFileChooserRequest* request_ = nullptr;
};

}  // namespace platform::gtk
