#include "platform/backend/gtk/web_keyboard.h"

#include <algorithm>
#include <utility>

namespace platform::gtk {

WebKeyboard::WebKeyboard(Delivery deliver) : deliver_(std::move(deliver)) {}

WebKeyboard::~WebKeyboard() {
    for (guint source : {holdSource_, deliverSource_}) {
        if (source != 0) {
            g_source_remove(source);
        }
    }
    for (GdkEvent* event : held_) {
        gdk_event_free(event);
    }
    GivenTo(nullptr, nullptr);
}

void WebKeyboard::Hold(const void* engine) {
    if (std::find(holders_.begin(), holders_.end(), engine) == holders_.end()) {
        holders_.push_back(engine);
    }
    if (holdSource_ == 0) {
        holdSource_ = g_timeout_add(kLongestHoldMs, OnHoldTooLong, this);
    }
}

void WebKeyboard::Release(const void* engine) {
    std::erase(holders_, engine);
    if (holders_.empty()) {
        ReleaseAll();
    }
}

void WebKeyboard::ReleaseAll() {
    holders_.clear();
    if (holdSource_ != 0) {
        g_source_remove(holdSource_);
        holdSource_ = 0;
    }
    // Not from inside the host's handling of the load: from the main loop, ahead of new input.
    if (!held_.empty() && deliverSource_ == 0) {
        deliverSource_ = g_idle_add_full(G_PRIORITY_HIGH, OnDeliver, this, nullptr);
    }
}

gboolean WebKeyboard::OnHoldTooLong(gpointer self) {
    auto* keyboard = static_cast<WebKeyboard*>(self);
    keyboard->holdSource_ = 0;
    keyboard->ReleaseAll();
    return G_SOURCE_REMOVE;
}

gboolean WebKeyboard::OnDeliver(gpointer self) {
    auto* keyboard = static_cast<WebKeyboard*>(self);
    keyboard->deliverSource_ = 0;
    std::vector<GdkEvent*> events = std::exchange(keyboard->held_, {});
    for (auto event = events.begin(); event != events.end(); ++event) {
        // A load told meanwhile holds the rest again, in their order.
        if (!keyboard->holders_.empty()) {
            keyboard->held_.insert(keyboard->held_.begin(), event, events.end());
            break;
        }
        keyboard->deliver_(*event);
        gdk_event_free(*event);
    }
    return G_SOURCE_REMOVE;
}

void WebKeyboard::Keep(GdkEvent* copy) {
    held_.push_back(copy);
}

void WebKeyboard::GivenTo(const void* engine, GtkWidget* window) {
    if (keyboardWindow_ != nullptr) {
        g_object_remove_weak_pointer(G_OBJECT(keyboardWindow_),
                                     reinterpret_cast<gpointer*>(&keyboardWindow_));
    }
    keyboardEngine_ = engine;
    keyboardWindow_ = window;
    if (keyboardWindow_ != nullptr) {
        g_object_add_weak_pointer(G_OBJECT(keyboardWindow_),
                                  reinterpret_cast<gpointer*>(&keyboardWindow_));
    }
}

void WebKeyboard::Forget(const void* engine) {
    Release(engine);
    if (keyboardEngine_ == engine) {
        GivenTo(nullptr, nullptr);
    }
}

bool WebKeyboard::PassOn(GtkWidget* receiver, GdkEventKey* event) {
    if (keyboardWindow_ == nullptr || keyboardWindow_ == receiver ||
        !GTK_IS_WINDOW(keyboardWindow_)) {
        return false;
    }
    gtk_window_propagate_key_event(GTK_WINDOW(keyboardWindow_), event);
    return true;
}

WebKeyboard& TheWebKeyboard() {
    static WebKeyboard keyboard([](GdkEvent* event) { gtk_main_do_event(event); });
    return keyboard;
}

}  // namespace platform::gtk
