#pragma once
// The module's data module and main form, created as the load creates them, over the
// real application server on a temporary SQLite file with the demo. The server is
// wrapped in a scripted decorator registered under the same class identifier: it
// records the calls, lets a test look at the world at each fetch and can answer the
// server method of the company change itself.

#include "platform/remote/AppServer.h"
#include "platform/ui/Application.h"
#include "platform/ui/RecordingMessageService.h"
#include "suite/appserver/StorageSettings.h"

#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }
QT_END_NAMESPACE

namespace nmvolpa {
class TDtmNmVolpa;
class TFrmNmVolpa;
} // namespace nmvolpa

namespace mftest {

struct ServerScript {
    // "Fetch DtsPVolpa 1" (provider and parameter values), "Invoke Name".
    QStringList calls;
    // Runs before every fetch is handed on.
    std::function<void(const QString& provider)> onFetch;
    // When set, answers BuscarPathProgramaArreglo in place of the server; the
    // arguments as they arrived are kept in `arguments`.
    std::function<void(std::vector<remote::CallArg>& args)> answer;
    std::vector<rtl::Variant> arguments;

    int Count(const QString& prefix) const;
};

class ScriptedServer : public remote::IAppServer {
public:
    ScriptedServer(remote::AppServerPtr inner, std::shared_ptr<ServerScript> script);
    remote::DataPacket Fetch(const QString& provider, const QString& commandText, const remote::ParamList& params) override;
    std::vector<remote::ApplyError> Apply(const QString& provider, const remote::Delta& delta) override;
    rtl::Variant Invoke(const QString& method, std::vector<remote::CallArg>& args) override;

private:
    remote::AppServerPtr inner_;
    std::shared_ptr<ServerScript> script_;
};

class MainFormFixture : public ::testing::Test {
protected:
    MainFormFixture();
    ~MainFormFixture() override;

    void SetUp() override;
    void TearDown() override;

    // Creates the main form and the lookup dialog through the application object, as
    // the load does.
    void CreateMainForm();
    // Puts the work-group dataset on the group of the current company.
    void GoTo(int group);

    appserver::StorageSettings Settings() const;

    QTemporaryDir dir;
    std::shared_ptr<ServerScript> server = std::make_shared<ServerScript>();
    std::unique_ptr<ui::TApplication> app;
    ui::TRecordingMessageService messages;
    std::unique_ptr<ui::TMessageServiceScope> messageScope;
    nmvolpa::TDtmNmVolpa* dm = nullptr;
    nmvolpa::TFrmNmVolpa* form = nullptr;
};

} // namespace mftest
