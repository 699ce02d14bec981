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
    // Moves from `from` to `to` in steps, as a hand moves a mouse.
    void Glide(int fromX, int fromY, int toX, int toY);
    // Presses at `from`, moves in steps to `to` and releases there.
    void Drag(int fromX, int fromY, int toX, int toY);
    // Moves there, presses and releases the left button.
    void Click(int x, int y);
    // Two clicks 80 ms apart, as a person double-clicks.
    void DoubleClick(int x, int y);
    // A key by its X name, such as "Escape".
    void Key(const std::string& name);
    // Types `text` as a person would, key by key.
    void Type(const std::string& text);

private:
    // Runs xdotool and gives its standard output.
    std::string Run(const std::vector<std::string>& arguments);
    bool PointerAt(int x, int y);

    std::string display_;
};

}  // namespace e2e
