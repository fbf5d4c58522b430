#pragma once
#include <string>

namespace engine {

// A picture loaded by resource path. Owned by the resource cache; lives for the whole run.
class Sprite {
  public:
    Sprite(std::string path, int width, int height)
        : path_(std::move(path)), width_(width), height_(height) {}
    const std::string& path() const { return path_; }
    int width() const { return width_; }
    int height() const { return height_; }

  private:
    std::string path_;
    int width_, height_;
};

}  // namespace engine
