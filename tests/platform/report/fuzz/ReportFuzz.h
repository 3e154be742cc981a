#pragma once
// One input of the report layer's fuzz targets: the template reader, the expression
// evaluator and the script sandbox. Each answers empty when the input was handled (read
// or refused with the layer's own error) and a description of the fault otherwise; a
// crash or a sanitizer report is a fault too. The libFuzzer executables in fuzz/ and
// the regression test over the inputs that once failed share these.

#include <QString>
#include <cstddef>
#include <cstdint>

namespace reportfuzz {

QString Template(const std::uint8_t* data, std::size_t size);
QString Expression(const std::uint8_t* data, std::size_t size);
// The first byte chooses: even, the rest is a script run in the sandbox; odd, it is a
// subject and a pattern that the sandbox's pattern functions and the stock library's
// must answer alike.
QString Script(const std::uint8_t* data, std::size_t size);

} // namespace reportfuzz
