#pragma once
// The application object with a recording message service, and the application
// server on a fresh SQLite file with the demo: the components run against the real
// server, and the test looks at the file directly.

#include "platform/db/DataSource.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Form.h"
#include "tests/support/RecordingMessageService.h"
#include "suite/appserver/Registration.h"
#include "suite/components/SClientDataSet.h"
#include "suite/components/SDCOMConnection.h"

#include <QAbstractButton>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <ostream>

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }
QT_END_NAMESPACE

namespace comptest {

class ComponentsTest : public ::testing::Test {
protected:
    ComponentsTest()
    {
        appserver::RegisterServer([path = Path()] {
            return appserver::StorageSettings{QStringLiteral("sqlite"), path, true};
        });
        connection->SetServerGUID(QString::fromLatin1(appserver::kServerClassId));
        connection->SetServerName(QString::fromLatin1(appserver::kServerProgId));
    }

    ~ComponentsTest() override
    {
        delete owner;
        if (raw_.isValid()) {
            const QString name = raw_.connectionName();
            raw_.close();
            raw_ = QSqlDatabase();
            QSqlDatabase::removeDatabase(name);
        }
        appserver::UnregisterServer();
    }

    QString Path() const { return dir_.filePath(QStringLiteral("zv.db")); }

    // A suite dataset on `provider` with the command text, not yet open.
    components::SClientDataSet* Dataset(const char* provider, const QString& text)
    {
        auto* ds = new components::SClientDataSet(owner);
        ds->SetProviderName(QString::fromLatin1(provider));
        ds->SetRemoteServer(connection);
        ds->SetCommandText(text);
        return ds;
    }

    // The shifts of company 1 (1 to 12), open, shown through `source`.
    components::SClientDataSet* Shifts()
    {
        auto* ds = Dataset("DtsPTurno", QStringLiteral("SELECT * FROM NM_TURNO WHERE COD_EMPR = 1 ORDER BY COD_TURN"));
        ds->SetSMainTable(QStringLiteral("NM_TURNO"));
        source->SetDataSet(ds);
        ds->Open();
        return ds;
    }

    QVariant Scalar(const QString& sql)
    {
        QSqlQuery q(Raw());
        EXPECT_TRUE(q.exec(sql)) << q.lastError().text().toStdString();
        return q.next() ? q.value(0) : QVariant();
    }

    // Presses a button of a modal form as the user does.
    static void Press(ui::TForm& form, const char* name)
    {
        auto* button = rtl::ComponentAs<ui::TControl>(form, QString::fromLatin1(name));
        static_cast<QAbstractButton*>(button->Widget())->click();
    }

    ui::TApplication app;
    ui::TRecordingMessageService messages;
    ui::TMessageServiceScope scope{messages};
    rtl::TComponent* owner = new rtl::TComponent;
    components::SDCOMConnection* connection = new components::SDCOMConnection(owner);
    db::TDataSource* source = new db::TDataSource(owner);

private:
    QSqlDatabase& Raw()
    {
        if (!raw_.isValid()) {
            raw_ = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("comp-raw"));
            raw_.setDatabaseName(Path());
            EXPECT_TRUE(raw_.open());
        }
        return raw_;
    }

    QTemporaryDir dir_;
    QSqlDatabase raw_;
};

} // namespace comptest
