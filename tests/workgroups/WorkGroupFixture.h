#pragma once
// The data module on the real application server over a temporary SQLite file that
// the test seeds. The server is wrapped in a decorator, registered under the same
// class identifier, that records every provider call in order and can be told to
// fail the fetches of one provider.

#include "platform/remote/AppServer.h"
#include "platform/ui/Application.h"
#include "platform/ui/RecordingMessageService.h"
#include "suite/appserver/StorageSettings.h"
#include "workgroups/DNmVolpa.h"

#include <QSqlDatabase>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariantList>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }
QT_END_NAMESPACE

namespace components { class SDCOMConnection; }

namespace wgtest {

// What the counting server saw, shared by every server object it makes.
struct CallLog {
    // One entry per call: "Fetch DtsPTurno 1,5" (provider and parameter values),
    // "Apply DtsPVolpa", "Invoke Name".
    QStringList calls;
    // Fetches of this provider fail once `failAfter` of them have passed (empty:
    // none fails).
    QString failingProvider;
    int failAfter = 0;

    // The shift look-ups as "company:code", in order.
    QStringList ShiftLookups() const;
    int Count(const QString& prefix) const;
};

// The recording message service, with a look at the world at the moment a plain
// message box is shown.
class ObservingMessages : public ui::TRecordingMessageService {
public:
    std::function<void()> OnMessage;
    void ShowMessage(const QString& text) override
    {
        if (OnMessage)
            OnMessage();
        ui::TRecordingMessageService::ShowMessage(text);
    }
};

class CountingServer : public remote::IAppServer {
public:
    CountingServer(remote::AppServerPtr inner, std::shared_ptr<CallLog> log);
    remote::DataPacket Fetch(const QString& provider, const QString& commandText, const remote::ParamList& params) override;
    std::vector<remote::ApplyError> Apply(const QString& provider, const remote::Delta& delta) override;
    rtl::Variant Invoke(const QString& method, std::vector<remote::CallArg>& args) override;

private:
    remote::AppServerPtr inner_;
    std::shared_ptr<CallLog> log_;
};

class WorkGroupFixture : public ::testing::Test {
protected:
    WorkGroupFixture();
    ~WorkGroupFixture() override;

    void SetUp() override;
    void TearDown() override;

    // Runs a statement on the file behind the server's back.
    void Exec(const QString& sql, const QVariantList& values = {});
    QVariant Scalar(const QString& sql, const QVariantList& values = {});
    // A second connection with a data module of its own, as another user has it.
    std::unique_ptr<nmvolpa::TDtmNmVolpa> SecondModule();

    // Makes `company` the current one and opens QryVolpa (every row of the table).
    void OpenWorkGroups(int company = 1);
    // Puts QryVolpa on the work group (company, group).
    void GoTo(int company, int group);
    // Clears the call log and the messages shown.
    void Forget();

    appserver::StorageSettings Settings() const;

    QTemporaryDir dir;
    std::shared_ptr<CallLog> log = std::make_shared<CallLog>();
    std::unique_ptr<ui::TApplication> app;
    ObservingMessages messages;
    std::unique_ptr<ui::TMessageServiceScope> messageScope;
    components::SDCOMConnection* connection = nullptr;
    nmvolpa::TDtmNmVolpa* dm = nullptr;

private:
    void Seed();
    QSqlDatabase& Raw();
    QString rawName_;
    QSqlDatabase raw_;
    std::vector<std::unique_ptr<components::SDCOMConnection>> extraConnections_;
};

} // namespace wgtest
