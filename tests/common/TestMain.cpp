// One Qt application per test executable, on the offscreen platform unless told otherwise.
#include "WorkerThreads.h"
#include "platform/rtl/SysUtils.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The format settings come from the user's locale; tests must not depend on the
    // machine's, so they start from fixed ones and set others explicitly.
    rtl::SetShortDateFormat(QStringLiteral("dd/MM/yyyy"));
    rtl::SetThousandSeparator(QLatin1Char(','));
    rtl::SetDecimalSeparator(QLatin1Char('.'));
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    testsupport::EndWorkerThreads();
    return result;
}
