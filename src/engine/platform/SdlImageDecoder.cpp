/*
 * Reads pictures into RGBA bytes, whole or in bands of rows, and writes PNG files. DecodeRows
 * first tries ReadPlainPngRows, which parses the PNG chunks itself and inflates one row at a time
 * with zlib; a file of another kind goes to the base class instead. Decode loads the whole picture
 * through SDL_image, and ReadSize looks only at the first bytes of a PNG. WriteShot takes a
 * renderer's frame and saves it through WritePng. Failures come back as false with a message in
 * `error`.
 */
#include "engine/platform/SdlImageDecoder.h"

#include <SDL.h>
#include <SDL_image.h>

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <vector>

#include "engine/platform/SdlHandles.h"

namespace engine {
namespace {

// Baked pages are 8-bit RGBA PNG files without interlacing. Those are inflated and unfiltered a band
// of rows at a time, so that a large page never needs the whole of its pixels in memory beside the
// texture they go to; the answer is kNotPlain for any other kind of PNG.
enum class RowsRead { kDone, kFailed, kNotPlain };

// PNG stores numbers with the highest byte first: 00 00 01 02 is 258. Each byte is widened before
// the shift, because a byte of 0x80 or more shifted by 24 would not fit a signed int.
std::uint32_t BigEndian(const std::uint8_t* at) {
    return std::uint32_t(at[0]) << 24 | std::uint32_t(at[1]) << 16 | std::uint32_t(at[2]) << 8 | std::uint32_t(at[3]);
}

// Picks the neighbour closest to left + up - upLeft. For 10, 20 and 12 the estimate is 18, the
// distances are 8, 2 and 6, and the answer is up. Ties go to left, then up; PNG fixes that order,
// and another would decode wrong pixels.
int Paeth(int left, int up, int upLeft) {
    int p = left + up - upLeft;
    int pa = std::abs(p - left), pb = std::abs(p - up), pc = std::abs(p - upLeft);
    if (pa <= pb && pa <= pc) return left;
    return pb <= pc ? up : upLeft;
}

// Undoes one row's filter in place; `previous` is the row above, already unfiltered (zeros for the first).
bool Unfilter(std::uint8_t filter, std::uint8_t* row, const std::uint8_t* previous, std::size_t bytes) {
    // Filters work on the same channel of the pixel to the left, four bytes back in RGBA. The
    // first pixel has no left neighbour, which counts as 0.
    constexpr std::size_t kPixel = 4;
    switch (filter) {
        case 0:
            return true;
        case 1:
            // Runs left to right, as each byte needs its left neighbour already restored. Sums
            // wrap at 256, as PNG intends: 250 + 10 gives 4.
            for (std::size_t i = kPixel; i < bytes; ++i) row[i] = std::uint8_t(row[i] + row[i - kPixel]);
            return true;
        case 2:
            for (std::size_t i = 0; i < bytes; ++i) row[i] = std::uint8_t(row[i] + previous[i]);
            return true;
        case 3:
            for (std::size_t i = 0; i < bytes; ++i) {
                int left = i >= kPixel ? row[i - kPixel] : 0;
                // The sum is made in int, so 255 and 255 average to 255 instead of losing the
                // carry.
                row[i] = std::uint8_t(row[i] + ((left + previous[i]) >> 1));
            }
            return true;
        case 4:
            for (std::size_t i = 0; i < bytes; ++i) {
                int left = i >= kPixel ? row[i - kPixel] : 0, upLeft = i >= kPixel ? previous[i - kPixel] : 0;
                row[i] = std::uint8_t(row[i] + Paeth(left, previous[i], upLeft));
            }
            return true;
        default:
            return false;
    }
}

// Checks the header, then walks the chunks, inflating the pixel data row by row and handing
// finished bands to `rows`. It answers kNotPlain only before the first band, so the caller can
// still start over another way.
RowsRead ReadPlainPngRows(const std::filesystem::path& file, const ImageRows& rows, std::string& error) {
    static constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::ifstream in(file, std::ios::binary);
    // The signature, the first chunk's length and name, and the 13 bytes of its data.
    std::array<std::uint8_t, 8 + 8 + 13> head{};
    in.read(reinterpret_cast<char*>(head.data()), std::streamsize(head.size()));
    if (!in || std::memcmp(head.data(), kSignature, 8) != 0 || BigEndian(head.data() + 8) != 13 ||
        std::memcmp(head.data() + 12, "IHDR", 4) != 0)
        return RowsRead::kNotPlain;
    const std::uint8_t* header = head.data() + 16;
    const std::uint32_t width = BigEndian(header), height = BigEndian(header + 4);
    // 8 bits a channel, RGBA, the one compression and filter method, no interlacing.
    if (header[8] != 8 || header[9] != 6 || header[10] != 0 || header[11] != 0 || header[12] != 0 || width == 0 ||
        height == 0 || width > (1u << 16) || height > (1u << 16))
        return RowsRead::kNotPlain;
    in.ignore(4);  // the header's check sum

    const std::size_t rowBytes = std::size_t(width) * 4;
    // A band holds about 1 MiB: a page 1024 pixels wide has 4096 bytes a row and so 256 rows a
    // band. The width limit above keeps a row at 256 KiB or less.
    const std::size_t bandRows = std::max<std::size_t>(1, (std::size_t(1) << 20) / rowBytes);
    // `filtered` has one byte more than a row, for the filter type that leads each row.
    std::vector<std::uint8_t> band(bandRows * rowBytes), previous(rowBytes, 0), filtered(rowBytes + 1);
    std::vector<std::uint8_t> compressed(std::size_t(1) << 16);
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK) {
        error = "cannot start inflating";
        return RowsRead::kFailed;
    }
    // Frees zlib's memory on every way out from here; it is set up only after inflateInit
    // succeeded.
    struct End {
        z_stream& stream;
        ~End() { inflateEnd(&stream); }
    } end{stream};

