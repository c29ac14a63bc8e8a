// Luminance contrast measured on screenshots, as the WCAG defines it: the
// relative luminance of sRGB colours, and the ratio (L1 + 0.05) / (L2 + 0.05)
// of the lighter to the darker.
#pragma once
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/Image.h"

namespace tarnwick_test {

inline double RelativeLuminance(const engine::Image::Pixel& p) {
    auto linear = [](int channel) {
        const double c = channel / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(p.r) + 0.7152 * linear(p.g) + 0.0722 * linear(p.b);
}

inline double ContrastRatio(double a, double b) {
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

// A region of a picture in pixels (x right, y down), clipped to the picture.
struct PixelBox {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // x1, y1 excluded
};

// The luminances of every pixel of the boxes, gathered.
inline void GatherLuminance(const engine::Image& image, const PixelBox& box, std::vector<double>& into) {
    for (int y = std::max(box.y0, 0); y < std::min(box.y1, image.height); ++y) {
        for (int x = std::max(box.x0, 0); x < std::min(box.x1, image.width); ++x)
            into.push_back(RelativeLuminance(image.At(x, y)));
    }
}

// The middle value: what most of the region shows, whatever small things lie over it.
inline double Median(std::vector<double> values) {
    if (values.empty()) return 0;
    auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

}  // namespace tarnwick_test
