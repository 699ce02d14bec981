#include "platform/backend/gtk/webkit_input_method.h"

namespace platform::gtk {

namespace {

struct InputMethod {
    WebKitInputMethodContext parent;
    GtkIMContext* im;
    GtkWidget* view;  // weak
    gboolean composing;
};

struct InputMethodClass {
    WebKitInputMethodContextClass parent_class;
};

GType InputMethodType();

InputMethod* Self(gpointer object) {
    return reinterpret_cast<InputMethod*>(object);
}

void OnPreeditStart(GtkIMContext*, gpointer self) {
    Self(self)->composing = TRUE;
    g_signal_emit_by_name(self, "preedit-started");
}

void OnPreeditChanged(GtkIMContext*, gpointer self) {
    g_signal_emit_by_name(self, "preedit-changed");
}

void OnPreeditEnd(GtkIMContext*, gpointer self) {
    Self(self)->composing = FALSE;
    g_signal_emit_by_name(self, "preedit-finished");
}

void OnCommit(GtkIMContext*, const gchar* text, gpointer self) {
    g_signal_emit_by_name(self, "committed", text);
}

void UseViewWindow(InputMethod* self) {
    GdkWindow* window = self->view != nullptr ? gtk_widget_get_window(self->view) : nullptr;
    gtk_im_context_set_client_window(self->im, window);
}

void SetEnablePreedit(WebKitInputMethodContext* context, gboolean enabled) {
    gtk_im_context_set_use_preedit(Self(context)->im, enabled);
}

void GetPreedit(WebKitInputMethodContext* context, gchar** text, GList** underlines,
                guint* cursorOffset) {
    gchar* preedit = nullptr;
    gint cursor = 0;
    gtk_im_context_get_preedit_string(Self(context)->im, &preedit, nullptr, &cursor);
    if (underlines != nullptr) {
        const glong length = g_utf8_strlen(preedit, -1);
        *underlines = length > 0 ? g_list_append(nullptr, webkit_input_method_underline_new(
                                                              0, static_cast<guint>(length)))
                                 : nullptr;
    }
    if (cursorOffset != nullptr) {
        *cursorOffset = static_cast<guint>(cursor);
    }
    if (text != nullptr) {
        *text = preedit;
    } else {
        g_free(preedit);
    }
}

gboolean FilterKeyEvent(WebKitInputMethodContext* context, GdkEventKey* event) {
    return gtk_im_context_filter_keypress(Self(context)->im, event);
}

void NotifyFocusIn(WebKitInputMethodContext* context) {
    UseViewWindow(Self(context));
    gtk_im_context_focus_in(Self(context)->im);
}

void NotifyFocusOut(WebKitInputMethodContext* context) {
    gtk_im_context_focus_out(Self(context)->im);
}

void NotifyCursorArea(WebKitInputMethodContext* context, int x, int y, int width, int height) {
    const GdkRectangle area{x, y, width, height};
    gtk_im_context_set_cursor_location(Self(context)->im, &area);
}

void NotifySurrounding(WebKitInputMethodContext* context, const gchar* text, guint length,
                       guint cursorIndex, guint) {
    gtk_im_context_set_surrounding(Self(context)->im, text, static_cast<gint>(length),
                                   static_cast<gint>(cursorIndex));
}

void Reset(WebKitInputMethodContext* context) {
    gtk_im_context_reset(Self(context)->im);
}

void Finalize(GObject* object) {
    InputMethod* self = Self(object);
    g_signal_handlers_disconnect_by_data(self->im, self);
    gtk_im_context_set_client_window(self->im, nullptr);
    g_object_unref(self->im);
    if (self->view != nullptr) {
        g_object_remove_weak_pointer(G_OBJECT(self->view),
                                     reinterpret_cast<gpointer*>(&self->view));
    }
    G_OBJECT_CLASS(g_type_class_peek_parent(G_OBJECT_GET_CLASS(object)))->finalize(object);
}

void InitClass(gpointer klass, gpointer) {
    G_OBJECT_CLASS(klass)->finalize = Finalize;
    auto* context = static_cast<WebKitInputMethodContextClass*>(klass);
    context->set_enable_preedit = SetEnablePreedit;
    context->get_preedit = GetPreedit;
    context->filter_key_event = FilterKeyEvent;
    context->notify_focus_in = NotifyFocusIn;
    context->notify_focus_out = NotifyFocusOut;
    context->notify_cursor_area = NotifyCursorArea;
    context->notify_surrounding = NotifySurrounding;
    context->reset = Reset;
}

void InitInstance(GTypeInstance* instance, gpointer) {
    InputMethod* self = Self(instance);
    self->im = gtk_im_multicontext_new();
    self->view = nullptr;
    self->composing = FALSE;
    g_signal_connect(self->im, "preedit-start", G_CALLBACK(OnPreeditStart), self);
    g_signal_connect(self->im, "preedit-changed", G_CALLBACK(OnPreeditChanged), self);
    g_signal_connect(self->im, "preedit-end", G_CALLBACK(OnPreeditEnd), self);
    g_signal_connect(self->im, "commit", G_CALLBACK(OnCommit), self);
}

GType InputMethodType() {
    static const GType type = g_type_register_static_simple(
        WEBKIT_TYPE_INPUT_METHOD_CONTEXT, "VorlaneInputMethod", sizeof(InputMethodClass), InitClass,
        sizeof(InputMethod), InitInstance, static_cast<GTypeFlags>(0));
    return type;
}

}  // namespace

WebKitInputMethodContext* NewInputMethod(GtkWidget* view) {
    InputMethod* self = Self(g_object_new(InputMethodType(), nullptr));
    self->view = view;
    g_object_add_weak_pointer(G_OBJECT(view), reinterpret_cast<gpointer*>(&self->view));
    return WEBKIT_INPUT_METHOD_CONTEXT(self);
}

bool InputMethodComposing(GtkWidget* focus) {
    if (!WEBKIT_IS_WEB_VIEW(focus)) {
        return false;
    }
    WebKitInputMethodContext* context =
        webkit_web_view_get_input_method_context(WEBKIT_WEB_VIEW(focus));
    return context != nullptr && G_TYPE_CHECK_INSTANCE_TYPE(context, InputMethodType()) &&
           Self(context)->composing;
}

}  // namespace platform::gtk