    std::uint32_t row = 0, bandFirst = 0;
    std::size_t filled = 0;  // bytes of the current row (filter byte first) inflated so far
    bool streamEnded = false;
    // All IDAT chunks together form one zlib stream, and a row may begin in one chunk and end in
    // the next. The stream and the row's progress therefore live outside this loop.
    while (row < height) {
        std::array<std::uint8_t, 8> chunk{};
        in.read(reinterpret_cast<char*>(chunk.data()), 8);
        if (!in) {
            error = "the file ends before its last row";
            return RowsRead::kFailed;
        }
        std::uint32_t length = BigEndian(chunk.data());
        if (std::memcmp(chunk.data() + 4, "IDAT", 4) != 0) {
            if (std::memcmp(chunk.data() + 4, "IEND", 4) == 0) {
                error = "the picture ends before its last row";
                return RowsRead::kFailed;
            }
            // Chunks of other kinds are skipped whole: their data and a 4-byte check sum.
            in.ignore(std::streamsize(length) + 4);
            continue;
        }
        while (length > 0 && row < height) {
            auto take = std::uint32_t(std::min<std::size_t>(length, compressed.size()));
            in.read(reinterpret_cast<char*>(compressed.data()), take);
            if (!in) {
                error = "the file ends inside its pixels";
                return RowsRead::kFailed;
            }
            length -= take;
            stream.next_in = compressed.data();
            stream.avail_in = take;
            while (row < height && !streamEnded) {
                // Continues behind the bytes an earlier piece already gave, and asks for no more
                // than the rest of this row.
                stream.next_out = filtered.data() + filled;
                stream.avail_out = uInt(filtered.size() - filled);
                int result = inflate(&stream, Z_NO_FLUSH);
                // Z_BUF_ERROR only says that no progress was possible, as when the input ran out
                // exactly at a row's end; the next piece carries on.
                if (result != Z_OK && result != Z_STREAM_END && result != Z_BUF_ERROR) {
                    error = std::string("the pixels do not inflate: ") + (stream.msg ? stream.msg : "bad data");
                    return RowsRead::kFailed;
                }
                streamEnded = result == Z_STREAM_END;
                filled = filtered.size() - stream.avail_out;
                if (filled < filtered.size()) {
                    if (stream.avail_in == 0) break;  // the row goes on in the next piece
                    continue;
                }
                std::uint8_t* out = band.data() + std::size_t(row - bandFirst) * rowBytes;
                std::memcpy(out, filtered.data() + 1, rowBytes);
                if (!Unfilter(filtered[0], out, previous.data(), rowBytes)) {
                    error = "a row has an unknown filter";
                    return RowsRead::kFailed;
                }
                // Kept apart from the band, since the next row may open a new band and overwrite
                // the place where this one lies.
                std::memcpy(previous.data(), out, rowBytes);
                filled = 0;
                ++row;
                // The last band may be shorter: 600 rows in bands of 256 go out as 256, 256 and
                // 88. The buffer is used again for the next band, so the callback must be done
                // with the rows when it returns.
                if (row - bandFirst == bandRows || row == height) {
                    if (!rows(int(width), int(height), int(bandFirst), int(row - bandFirst), band.data())) {
                        error = "the rows were refused";
                        return RowsRead::kFailed;
                    }
                    bandFirst = row;
                }
            }
            // Without this check, data after the end of the stream would be read in vain until the
            // file or chunk ran out.
            if (streamEnded && row < height) {
                error = "the pixels end before the last row";
                return RowsRead::kFailed;
            }
        }
        // The loop above leaves early only after the last row, so otherwise the chunk's data is
        // used up and its check sum comes next. Nothing behind the last row is read.
        if (row < height) in.ignore(4);  // the chunk's check sum
    }
    return RowsRead::kDone;
}

}  // namespace

