#include "platform/ui/FormCreation.h"

#include <QPointer>
#include <utility>
#include <vector>

namespace ui {

namespace {

int gDepth = 0;
std::vector<std::function<void()>> gDeferred;

void RunDeferred()
{
    // Work run here may put more off no longer: the span has ended.
    std::vector<std::function<void()>> pending = std::exchange(gDeferred, {});
    for (const std::function<void()>& work : pending)
        work();
}

} // namespace

TFormCreation::TFormCreation() { ++gDepth; }

TFormCreation::~TFormCreation()
{
    if (--gDepth == 0)
        RunDeferred();
}

bool TFormCreation::Active() { return gDepth > 0; }

void TFormCreation::Defer(QObject* control, std::function<void()> work)
{
    gDeferred.push_back([control = QPointer<QObject>(control), work = std::move(work)] {
        if (control)
            work();
    });
}

void TFormCreation::AtEnd(std::function<void()> work) { gDeferred.push_back(std::move(work)); }

} // namespace ui
