#pragma once
#include <memory>

#include "engine/render/Image.h"
#include "engine/ui/Widget.h"

namespace engine {

// A picture made at run time (a downloaded photo, a generated one), drawn
// stretched to width x height. Without a picture it draws nothing.
class RawImage : public Widget {
public:
    void SetPicture(std::shared_ptr<const Image> picture) { picture_ = std::move(picture); }
    const std::shared_ptr<const Image>& Picture() const { return picture_; }

    void Draw(DrawContext& context) override;

private:
    std::shared_ptr<const Image> picture_;
};

}  // namespace engine
