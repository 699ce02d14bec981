// Real input through the X server's test extension, with xdotool.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace e2e {

class XInput {
public:
    explicit XInput(std::string display) : display_(std::move(display)) {}

    void MoveTo(int x, int y);
    void Press(int button = 1);
    void Release(int button = 1);
    // Presses at `from`, moves in steps to `to` and releases there.
    void Drag(int fromX, int fromY, int toX, int toY);
    // A key by its X name, such as "Escape".
    void Key(const std::string& name);

private:
    void Run(const std::vector<std::string>& arguments);

    std::string display_;
};

}  // namespace e2e
