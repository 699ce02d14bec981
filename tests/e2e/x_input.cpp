#include "tests/e2e/x_input.h"

#include <stdexcept>
#include <thread>
#include <vector>

#include "tests/e2e/child_process.h"

namespace e2e {

std::string XInput::Run(const std::vector<std::string>& arguments) {
    std::vector<std::string> argv{"xdotool"};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    CommandResult result = RunCommand(argv, {{"DISPLAY", display_}});
    if (result.status != 0) {
        throw std::runtime_error("xdotool " + arguments.front() + " failed");
    }
    return std::move(result.output);
}

bool XInput::PointerAt(int x, int y) {
    const std::string shell = Run({"getmouselocation", "--shell"});
    return shell.find("X=" + std::to_string(x) + "\nY=" + std::to_string(y) + "\n") !=
           std::string::npos;
}

// xdotool's --sync waits for the pointer to leave where it was, which it never does when it is
// there already: that wait would only end after some fifteen seconds.
void XInput::MoveTo(int x, int y) {
    if (PointerAt(x, y)) {
        return;
    }
    Run({"mousemove", "--sync", std::to_string(x), std::to_string(y)});
}

void XInput::Press(int button) {
    Run({"mousedown", std::to_string(button)});
}

void XInput::Release(int button) {
    Run({"mouseup", std::to_string(button)});
}

void XInput::Glide(int fromX, int fromY, int toX, int toY) {
    constexpr int kSteps = 8;
    MoveTo(fromX, fromY);
    for (int step = 1; step <= kSteps; ++step) {
        std::this_thread::sleep_for(std::chrono::milliseconds(15));
        MoveTo(fromX + (toX - fromX) * step / kSteps, fromY + (toY - fromY) * step / kSteps);
    }
}

void XInput::Drag(int fromX, int fromY, int toX, int toY) {
    MoveTo(fromX, fromY);
    Press();
    Glide(fromX, fromY, toX, toY);
    Release();
}

void XInput::Click(int x, int y) {
    MoveTo(x, y);
    Run({"click", "1"});
}

void XInput::DoubleClick(int x, int y) {
    MoveTo(x, y);
    Run({"click", "--repeat", "2", "--delay", "80", "1"});
}

void XInput::Key(const std::string& name) {
    Run({"key", name});
}

void XInput::Type(const std::string& text) {
    Run({"type", "--delay", "60", text});
}

}  // namespace e2e
