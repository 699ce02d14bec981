// The connection to the X display: opened on first use, watched until the program ends.
#pragma once

namespace platform::gtk::display {

// Initialises GTK on the X display. Without a usable display the program cannot show anything:
// it writes one line to standard error and exits with status 1.
void OpenOrExit();

// The X connection broke (the server went away). From then on nothing may talk to the display.
bool IsLost();

// True exactly once after the connection broke, so the loss is reported to the model once.
bool TakeLossNotice();

}  // namespace platform::gtk::display
