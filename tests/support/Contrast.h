// Luminance contrast measured on screenshots, as the WCAG defines it: the
// relative luminance of sRGB colours, and the ratio (L1 + 0.05) / (L2 + 0.05)
// of the lighter to the darker.
#pragma once
#include <algorithm>
#include <cmath>
#include <cstdlib>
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

// How a figure stands out from what is behind it, from two pictures of the
// same frame: one with the figure, one without. The figure's pixels are those
// the two differ on inside `box`. Its edge reads where, within `band` pixels
// inside the edge, some pixel of the figure (its outline, a light rim, its
// body) has at least `floor` contrast with what lies behind the edge.
struct StandOut {
    int pixels = 0;           // pixels the figure covers
    int edge = 0;             // of them, those next to a pixel it does not cover
    double edgeShare = 0;     // the share of the edge that reads
    double bodyContrast = 0;  // the contrast of the figure's middle luminance to that of what it hides
};

inline StandOut MeasureStandOut(const engine::Image& with, const engine::Image& without, const PixelBox& box,
                                double floor, int band = 5) {
    StandOut out;
    const int x0 = std::max(box.x0 - 1, 0), y0 = std::max(box.y0 - 1, 0);
    const int x1 = std::min({box.x1 + 1, with.width, without.width}),
              y1 = std::min({box.y1 + 1, with.height, without.height});
    const int w = x1 - x0, h = y1 - y0;
    if (w <= 0 || h <= 0) return out;
    std::vector<char> mask(static_cast<std::size_t>(w * h), 0);
    std::vector<double> figure, behind;
    for (int y = std::max(box.y0, 0); y < std::min(box.y1, y1); ++y) {
        for (int x = std::max(box.x0, 0); x < std::min(box.x1, x1); ++x) {
            const engine::Image::Pixel a = with.At(x, y), b = without.At(x, y);
            if (std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) <= 6) continue;
            mask[static_cast<std::size_t>((y - y0) * w + (x - x0))] = 1;
            figure.push_back(RelativeLuminance(a));
            behind.push_back(RelativeLuminance(b));
        }
    }
    auto in = [&](int x, int y) {
        return x >= x0 && x < x1 && y >= y0 && y < y1 && mask[static_cast<std::size_t>((y - y0) * w + (x - x0))];
    };
    int reads = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            if (!in(x, y) || (in(x - 1, y) && in(x + 1, y) && in(x, y - 1) && in(x, y + 1))) continue;
            ++out.edge;
            const double back = RelativeLuminance(without.At(x, y));
            double best = 1;
            for (int dy = -band; dy <= band; ++dy) {
                for (int dx = -band; dx <= band; ++dx) {
                    if (dx * dx + dy * dy <= band * band && in(x + dx, y + dy))
                        best = std::max(best, ContrastRatio(RelativeLuminance(with.At(x + dx, y + dy)), back));
                }
            }
            reads += best >= floor;
        }
    }
    out.pixels = static_cast<int>(figure.size());
    if (out.edge > 0) out.edgeShare = static_cast<double>(reads) / out.edge;
    if (out.pixels > 0) out.bodyContrast = ContrastRatio(Median(figure), Median(behind));
    return out;
}

}  // namespace tarnwick_test
