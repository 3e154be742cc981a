#pragma once
// The module's data module, main form and lookup dialog, created as the load creates
// them, on the recording server over a temporary SQLite file with the demo. Through
// the call log a test looks at the world at each fetch and can answer the server
// method of the company change itself.

#include "tests/support/RecordingMessageService.h"
#include "tests/workgroups/TestWorld.h"

#include <memory>

namespace nmvolpa {
class TDtmNmVolpa;
class TFrmNmVolpa;
} // namespace nmvolpa

namespace mftest {

class MainFormFixture : public testworld::TestWorld {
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

    // The call log, under the name of the server it scripts.
    const std::shared_ptr<testworld::CallLog> server = log;
    ui::TRecordingMessageService messages;
    nmvolpa::TDtmNmVolpa* dm = nullptr;
    nmvolpa::TFrmNmVolpa* form = nullptr;
};

} // namespace mftest