bool SdlImageDecoder::Decode(const std::filesystem::path& file, Image& out, std::string& error) {
    SdlSurfaceHandle loaded(IMG_Load(file.string().c_str()));
    if (!loaded) {
        error = IMG_GetError();
        return false;
    }
    // Baked pages load as RGBA already; only other files need converting, which copies them once more.
    SdlSurfaceHandle rgba(loaded->format->format == SDL_PIXELFORMAT_RGBA32
                              ? loaded.release()
                              : SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba) {
        error = SDL_GetError();
        return false;
    }
    // The picture is copied out tightly packed, four bytes a pixel.
    out.width = rgba->w;
    out.height = rgba->h;
    std::size_t row = std::size_t(out.width) * 4;
    out.rgba.resize(row * std::size_t(out.height));
    SDL_LockSurface(rgba.get());
    // Copied row by row, because a surface's pitch may be larger than the row's pixels.
    for (int y = 0; y < out.height; ++y)
        std::memcpy(out.rgba.data() + row * std::size_t(y),
                    static_cast<const std::uint8_t*>(rgba->pixels) + std::ptrdiff_t(y) * rgba->pitch, row);
    SDL_UnlockSurface(rgba.get());
    return true;
}

bool SdlImageDecoder::DecodeRows(const std::filesystem::path& file, const ImageRows& rows, std::string& error) {
    switch (ReadPlainPngRows(file, rows, error)) {
        case RowsRead::kDone:
            return true;
        case RowsRead::kFailed:
            // There is no second try here, since some bands may already have been handed to
            // `rows`.
            return false;
        case RowsRead::kNotPlain:
            break;
    }
    // No row has been delivered yet, so the base class can begin at the first one.
    return IImageDecoder::DecodeRows(file, rows, error);
}

// Gets a PNG's size from 24 bytes without decoding any pixels.
bool SdlImageDecoder::ReadSize(const std::filesystem::path& file, int& width, int& height, std::string& error) {
    // A PNG starts with its 8-byte signature and then the IHDR chunk: length, "IHDR", width, height
    // (big-endian).
    static constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::array<std::uint8_t, 24> head{};
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot open " + file.string();
        return false;
    }
    in.read(reinterpret_cast<char*>(head.data()), std::streamsize(head.size()));
    auto bigEndian = [&head](std::size_t at) {
        return std::uint32_t(head[at]) << 24 | std::uint32_t(head[at + 1]) << 16 | std::uint32_t(head[at + 2]) << 8 |
               std::uint32_t(head[at + 3]);
    };
    // Files too short for this header, and those that are not PNG, go to the base class.
    if (!in || std::memcmp(head.data(), kSignature, 8) != 0 || std::memcmp(head.data() + 12, "IHDR", 4) != 0)
        return IImageDecoder::ReadSize(file, width, height, error);
    std::uint32_t w = bigEndian(16), h = bigEndian(20);
    // Larger values would not fit the int results.
    if (w == 0 || h == 0 || w > 0x7fffffff || h > 0x7fffffff) {
        error = "the PNG header gives no size";
        return false;
    }
    width = int(w);
    height = int(h);
    return true;
}

// `rgba` must hold width * height * 4 bytes, with no padding between rows.
bool WritePng(const std::filesystem::path& file, int width, int height, const std::uint8_t* rgba, std::string& error) {
    if (width <= 0 || height <= 0 || !rgba) {
        error = "empty picture";
        return false;
    }
    // The surface only borrows the pixels; SDL does not write through it.
    SdlSurfaceHandle surface(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(rgba), width, height, 32,
                                                                width * 4, SDL_PIXELFORMAT_RGBA32));
    if (!surface) {
        error = SDL_GetError();
        return false;
    }
    if (IMG_SavePNG(surface.get(), file.string().c_str()) != 0) {
        error = IMG_GetError();
        return false;
    }
    return true;
}

// The picture's size comes from ReadPixels together with the pixels; an empty result means that
// there is no frame to save.
bool WriteShot(IRenderer& renderer, const std::filesystem::path& file, std::string& error) {
    int width = 0, height = 0;
    std::vector<std::uint8_t> pixels = renderer.ReadPixels(width, height);
    if (pixels.empty()) {
        error = "the renderer cannot read its frame back";
        return false;
    }
    return WritePng(file, width, height, pixels.data(), error);
}

}  // namespace engine
