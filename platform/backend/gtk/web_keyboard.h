// Keys on their way to the hosted web views.
//
// The model decides which view has the keyboard, but the screen moves the keyboard between the
// program's windows asynchronously: for a moment a key may still come to another of them, and
// it goes on to the window of the view that has the keyboard. And a key typed while a page's
// finished load is on its way to its host waits until the host has had its say (it may give
// the page the keyboard then), as it would where hosts hear of a load in the same turn as the
// page's own load handlers: a key typed at once after a login page's load reaches its field.
#pragma once

#include <gtk/gtk.h>

#include <functional>
#include <vector>

namespace platform::gtk {

class WebKeyboard {
public:
    // Sends a held key on its way again, from the main loop.
    using Delivery = std::function<void(GdkEvent* event)>;
    // Keys wait at most this long, should a host never be told.
    static constexpr guint kLongestHoldMs = 1000;

    explicit WebKeyboard(Delivery deliver);
    ~WebKeyboard();
    WebKeyboard(const WebKeyboard&) = delete;
    WebKeyboard& operator=(const WebKeyboard&) = delete;

    // `engine`'s page finished loading and its host is not told yet: keys wait. Released once
    // it is told, or when its document is replaced or the engine is gone.
    void Hold(const void* engine);
    void Release(const void* engine);

    // The model gave the keyboard to `engine`'s view, which lies in the top-level `window`.
    void GivenTo(const void* engine, GtkWidget* window);
    void Forget(const void* engine);

    // Asked by a window's key handler before anything else sees the key: whether keys wait
    // now (keys that come while earlier ones wait queue up behind them).
    bool Holding() const { return !holders_.empty() || !held_.empty(); }
    // Takes a copy of a key that waits; it comes again through `Delivery` once no load is
    // being told.
    void Keep(GdkEvent* copy);
    // The model passed a key that came to `receiver` on to a web view: the window of the view
    // with the keyboard gets it, when that is another. True when it went there.
    bool PassOn(GtkWidget* receiver, GdkEventKey* event);

private:
    void ReleaseAll();
    static gboolean OnHoldTooLong(gpointer self);
    static gboolean OnDeliver(gpointer self);

    Delivery deliver_;
    std::vector<const void*> holders_;
    std::vector<GdkEvent*> held_;
    guint holdSource_ = 0;
    guint deliverSource_ = 0;
    const void* keyboardEngine_ = nullptr;
    GtkWidget* keyboardWindow_ = nullptr;  // weak
};

// The program's one: held keys go back through GTK's own event dispatch.
WebKeyboard& TheWebKeyboard();

}  // namespace platform::gtk
