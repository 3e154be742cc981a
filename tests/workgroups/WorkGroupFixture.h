#pragma once
// The data module alone, on the recording server over a temporary SQLite file that
// the test seeds with companies, shifts and a few work groups of its own.

#include "tests/support/RecordingMessageService.h"
#include "tests/workgroups/TestWorld.h"
#include "workgroups/DNmVolpa.h"

#include <functional>
#include <memory>
#include <vector>

namespace components {
class SDCOMConnection;
}

namespace wgtest {

using testworld::CallLog;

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

class WorkGroupFixture : public testworld::TestWorld {
protected:
    WorkGroupFixture();
    ~WorkGroupFixture() override;

    void SetUp() override;
    void TearDown() override;

    // A second connection with a data module of its own, as another user has it.
    std::unique_ptr<nmvolpa::TDtmNmVolpa> SecondModule();

    // Makes `company` the current one and opens QryVolpa (every row of the table).
    void OpenWorkGroups(int company = 1);
    // Puts QryVolpa on the work group (company, group).
    void GoTo(int company, int group);
    // Clears the call log and the messages shown.
    void Forget();

    ObservingMessages messages;
    std::unique_ptr<ui::TMessageServiceScope> messageScope;
    components::SDCOMConnection* connection = nullptr;
    nmvolpa::TDtmNmVolpa* dm = nullptr;

private:
    void Seed();
    std::vector<std::unique_ptr<components::SDCOMConnection>> extraConnections_;
};

} // namespace wgtest
