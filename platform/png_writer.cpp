// PNG files of the screen, through libpng. libpng reports errors by longjmp,
// so each stage that calls it lives in a function of its own that holds no
// object with a destructor; buffers are made by the callers.
#include "platform/png_writer.h"

#include <png.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/file_output.h"

namespace platform {
namespace {

// The largest side of an image that ReadPng takes.
constexpr png_uint_32 kMaxSide = 16384;

struct PngError {
    char message[256] = "";
};

void OnPngError(png_structp png, png_const_charp message) {
    auto* error = static_cast<PngError*>(png_get_error_ptr(png));
    std::snprintf(error->message, sizeof error->message, "%s", message ? message : "libpng error");
    png_longjmp(png, 1);
}

void OnPngWarning(png_structp, png_const_charp) {}

std::string SystemError(const std::string& what, const std::string& path, int err) {
    return what + " " + path + ": " + std::strerror(err);
}

void AppendEncoded(png_structp png, png_bytep data, png_size_t length) {
    static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), length);
}

void NoFlush(png_structp) {}

// How the rows handed to EncodeRows hold their pixels.
enum class RowFormat {
    Palette,  // two pixels a byte, indices into the standard palette
    Rgb,      // three bytes a pixel
};

// Encodes the rows as a PNG, appended to out: a 4-bit palette PNG in the
// standard palette, or 8-bit RGB. Palette images compress best without row
// filters, and a sixth of the RGB data leaves zlib a sixth of the work.
bool EncodeRows(std::string* out, int width, int height, png_bytep* rows, RowFormat format, PngError& error) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &error, OnPngError, OnPngWarning);
    if (!png) {
        std::snprintf(error.message, sizeof error.message, "out of memory");
        return false;
    }
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        std::snprintf(error.message, sizeof error.message, "out of memory");
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, out, AppendEncoded, NoFlush);
    const bool palette = format == RowFormat::Palette;
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), palette ? 4 : 8,
                 palette ? PNG_COLOR_TYPE_PALETTE : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (palette) {
        png_color colours[kColourCount];
        for (int c = 0; c < kColourCount; ++c) {
            colours[c].red = static_cast<png_byte>(kPalette[static_cast<size_t>(c)] >> 16);
            colours[c].green = static_cast<png_byte>(kPalette[static_cast<size_t>(c)] >> 8);
            colours[c].blue = static_cast<png_byte>(kPalette[static_cast<size_t>(c)]);
        }
        png_set_PLTE(png, info, colours, kColourCount);
        png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    }
    // zlib's level 3 spends a third of the default level's time on a screen
    // and leaves the file about a fifth larger: still smaller than RGB.
    png_set_compression_level(png, 3);
    png_write_info(png, info);
    png_write_image(png, rows);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

// Reads the header and sets up the conversion of any 8- or 16-bit, grey,
// palette, RGB or RGBA image to 8-bit RGB.
bool ReadHeader(png_structp png, png_infop info, FILE* file, png_uint_32& width, png_uint_32& height) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_init_io(png, file);
    png_set_sig_bytes(png, 8);
    png_set_user_limits(png, kMaxSide, kMaxSide);
    png_read_info(png, info);
    const int colourType = png_get_color_type(png, info);
    const int depth = png_get_bit_depth(png, info);
    if (colourType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (colourType == PNG_COLOR_TYPE_GRAY && depth < 8) png_set_expand_gray_1_2_4_to_8(png);
    if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
    if (depth == 16) png_set_strip_16(png);
    if (colourType == PNG_COLOR_TYPE_GRAY || colourType == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
    png_set_strip_alpha(png);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    width = png_get_image_width(png, info);
    height = png_get_image_height(png, info);
    if (png_get_rowbytes(png, info) != static_cast<size_t>(width) * 3) png_error(png, "unexpected row layout");
    return true;
}

bool ReadRows(png_structp png, png_bytep* rows) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_read_image(png, rows);
    png_read_end(png, nullptr);
    return true;
}

}  // namespace

