#include "suite/appserver/Values.h"

#include <QDateTime>
#include <gtest/gtest.h>
#include <time.h>

namespace {

// Local time as the rows carry it: the wall time that was stored, at the instant
// that the system's time zone gives it, on ordinary days and on a day whose offset
// changes alike.
class StoredStampTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        saved_ = qgetenv("TZ");
        qputenv("TZ", "Europe/Madrid");
        tzset();
    }
    void TearDown() override
    {
        if (saved_.isEmpty())
            qunsetenv("TZ");
        else
            qputenv("TZ", saved_);
        tzset();
    }

private:
    QByteArray saved_;
};

TEST_F(StoredStampTest, AStoredStampIsTheLocalWallTimeAtItsInstant)
{
    struct Case {
        const char* text;
        int offsetHours;
    };
    // Years that nothing else in the process reads, so the days' offsets are this zone's.
    for (const Case& c : {Case{"2031-01-15 08:30:00.250", 1}, Case{"2031-07-15 23:59:59.999", 2},
                          Case{"2031-03-30 12:00:00.000", 2}, Case{"2031-03-30 01:30:00.000", 1}}) {
        SCOPED_TRACE(c.text);
        const QDateTime read = appserver::FromStorage(QString::fromLatin1(c.text), remote::FieldType::DateTime).AsDateTime();
        const QDateTime local =
            QDateTime::fromString(QString::fromLatin1(c.text), QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
        EXPECT_EQ(appserver::StampText(read), QString::fromLatin1(c.text));
        EXPECT_EQ(read, local);
        EXPECT_EQ(read.offsetFromUtc(), c.offsetHours * 3600);
    }
}

} // namespace
