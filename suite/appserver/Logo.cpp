/*
 * Draws a two-colour picture and encodes it as a PNG byte by byte, with qCompress as the only
 * outside help. Pixels asks InShape for the colour of each point and produces the raw rows;
 * DemoLogoPng compresses them and wraps header, data and end mark with Chunk.
 */
#include "suite/appserver/Logo.h"

namespace appserver {

namespace {

// PNG stores its integers high byte first: 120 becomes 00 00 00 78.
void AppendBigEndian(QByteArray& out, std::uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.append(static_cast<char>((value >> shift) & 0xFF));
}

std::uint32_t Crc32(const QByteArray& bytes)
{
    std::uint32_t crc = 0xFFFFFFFFu;
    for (const char b : bytes) {
        crc ^= static_cast<std::uint8_t>(b);
        // The subtraction gives all ones when the low bit is set and zero otherwise, so the
        // polynomial is applied without a branch.
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

QByteArray Chunk(const char* type, const QByteArray& data)
{
    // The checksum covers type and data, while the length counts the data alone; IEND therefore
    // has length 0 but still a checksum.
    QByteArray body = QByteArray(type, 4) + data;
    QByteArray chunk;
    AppendBigEndian(chunk, static_cast<std::uint32_t>(data.size()));
    chunk += body;
    AppendBigEndian(chunk, Crc32(body));
    return chunk;
}

bool InShape(int x, int y, int width, int height)
{
    // At 120 x 48 the disc has radius 16 around (24, 24), and the bar spans x 49 to 107 and y 20
    // to 27.
    const int r = height / 3;
    const int dx = x - height / 2;
    const int dy = y - height / 2;
    const bool disc = dx * dx + dy * dy <= r * r;
    const bool bar = x > height && x < width - height / 4 && y > height * 2 / 5 && y < height * 3 / 5;
    return disc || bar;
}

// Rows of RGB triplets, each behind the filter byte 0 (none).
QByteArray Pixels(int width, int height, std::uint32_t background, std::uint32_t accent)
{
    QByteArray raw;
    raw.reserve((width * 3 + 1) * height);
    for (int y = 0; y < height; ++y) {
        raw.append('\0');
        for (int x = 0; x < width; ++x) {
            const std::uint32_t rgb = InShape(x, y, width, height) ? accent : background;
            raw.append(static_cast<char>((rgb >> 16) & 0xFF));
            raw.append(static_cast<char>((rgb >> 8) & 0xFF));
            raw.append(static_cast<char>(rgb & 0xFF));
        }
    }
    return raw;
}

} // namespace

QByteArray DemoLogoPng(int width, int height, std::uint32_t background, std::uint32_t accent)
{
    QByteArray header;
    AppendBigEndian(header, static_cast<std::uint32_t>(width));
    AppendBigEndian(header, static_cast<std::uint32_t>(height));
    header.append("\x08\x02\x00\x00\x00", 5); // 8 bits, RGB, deflate, no filter choice, no interlace
    // qCompress gives a zlib stream behind a 4-byte length of its own.
    const QByteArray deflated = qCompress(Pixels(width, height, background, accent), 9).mid(4);
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + Chunk("IHDR", header) + Chunk("IDAT", deflated) + Chunk("IEND", {});
}

} // namespace appserver
