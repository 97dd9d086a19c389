#pragma once
// Pixel work the library's drawings share: the distance of every pixel to
// the nearest marked one, and the regions of equal pixels. Integers only, so
// that a drawing gives the same cells on every machine.
#include <cstdint>
#include <limits>
#include <vector>

namespace velin::library {

// The squared distance that stands for "no marked pixel at all".
inline constexpr uint32_t kFar = std::numeric_limits<uint32_t>::max() / 4;

// Squared Euclidean distance of every pixel of a width x height mask to the
// nearest marked (non-zero) pixel; kFar when none is marked.
std::vector<uint32_t> SquaredDistances(const std::vector<uint8_t>& mask, int width, int height);

// Labels of the regions of pixels equal to `value`, 4- or 8-connected, and
// each region's size and whether it reaches the edge.
struct Regions {
    std::vector<int> label; // -1 for pixels of the other value
    std::vector<int> size;
    std::vector<bool> edge;
};

Regions Label(const std::vector<uint8_t>& pixels, int width, int height, uint8_t value, bool corners);

} // namespace velin::library
