// A small PNG encoder: one IDAT of zlib-deflated rows, each row with the filter that predicts it best.

#include "Png.h"

#include <zlib.h>

#include <array>
#include <cstdlib>
#include <string>

namespace bake {
namespace {

// Builds a PNG in memory and writes it in one go. WritePng converts each row to straight alpha,
// lets FilterRow append its best filtered form to one buffer, compresses that buffer and wraps it
// in chunks. Rows must go from top to bottom, since each one is predicted from the one above.
void PutBigEndian(std::string& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(char((v >> shift) & 0xff));
}

// The type must have four characters. The CRC covers type and data but not the length, hence the
// separate body.
void PutChunk(std::string& out, const char* type, const std::string& data) {
    PutBigEndian(out, std::uint32_t(data.size()));
    std::string body = std::string(type, 4) + data;
    out += body;
    PutBigEndian(out, std::uint32_t(crc32(0, reinterpret_cast<const Bytef*>(body.data()), uInt(body.size()))));
}

// Cairo's pixels are premultiplied; PNG wants straight alpha, rounded the way cairo rounds it.
void StraightRow(const std::uint32_t* in, int w, std::uint8_t* out) {
    for (int x = 0; x < w; ++x, out += 4) {
        std::uint32_t p = in[x], a = p >> 24;
        std::uint32_t c[3] = {(p >> 16) & 0xff, (p >> 8) & 0xff, p & 0xff};
        // Half the alpha is added to round to nearest: colour 64 at alpha 128 gives (16320 + 64) /
        // 128 = 128. Zero alpha would divide by zero and gives black instead.
        for (int i = 0; i < 3; ++i) out[i] = a ? std::uint8_t((c[i] * 255 + a / 2) / a) : 0;
        out[3] = std::uint8_t(a);
    }
}

// Picks the neighbour closest to a + b - c, with ties going to a, then b. For 10, 20 and 15 the
// estimate is 15, so c wins.
std::uint8_t Paeth(int a, int b, int c) {
    int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    return std::uint8_t(pa <= pb && pa <= pc ? a : pb <= pc ? b : c);
}

// Filters one row five ways and keeps the one with the smallest sum of signed bytes, which deflates best.
void FilterRow(const std::uint8_t* row, const std::uint8_t* up, std::size_t n, std::string& out) {
    std::array<std::string, 5> tries;
    std::size_t best = 0;
    long bestScore = -1;
    for (std::size_t f = 0; f < tries.size(); ++f) {
        std::string& t = tries[f];
        t.resize(n + 1);
        // Each filtered row starts with the number of its filter, which the decoder needs to undo
        // it.
        t[0] = char(f);
        long score = 0;
        for (std::size_t i = 0; i < n; ++i) {
            // Left, above and above left, four bytes being one pixel. Neighbours outside the image
            // count as 0.
            int a = i >= 4 ? row[i - 4] : 0, b = up ? up[i] : 0, c = (up && i >= 4) ? up[i - 4] : 0;
            int predicted = f == 0 ? 0 : f == 1 ? a : f == 2 ? b : f == 3 ? (a + b) / 2 : Paeth(a, b, c);
            // The difference wraps modulo 256, and the score reads it as signed: 250 stands for -6
            // and adds 6.
            auto byte = std::uint8_t(row[i] - predicted);
            t[i + 1] = char(byte);
            score += byte < 128 ? byte : 256 - byte;
        }
        if (bestScore < 0 || score < bestScore) best = f, bestScore = score;
    }
    out += tries[best];
}

}  // namespace

void WritePng(const fs::path& file, int w, int h, const std::vector<std::uint32_t>& pixels) {
    std::size_t rowBytes = std::size_t(w) * 4;
    std::vector<std::uint8_t> previous(rowBytes), current(rowBytes);
    std::string raw;
    raw.reserve((rowBytes + 1) * h);
    for (int y = 0; y < h; ++y) {
        StraightRow(&pixels[std::size_t(y) * w], w, current.data());
        FilterRow(current.data(), y ? previous.data() : nullptr, rowBytes, raw);
        // Keeps the unfiltered row, because the filters predict from original bytes.
        std::swap(previous, current);
    }
    uLongf packedSize = compressBound(uLong(raw.size()));
    std::string packed(packedSize, '\0');
    if (compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize, reinterpret_cast<const Bytef*>(raw.data()),
                  uLong(raw.size()), 6) != Z_OK)
        throw BakeError(file, 1, "cannot compress the page");
    // compressBound gave the worst case; compress2 has since stored the real length.
    packed.resize(packedSize);

    std::string header;
    PutBigEndian(header, std::uint32_t(w));
    PutBigEndian(header, std::uint32_t(h));
    header += std::string{8, 6, 0, 0, 0};  // 8 bits, RGBA, deflate, standard filters, not interlaced
    std::string png = "\x89PNG\r\n\x1a\n";
    PutChunk(png, "IHDR", header);
    PutChunk(png, "IDAT", packed);
    PutChunk(png, "IEND", "");
    WriteFile(file, png);
}

}  // namespace bake
