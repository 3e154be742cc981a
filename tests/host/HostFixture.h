#pragma once
// The application object, a recording message service and the module's application
// server on a temporary SQLite file, found the way the host finds it: through the
// protocol and alias of the login globals.

#include "platform/ui/Application.h"
#include "tests/support/RecordingMessageService.h"
#include "suite/appserver/Registration.h"
#include "suite/forms/LoginGlobals.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <array>
#include <ostream>

inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

class HostTest : public ::testing::Test {
protected:
    ui::TApplication app;
    ui::TRecordingMessageService messages;
    ui::TMessageServiceScope scope{messages};
    QTemporaryDir dir;

    void SetUp() override
    {
        appserver::RegisterServer([] { return appserver::StorageSettings{forms::gStProtocolo, forms::gStAliasCnx, true}; });
    }
    void TearDown() override { appserver::UnregisterServer(); }

    QString Alias() const { return dir.filePath(QStringLiteral("zv.db")); }

    // Nine load texts with the test's database; argument 8 and 9 as given.
    std::array<QString, 9> Texts(const QString& extra = QString(), const QString& client = QString()) const
    {
        return {QStringLiteral("sin uso"),
                QStringLiteral("sqlite"),
                Alias(),
                QStringLiteral("srv"),
                QStringLiteral("ADMIN"),
                QStringLiteral("clave"),
                QStringLiteral("1"),
                extra,
                client};
    }
};
