#include "suite/components/SClientDataSet.h"

#include "platform/rtl/Exceptions.h"

namespace components {

SClientDataSet::SClientDataSet(rtl::TComponent* owner) : db::TClientDataSet(owner) {}

SClientDataSet::~SClientDataSet() = default;

// Every refusal reaches the caller as a database error with the server's own words;
// nothing has been stored locally yet, so the caller's state is untouched.
bool SClientDataSet::WriteChange(const remote::RowChange& change)
{
    std::vector<remote::ApplyError> errors;
    try {
        errors = SendDelta(MakeDelta({change}));
    } catch (const rtl::EDatabaseError&) {
        throw;
    } catch (const rtl::EAbort&) {
        throw;
    } catch (const rtl::Exception& e) {
        throw rtl::EDatabaseError(e.Message());
    } catch (const std::exception& e) {
        throw rtl::EDatabaseError(QString::fromUtf8(e.what()));
    }
    if (!errors.empty())
        throw rtl::EDatabaseError(errors.front().message);
    return false;
}

} // namespace components
