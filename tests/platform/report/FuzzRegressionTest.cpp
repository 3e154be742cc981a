// Every input that once made a fuzz target fail (or that a report of a hostile
// template gave) stays handled: read or refused with the report layer's error.
#include "tests/platform/report/fuzz/ReportFuzz.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

using Target = QString (*)(const std::uint8_t*, std::size_t);

struct Regressions {
    const char* folder;
    Target target;
};

TEST(FuzzRegressions, EveryKeptInputIsHandled)
{
    const Regressions all[] = {
        {"template", reportfuzz::Template},
        {"expression", reportfuzz::Expression},
        {"script", reportfuzz::Script},
    };
    for (const Regressions& r : all) {
        const QDir dir(
            QStringLiteral(QT_TESTCASE_SOURCEDIR "/platform/report/fuzz/regressions/%1").arg(QLatin1String(r.folder)));
        const QStringList names = dir.entryList(QDir::Files);
        EXPECT_FALSE(names.isEmpty()) << r.folder;
        for (const QString& name : names) {
            QFile file(dir.filePath(name));
            ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
            const QByteArray input = file.readAll();
            const QString fault =
                r.target(reinterpret_cast<const std::uint8_t*>(input.constData()), static_cast<std::size_t>(input.size()));
            EXPECT_TRUE(fault.isEmpty()) << r.folder << "/" << name.toStdString() << ": " << fault.toStdString();
        }
    }
}

} // namespace
