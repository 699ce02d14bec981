#include "platform/backend/gtk/webkit_file_chooser.h"

#include <vector>

namespace platform::gtk {

FileChooser::~FileChooser() {
    Close();
}

void FileChooser::Open(WebKitWebView* view, WebKitFileChooserRequest* request) {
    Close();
    GtkWidget* top = gtk_widget_get_toplevel(GTK_WIDGET(view));
    GtkWindow* parent = gtk_widget_is_toplevel(top) ? GTK_WINDOW(top) : nullptr;
    dialog_ =
        gtk_file_chooser_dialog_new("选择文件", parent, GTK_FILE_CHOOSER_ACTION_OPEN, "取消",
                                    GTK_RESPONSE_CANCEL, "打开", GTK_RESPONSE_ACCEPT, nullptr);
    g_object_add_weak_pointer(G_OBJECT(dialog_), reinterpret_cast<gpointer*>(&dialog_));
    gtk_window_set_modal(GTK_WINDOW(dialog_), FALSE);
    // Over the middle of the launcher's window, clear of its title bar and buttons.
    gtk_window_set_position(GTK_WINDOW(dialog_), GTK_WIN_POS_CENTER_ON_PARENT);
    gtk_window_set_destroy_with_parent(GTK_WINDOW(dialog_), TRUE);
    gtk_file_chooser_set_select_multiple(GTK_FILE_CHOOSER(dialog_),
                                         webkit_file_chooser_request_get_select_multiple(request));
    request_ = WEBKIT_FILE_CHOOSER_REQUEST(g_object_ref(request));
    g_signal_connect(dialog_, "response", G_CALLBACK(OnResponse), this);
    gtk_widget_show(dialog_);
    // The chooser sizes and names itself when shown; the launcher's choice comes after.
    gtk_window_set_title(GTK_WINDOW(dialog_), "选择文件");
    gtk_window_resize(GTK_WINDOW(dialog_), 560, 380);
}

void FileChooser::Close() {
    if (request_ != nullptr) {
        webkit_file_chooser_request_cancel(request_);
        g_object_unref(request_);
        request_ = nullptr;
    }
    if (dialog_ != nullptr) {
        g_signal_handlers_disconnect_by_data(dialog_, this);
        gtk_widget_destroy(dialog_);
    }
}

void FileChooser::OnResponse(GtkDialog* dialog, gint response, gpointer self) {
    auto* chooser = static_cast<FileChooser*>(self);
    if (response == GTK_RESPONSE_ACCEPT && chooser->request_ != nullptr) {
        GSList* names = gtk_file_chooser_get_filenames(GTK_FILE_CHOOSER(dialog));
        std::vector<const gchar*> files;
        for (GSList* n = names; n != nullptr; n = n->next) {
            files.push_back(static_cast<const gchar*>(n->data));
        }
        files.push_back(nullptr);
        webkit_file_chooser_request_select_files(chooser->request_, files.data());
        g_slist_free_full(names, g_free);
        g_object_unref(chooser->request_);
        chooser->request_ = nullptr;
    }
    chooser->Close();
}

}  // namespace platform::gtk
