#pragma once

#include <functional>
#include <vector>

#include "raster/Color.h"
#include "raster/Image.h"
#include "raster/Paint.h"
#include "raster/Shape.h"

namespace atlasgen {

// A sprite being drawn. Shapes are sampled hard-edged on a grid `supersample` times finer than
// the sprite's pixels; Resolve() averages each block, which anti-aliases every edge.
class Canvas {
public:
    Canvas(int width, int height, int supersample);

    int Width() const { return width_; }
    int Height() const { return height_; }

    void Fill(const Shape& shape, Color color);
    void Fill(const Shape& shape, const Paint& paint);
    // The colour of each covered sample comes from `shader` (point in sprite units).
    void Fill(const Shape& shape, const std::function<Color(Vec2)>& shader);

    Image Resolve() const;

private:
    int width_;
    int height_;
    int ss_;
    std::vector<float> premultiplied_;  // 4 floats per sample
};

}  // namespace atlasgen
