#pragma once
// The module's application-server object: its providers read and write the storage
// that the login names, and its one server method answers the paths of the suite's
// programs. One object per connection, each with its own database connection.

#include "platform/remote/AppServer.h"
#include "suite/appserver/DeltaWriter.h"
#include "suite/appserver/ProgramPaths.h"
#include "suite/appserver/Reader.h"
#include "suite/appserver/Storage.h"

namespace appserver {

class TZNmVolpaDmr : public remote::IAppServer {
public:
    explicit TZNmVolpaDmr(const StorageSettings& settings);

    remote::DataPacket Fetch(const QString& provider, const QString& commandText, const remote::ParamList& params) override;
    std::vector<remote::ApplyError> Apply(const QString& provider, const remote::Delta& delta) override;
    rtl::Variant Invoke(const QString& method, std::vector<remote::CallArg>& args) override;

private:
    Storage storage_;
    Reader reader_;
    ProgramPaths programs_;
};

} // namespace appserver
