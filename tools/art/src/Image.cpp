/*
 * Holds an ARGB picture in memory and stores it on disk. The constructor makes a cairo surface and
 * a context on it; callers draw through the context, and the write methods read the surface's
 * pixels back. The format follows the file's extension: PNG goes out through cairo, JPEG row by
 * row through libjpeg.
 */
#include "Image.h"

#include <cstdio>
#include <jpeglib.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace art {

// The surface must exist before the context that draws on it, so the member order in the class
// matters; it also makes the context go first on destruction.
Image::Image(int width, int height)
    : width_(width), height_(height),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      context_(cairo_create(surface_.get())) {
    if (cairo_surface_status(surface_.get()) != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error("cannot make a " + std::to_string(width) + "x" + std::to_string(height) +
                                 " picture");
    cairo_set_antialias(context_.get(), CAIRO_ANTIALIAS_BEST);
}

void Image::writePng(const std::filesystem::path& file) const {
    cairo_surface_flush(surface_.get());
    if (cairo_surface_write_to_png(surface_.get(), file.c_str()) != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error("cannot write " + file.string());
}

namespace {

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

// One RGB row from a premultiplied ARGB row, composited over white so that
// any stray transparency in an opaque picture stays light instead of black.
void toRgbRow(const std::uint32_t* argb, int width, std::vector<JSAMPLE>& rgb) {
    // Premultiplied channels never exceed alpha, so the sum stays within 255. Half-transparent red
    // (alpha 128, red 128) gives 128 + 127 = 255 for red and 0 + 127 = 127 for green and blue.
    for (int x = 0; x < width; ++x) {
        const std::uint32_t p = argb[x];
        const unsigned a = p >> 24;
        const unsigned channels[3] = {(p >> 16) & 0xff, (p >> 8) & 0xff, p & 0xff};
        for (int c = 0; c < 3; ++c)
            rgb[x * 3 + c] = static_cast<JSAMPLE>(channels[c] + (255 - a));
    }
}

} // namespace

void Image::writeJpeg(const std::filesystem::path& file, int quality) const {
    cairo_surface_flush(surface_.get());
    std::unique_ptr<std::FILE, FileCloser> out(std::fopen(file.c_str(), "wb"));
    if (!out)
        throw std::runtime_error("cannot write " + file.string());

    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, out.get());
    info.image_width = static_cast<JDIMENSION>(width_);
    info.image_height = static_cast<JDIMENSION>(height_);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // The defaults depend on the colour space set above and would overwrite a quality chosen
    // earlier.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);

    const unsigned char* pixels = cairo_image_surface_get_data(surface_.get());
    const int stride = cairo_image_surface_get_stride(surface_.get());
    std::vector<JSAMPLE> row(static_cast<std::size_t>(width_) * 3);
    while (info.next_scanline < info.image_height) {
        // Rows lie `stride` bytes apart; jpeg_write_scanlines itself advances next_scanline, which
        // ends the loop.
        const auto* argb = reinterpret_cast<const std::uint32_t*>(pixels + info.next_scanline * stride);
        toRgbRow(argb, width_, row);
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
}

void Image::write(const std::filesystem::path& file) const {
    // The comparison is exact: ".JPG" or no extension gives a PNG.
    const std::string ext = file.extension().string();
    if (ext == ".jpg" || ext == ".jpeg")
        writeJpeg(file);
    else
        writePng(file);
}

} // namespace art
