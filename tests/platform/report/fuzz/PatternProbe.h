#pragma once
// A script that calls find, match, gmatch and gsub on one subject and pattern in the
// ways their arguments allow and gathers every result (an error as its message) in
// the global r, and the two places to run it: the report's sandbox and a plain state
// with the stock library.

#include <QByteArray>
#include <QString>
#include <cstdint>

namespace reportfuzz {

QString PatternProbe(const QByteArray& subject, const QByteArray& pattern);
// r after the probe in the sandbox; raises EReportError when the budget runs out.
QString SandboxResult(const QString& chunk, std::int64_t instructions);
QString StockResult(const QString& chunk);

} // namespace reportfuzz
