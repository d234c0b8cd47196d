/*
 * Decodes PNG data from memory into 8-bit RGBA pixels, writes such pixels to a PNG file, and can
 * read a picture's size from its header alone. libpng reports errors by calling onPngError, which
 * jumps back to the setjmp in runDecode() or runEncode(); these return false, and their callers
 * free the libpng structures. The job structs belong to the callers, so they survive the jump.
 */
#include "eng/Image.h"

#include <png.h>
#include <zlib.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>

#include "eng/Log.h"

namespace eng {
namespace {

// Larger pictures than any texture a phone uploads are treated as hostile.
constexpr png_uint_32 kMaxSide = 8192;

struct MemoryReader {
    const std::uint8_t* data;
    std::size_t size;
    std::size_t pos;
};

void readFromMemory(png_structp png, png_bytep out, png_size_t length) {
    auto* in = static_cast<MemoryReader*>(png_get_io_ptr(png));
    // pos never exceeds size, so the subtraction cannot wrap, whereas pos + length could.
    // png_error does not return, so the copy runs only when enough bytes are left.
    if (length > in->size - in->pos) png_error(png, "read past the end of the data");
    std::memcpy(out, in->data + in->pos, length);
    in->pos += length;
}

// A problem goes into the caller's error text when it gave one, else into the log.
void report(std::string* error, const char* message) {
    if (error)
        *error = message;
    else
        log("Image: %s", message);
}

void onPngError(png_structp png, png_const_charp message) {
    // The joined text is a temporary that is gone when this statement ends, so the jump below
    // skips no destructor. In savePng() the error pointer is null and the message goes to the log.
    report(static_cast<std::string*>(png_get_error_ptr(png)),
           (std::string("PNG error: ") + message).c_str());
    // libpng requires that an error handler does not return.
    png_longjmp(png, 1);
}

void onPngWarning(png_structp, png_const_charp) {}

// Everything libpng touches between setjmp and a longjmp lives here, outside the frame
// that calls setjmp, so no local needs to be volatile.
struct DecodeJob {
    png_structp png = nullptr;
    png_infop info = nullptr;
    MemoryReader reader{};
    std::vector<png_bytep> rows;
    png_uint_32 width = 0, height = 0;
};

// Call it only with png and info created. The setjmp must run before other libpng calls, since an
// error in any of them lands there.
bool runDecode(DecodeJob& job, std::vector<std::uint8_t>& rgba) {
    if (setjmp(png_jmpbuf(job.png))) return false;
    png_set_read_fn(job.png, &job.reader, readFromMemory);
    // Makes libpng itself refuse larger sides while it reads the header, before any pixel memory
    // is reserved.
    png_set_user_limits(job.png, kMaxSide, kMaxSide);
    png_read_info(job.png, job.info);

    int bitDepth = 0, colorType = 0;
    png_get_IHDR(job.png, job.info, &job.width, &job.height, &bitDepth, &colorType, nullptr,
                 nullptr, nullptr);
    if (job.width == 0 || job.height == 0 || job.width > kMaxSide || job.height > kMaxSide)
        png_error(job.png, "picture size out of range");

    // Normalise every colour type and depth to 8-bit RGBA.
    if (colorType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(job.png);
    if (colorType == PNG_COLOR_TYPE_GRAY && bitDepth < 8) png_set_expand_gray_1_2_4_to_8(job.png);
    if (png_get_valid(job.png, job.info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(job.png);
    if (bitDepth == 16) png_set_strip_16(job.png);
    if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA)
        png_set_gray_to_rgb(job.png);
    // Pictures without alpha get 0xFF after each RGB triple, which makes them opaque.
    png_set_filler(job.png, 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(job.png);
    // Until this call png_get_rowbytes does not reflect the conversions requested above.
    png_read_update_info(job.png, job.info);
    // The row pointers below assume this stride, 400 bytes for a width of 100; a longer row would
    // be written past its place.
    if (png_get_rowbytes(job.png, job.info) != std::size_t{job.width} * 4)
        png_error(job.png, "unexpected row layout");

    const std::size_t stride = std::size_t{job.width} * 4;
    // At most 8192 * 8192 * 4 = 268435456 bytes. The vector must not be resized after the row
    // pointers are taken.
    rgba.assign(stride * job.height, 0);
    job.rows.resize(job.height);
    for (png_uint_32 y = 0; y < job.height; ++y) job.rows[y] = rgba.data() + stride * y;
    png_read_image(job.png, job.rows.data());
    // Reads the chunks after the pixels too, so an error there fails the whole decode.
    png_read_end(job.png, nullptr);
    return true;
}

struct EncodeJob {
    png_structp png = nullptr;
    png_infop info = nullptr;
    std::FILE* file = nullptr;
    std::vector<png_bytep> rows;
};

bool runEncode(EncodeJob& job, const Image& image) {
    if (setjmp(png_jmpbuf(job.png))) return false;
    png_init_io(job.png, job.file);
    png_set_IHDR(job.png, job.info, static_cast<png_uint_32>(image.width),
                 static_cast<png_uint_32>(image.height), 8, PNG_COLOR_TYPE_RGB_ALPHA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(job.png, job.info);
    const std::size_t stride = static_cast<std::size_t>(image.width) * 4;
    job.rows.resize(static_cast<std::size_t>(image.height));
    // libpng's row type is not const, but writing the picture only reads the rows.
    for (int y = 0; y < image.height; ++y)
        job.rows[static_cast<std::size_t>(y)] =
            const_cast<png_bytep>(image.rgba.data() + stride * static_cast<std::size_t>(y));
    png_write_image(job.png, job.rows.data());
    png_write_end(job.png, nullptr);
    return true;
}

// Reads four bytes, most significant first: 00 00 01 00 gives 256. The caller checks that they
// exist.
std::uint32_t bigEndian(const std::uint8_t* at) {
    return std::uint32_t(at[0]) << 24 | std::uint32_t(at[1]) << 16 | std::uint32_t(at[2]) << 8 |
           at[3];
}

}  // namespace

// Needs only the first 33 bytes and decodes no pixels. width and height are left untouched when it
// returns false.
bool Image::readPngSize(const std::uint8_t* data, std::size_t size, int& width, int& height) {
    // Signature, then the IHDR chunk: length 13, type, width, height, five bytes, checksum.
    constexpr std::size_t kHeaderEnd = 8 + 4 + 4 + 13 + 4;
    if (size < kHeaderEnd || png_sig_cmp(data, 0, 8) != 0) return false;
    if (bigEndian(data + 8) != 13 || std::memcmp(data + 12, "IHDR", 4) != 0) return false;
    // The checksum covers the chunk type and its 13 data bytes, 17 bytes from offset 12, and is
    // itself stored right after them at 29.
    if (crc32(crc32(0, nullptr, 0), data + 12, 17) != bigEndian(data + 29)) return false;
    const std::uint32_t w = bigEndian(data + 16), h = bigEndian(data + 20);
    if (w == 0 || h == 0 || w > kMaxSide || h > kMaxSide) return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

bool Image::decodePng(const std::uint8_t* data, std::size_t size, std::string* error) {
    // The old picture is dropped first, so a failed decode leaves the image empty.
    width = height = 0;
    rgba.clear();
    if (!data || size < 8 || png_sig_cmp(data, 0, 8) != 0) {
        report(error, "not a PNG picture");
        return false;
    }
    DecodeJob job;
    job.reader = {data, size, 0};
    job.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, error, onPngError, onPngWarning);
    if (job.png) job.info = png_create_info_struct(job.png);
    // Catches a failure of either create call, because info stays null if png could not be made.
    if (!job.info) {
        png_destroy_read_struct(&job.png, nullptr, nullptr);
        report(error, "out of memory");
        return false;
    }
    std::vector<std::uint8_t> pixels;
    const bool ok = runDecode(job, pixels);
    // Runs after success and failure alike; width and height were copied into job, so they are
    // still there afterwards.
    png_destroy_read_struct(&job.png, &job.info, nullptr);
    if (!ok) return false;
    width = static_cast<int>(job.width);
    height = static_cast<int>(job.height);
    rgba = std::move(pixels);
    return true;
}

bool Image::savePng(const std::string& fullPath) const {
    // The size must match exactly, or the row pointers in runEncode() could reach past the end of
    // rgba.
    if (empty() || rgba.size() != static_cast<std::size_t>(width) * height * 4) {
        log("Image: nothing to save to %s", fullPath.c_str());
        return false;
    }
    EncodeJob job;
    job.file = std::fopen(fullPath.c_str(), "wb");
    if (!job.file) {
        log("Image: cannot create %s", fullPath.c_str());
        return false;
    }
    job.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, onPngError, onPngWarning);
    if (job.png) job.info = png_create_info_struct(job.png);
    bool ok = job.info && runEncode(job, *this);
    png_destroy_write_struct(&job.png, &job.info);
    // fclose stands first so that the file is closed even after a failed encode, and an error
    // while flushing the last buffered bytes counts as a failure.
    ok = std::fclose(job.file) == 0 && ok;
    if (!ok) {
        log("Image: cannot write %s", fullPath.c_str());
        // Removes the incomplete file. Since fopen already truncated it, an earlier picture at
        // this path is lost as well.
        std::remove(fullPath.c_str());
    }
    return ok;
}

}  // namespace eng
