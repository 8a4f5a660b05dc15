#pragma once

#include <cairo.h>

#include <filesystem>
#include <memory>

namespace art {

// An ARGB picture drawn with cairo; owns its surface and its drawing context.
class Image {
  public:
    Image(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    cairo_t* context() const { return context_.get(); }
    cairo_surface_t* surface() const { return surface_.get(); }

    // PNG keeps the transparency; JPEG is flattened onto `matte` first.
    void writePng(const std::filesystem::path& file) const;
    void writeJpeg(const std::filesystem::path& file, int quality = 90) const;

    // Writes PNG or JPEG by the file's extension.
    void write(const std::filesystem::path& file) const;

  private:
    struct SurfaceDeleter {
        void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
    };
    struct ContextDeleter {
        void operator()(cairo_t* c) const { cairo_destroy(c); }
    };

    int width_;
    int height_;
    std::unique_ptr<cairo_surface_t, SurfaceDeleter> surface_;
    std::unique_ptr<cairo_t, ContextDeleter> context_;
};

} // namespace art
