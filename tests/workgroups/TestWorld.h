#pragma once
// What the work-group fixtures stand on: the real application server over a
// temporary SQLite file, registered under its class identifier behind a decorator
// that records every call and can be scripted, and a connection of the test's own to
// the file, to seed and check it behind the server's back.

#include "platform/remote/AppServer.h"
#include "platform/ui/Application.h"
#include "platform/ui/MessageService.h"
#include "suite/appserver/StorageSettings.h"

#include <QSqlDatabase>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariant>
#include <QVariantList>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <vector>

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }
QT_END_NAMESPACE

namespace testworld {

// What the recording server saw and how it is told to behave, shared by every
// server object it makes.
struct CallLog {
    // One entry per call: "Fetch DtsPTurno 1,5" (provider and parameter values),
    // "Apply DtsPVolpa", "Invoke Name".
    QStringList calls;
    // Runs before every fetch is handed on.
    std::function<void(const QString& provider)> onFetch;
    // Fetches of this provider fail once `failAfter` of them have passed (empty:
    // none fails).
    QString failingProvider;
    int failAfter = 0;
    // When set, answers BuscarPathProgramaArreglo in place of the server; the
    // arguments as they arrived are kept in `arguments`.
    std::function<void(std::vector<remote::CallArg>& args)> answer;
    std::vector<rtl::Variant> arguments;

    // The shift look-ups as "company:code", in order.
    QStringList ShiftLookups() const;
    int Count(const QString& prefix) const;
};

class RecordingServer : public remote::IAppServer {
public:
    RecordingServer(remote::AppServerPtr inner, std::shared_ptr<CallLog> log);
    remote::DataPacket Fetch(const QString& provider, const QString& commandText, const remote::ParamList& params) override;
    std::vector<remote::ApplyError> Apply(const QString& provider, const remote::Delta& delta) override;
    rtl::Variant Invoke(const QString& method, std::vector<remote::CallArg>& args) override;

private:
    remote::AppServerPtr inner_;
    std::shared_ptr<CallLog> log_;
};

class TestWorld : public ::testing::Test {
protected:
    // `seedDemo`: whether the new file gets the demo companies, shifts and groups.
    explicit TestWorld(bool seedDemo);
    ~TestWorld() override;

    // Creates the file's tables and registers the recording server over it.
    void SetUp() override;
    // Unregisters the server and closes the test's own connection.
    void TearDown() override;

    // Runs a statement on the file behind the server's back.
    void Exec(const QString& sql, const QVariantList& values = {});
    QVariant Scalar(const QString& sql, const QVariantList& values = {});

    appserver::StorageSettings Settings() const;

    // The start of the load: a fresh login of ADMIN on company 1 and the application
    // object, with `messages` showing what the module shows.
    void StartApplication(ui::IMessageService& messages);
    // The unload: the lookup dialog, the main form and the data module the load
    // created, the application object, and the login.
    void StopApplication();

    QTemporaryDir dir;
    std::shared_ptr<CallLog> log = std::make_shared<CallLog>();
    std::unique_ptr<ui::TApplication> app;

private:
    QSqlDatabase& Raw();
    std::unique_ptr<ui::TMessageServiceScope> messageScope_;
    bool seedDemo_;
    QString rawName_;
    QSqlDatabase raw_;
};

} // namespace testworld
