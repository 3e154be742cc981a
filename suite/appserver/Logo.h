#pragma once
// A small company logo for the demo data, encoded as PNG without any image library:
// the server links no graphics code.

#include <QByteArray>
#include <cstdint>

namespace appserver {

// A width x height picture in the background colour with a disc and a bar in the
// accent colour (colours as 0xRRGGBB).
QByteArray DemoLogoPng(int width, int height, std::uint32_t background, std::uint32_t accent);

} // namespace appserver
