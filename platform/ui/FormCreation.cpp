#include "platform/ui/FormCreation.h"

#include <QPointer>
#include <utility>
#include <vector>

namespace ui {

namespace {

struct Deferred {
    QPointer<QObject> control;
    std::function<void()> work;
};

int gDepth = 0;
std::vector<Deferred> gDeferred;

void RunDeferred()
{
    // Work run here may put more off no longer: the span has ended.
    std::vector<Deferred> pending = std::exchange(gDeferred, {});
    for (Deferred& deferred : pending)
        if (deferred.control)
            deferred.work();
}

} // namespace

TFormCreation::TFormCreation() { ++gDepth; }

TFormCreation::~TFormCreation()
{
    if (--gDepth == 0)
        RunDeferred();
}

bool TFormCreation::Active() { return gDepth > 0; }

void TFormCreation::Defer(QObject* control, std::function<void()> work) { gDeferred.push_back({control, std::move(work)}); }

} // namespace ui