std::string EncodePng(const Framebuffer& framebuffer, std::string& encoded) {
    const int w = framebuffer.width, h = framebuffer.height;
    if (w < 1 || h < 1 || framebuffer.pixels.size() != static_cast<size_t>(w) * static_cast<size_t>(h))
        return "the framebuffer is empty or inconsistent";

    // Two pixels a byte, the left one in the high nibble; an odd row ends
    // with a zero nibble.
    const size_t rowBytes = (static_cast<size_t>(w) + 1) / 2;
    std::vector<png_byte> packed(rowBytes * static_cast<size_t>(h));
    std::vector<png_bytep> rows(static_cast<size_t>(h));
    for (int y = 0; y < h; ++y) {
        const uint8_t* in = &framebuffer.pixels[static_cast<size_t>(y) * static_cast<size_t>(w)];
        png_bytep row = &packed[static_cast<size_t>(y) * rowBytes];
        rows[static_cast<size_t>(y)] = row;
        uint8_t seen = 0;  // every colour of the row or-ed, to find one outside the palette
        int x = 0;
        for (; x + 1 < w; x += 2) {
            seen |= static_cast<uint8_t>(in[x] | in[x + 1]);
            row[x / 2] = static_cast<png_byte>((in[x] << 4) | (in[x + 1] & 0x0F));
        }
        if (x < w) {
            seen |= in[x];
            row[x / 2] = static_cast<png_byte>(in[x] << 4);
        }
        if (seen >= kColourCount) {
            for (int i = 0; i < w; ++i)
                if (in[i] >= kColourCount) return "pixel colour " + std::to_string(in[i]) + " is not in the palette";
        }
    }

    encoded.clear();
    PngError error;
    if (!EncodeRows(&encoded, w, h, rows.data(), RowFormat::Palette, error))
        return std::string("the PNG encoder failed: ") + error.message;
    return "";
}

std::string WritePng(const std::string& path, const Framebuffer& framebuffer) {
    if (path.empty()) return "no file name given";
    std::string encoded;
    if (const std::string error = EncodePng(framebuffer, encoded); !error.empty()) return error;
    return WriteFileAtomically(path, encoded);
}

std::string WriteRgbPng(const std::string& path, const RgbImage& image) {
    if (path.empty()) return "no file name given";
    const int w = image.width, h = image.height;
    if (w < 1 || h < 1 || image.rgb.size() != static_cast<size_t>(w) * static_cast<size_t>(h) * 3)
        return "the picture is empty or inconsistent";
    std::vector<png_byte> pixels(image.rgb.begin(), image.rgb.end());
    std::vector<png_bytep> rows(static_cast<size_t>(h));
    for (int y = 0; y < h; ++y)
        rows[static_cast<size_t>(y)] = &pixels[static_cast<size_t>(y) * static_cast<size_t>(w) * 3];
    std::string encoded;
    PngError error;
    if (!EncodeRows(&encoded, w, h, rows.data(), RowFormat::Rgb, error))
        return std::string("the PNG encoder failed: ") + error.message;
    return WriteFileAtomically(path, encoded);
}

std::string ReadPng(const std::string& path, Framebuffer& framebuffer) {
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return SystemError("cannot open", path, errno);
    png_byte signature[8] = {};
    if (std::fread(signature, 1, sizeof signature, file) != sizeof signature || png_sig_cmp(signature, 0, 8) != 0) {
        std::fclose(file);
        return path + " is not a PNG file";
    }
    PngError error;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &error, OnPngError, OnPngWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info) {
        png_destroy_read_struct(&png, &info, nullptr);
        std::fclose(file);
        return "out of memory";
    }
    png_uint_32 width = 0, height = 0;
    if (!ReadHeader(png, info, file, width, height)) {
        png_destroy_read_struct(&png, &info, nullptr);
        std::fclose(file);
        return "cannot read " + path + ": " + error.message;
    }
    std::vector<png_byte> rgb(static_cast<size_t>(width) * height * 3);
    std::vector<png_bytep> rows(height);
    for (png_uint_32 y = 0; y < height; ++y) rows[y] = &rgb[static_cast<size_t>(y) * width * 3];
    const bool read = ReadRows(png, rows.data());
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(file);
    if (!read) return "cannot read " + path + ": " + error.message;

    Framebuffer result(static_cast<int>(width), static_cast<int>(height));
    int last = 0;  // neighbouring pixels mostly share a colour
    for (size_t i = 0; i < result.pixels.size(); ++i) {
        const uint32_t value = (uint32_t{rgb[3 * i]} << 16) | (uint32_t{rgb[3 * i + 1]} << 8) | rgb[3 * i + 2];
        if (kPalette[static_cast<size_t>(last)] != value) {
            last = -1;
            for (int c = 0; c < kColourCount && last < 0; ++c)
                if (kPalette[static_cast<size_t>(c)] == value) last = c;
            if (last < 0) {
                char text[96];
                std::snprintf(text, sizeof text, "colour #%06X at (%zu, %zu) is not in the palette", value, i % width,
                              i / width);
                return path + ": " + text;
            }
        }
        result.pixels[i] = static_cast<uint8_t>(last);
    }
    framebuffer = std::move(result);
    return "";
}

}  // namespace platform
