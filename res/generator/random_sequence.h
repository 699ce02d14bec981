// A fixed pseudo-random sequence, so scattered details come out the same on every run.
#pragma once

#include <cstdint>

namespace artwork {

class RandomSequence {
public:
    explicit RandomSequence(std::uint32_t seed) : state_(seed) {}

    // Uniform in [low, high).
    double Next(double low, double high) {
        state_ = state_ * 1664525u + 1013904223u;
        return low + (high - low) * (state_ >> 8) / static_cast<double>(1u << 24);
    }

private:
    std::uint32_t state_;
};

}  // namespace artwork
