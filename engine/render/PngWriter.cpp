/*
 * Turns RGBA8 rows into a PNG stream. WritePNGRows pulls strips of rows from a callback, FilterRow
 * rewrites each row as differences from its neighbours, and one zlib stream packs the result, with
 * its output cut into IDAT chunks by WriteChunk. Filtering needs the unfiltered row above and the
 * stream is continuous, so rows must be handled strictly from top to bottom.
 */
#include "engine/render/PngWriter.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include <zlib.h>

namespace engine {

namespace {

constexpr int kStripRows = 32;

// PNG stores its integers big-endian, so the bytes are split by hand: 400 (0x190) becomes 0, 0, 1,
// 144.
void PutU32(uint8_t* p, uint32_t v) {
    p[0] = uint8_t(v >> 24);
    p[1] = uint8_t(v >> 16);
    p[2] = uint8_t(v >> 8);
    p[3] = uint8_t(v);
}

bool WriteChunk(std::FILE* f, const char* type, const uint8_t* data, size_t size) {
    uint8_t head[8];
    PutU32(head, uint32_t(size));
    std::copy(type, type + 4, head + 4);
    uLong crc = crc32(0L, head + 4, 4);
    // The CRC covers the type and the data but not the length. The size test matters for IEND:
    // zlib's crc32 returns its start value for a null buffer, which would discard the CRC of the
    // type.
    if (size) crc = crc32(crc, data, uInt(size));
    uint8_t tail[4];
    PutU32(tail, uint32_t(crc));
    return std::fwrite(head, 1, 8, f) == 8 && (size == 0 || std::fwrite(data, 1, size, f) == size) &&
           std::fwrite(tail, 1, 4, f) == 4;
}

// Picks the neighbour (left, above, above-left) closest to a + b - c, with ties going to a, then
// b, as decoders expect. For a=10, b=20, c=12 the estimate is 18, the distances are 8, 2 and 6,
// and b is returned.
int Paeth(int a, int b, int c) {
    const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    if (pa <= pb && pa <= pc) return a;
    return pb <= pc ? b : c;
}

// Of the five PNG filters, the one whose output sums smallest as signed bytes: a cheap guess at what
// deflate packs best.
void FilterRow(const uint8_t* row, const uint8_t* prev, size_t n, uint8_t* out) {
    std::array<std::vector<uint8_t>, 5> tries;
    long best = -1;
    int bestType = 0;
    for (int type = 0; type < 5; ++type) {
        auto& t = tries[type];
        t.resize(n);
        long sum = 0;
        for (size_t i = 0; i < n; ++i) {
            // The left neighbour is four bytes back, the same channel of the previous pixel.
            // Neighbours outside the picture count as 0.
            const int a = i >= 4 ? row[i - 4] : 0, b = prev ? prev[i] : 0,
                      c = prev && i >= 4 ? prev[i - 4] : 0;
            int v = row[i];
            switch (type) {
            case 1:
                v -= a;
                break;
            case 2:
                v -= b;
                break;
            case 3:
                v -= (a + b) >> 1;
                break;
            case 4:
                v -= Paeth(a, b, c);
                break;
            default:
                break;
            }
            t[i] = uint8_t(v);
            // Read as signed, a small step down stays cheap: 100 after 101 is stored as 255 but
            // adds only 1 to the sum.
            sum += std::abs(int(int8_t(t[i])));
        }
        if (best < 0 || sum < best) {
            best = sum;
            bestType = type;
        }
    }
    out[0] = uint8_t(bestType);
    std::copy(tries[bestType].begin(), tries[bestType].end(), out + 1);
}

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

} // namespace

bool WritePNGRows(const std::string& path, int width, int height,
                  const std::function<void(int top, int count, uint8_t* out)>& rows) {
    if (width <= 0 || height <= 0) return false;
    std::unique_ptr<std::FILE, FileCloser> f(std::fopen(path.c_str(), "wb"));
    if (!f) return false;
    static constexpr uint8_t kSignature[8] = {137, 80, 78, 71, 13, 10, 26, 10};
    uint8_t header[13] = {};
    PutU32(header, uint32_t(width));
    PutU32(header + 4, uint32_t(height));
    header[8] = 8; // bits per channel
    header[9] = 6; // RGBA
    if (std::fwrite(kSignature, 1, 8, f.get()) != 8 || !WriteChunk(f.get(), "IHDR", header, sizeof header))
        return false;

    z_stream z{};
    if (deflateInit(&z, 6) != Z_OK) return false;
    const size_t rowBytes = size_t(width) * 4;
    std::vector<uint8_t> strip(rowBytes * kStripRows), prev(rowBytes), filtered(rowBytes + 1), out(1 << 16);
    bool ok = true, havePrev = false;
    auto pump = [&](int flush) {
        do {
            z.next_out = out.data();
            z.avail_out = uInt(out.size());
            const int r = deflate(&z, flush);
            // Z_BUF_ERROR is let through: when the last round filled the buffer exactly, the extra
            // call may have nothing left to do.
            if (r == Z_STREAM_ERROR) return false;
            const size_t made = out.size() - z.avail_out;
            if (made && !WriteChunk(f.get(), "IDAT", out.data(), made)) return false;
        } while (z.avail_out == 0);
        return true;
    };
    for (int top = 0; ok && top < height; top += kStripRows) {
        const int count = std::min(kStripRows, height - top);
        rows(top, count, strip.data());
        for (int r = 0; ok && r < count; ++r) {
            const uint8_t* row = strip.data() + size_t(r) * rowBytes;
            FilterRow(row, havePrev ? prev.data() : nullptr, rowBytes, filtered.data());
            // The copy holds raw pixels, not filtered ones, and outlives the strip, which the next
            // callback overwrites.
            std::copy(row, row + rowBytes, prev.begin());
            havePrev = true;
            z.next_in = filtered.data();
            z.avail_in = uInt(filtered.size());
            ok = pump(Z_NO_FLUSH);
        }
    }
    ok = ok && pump(Z_FINISH);
    deflateEnd(&z);
    // Flushing here brings out write errors that the closer, which ignores the result of fclose,
    // would hide.
    ok = ok && WriteChunk(f.get(), "IEND", nullptr, 0) && std::fflush(f.get()) == 0;
    if (!ok) {
        // A half-written picture would pass for a whole one.
        f.reset();
        std::remove(path.c_str());
    }
    return ok;
}

} // namespace engine
