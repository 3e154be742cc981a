#pragma once
// The span in which forms are being created (TApplication::CreateForm, nested ones
// included). A control whose state follows its data links would set it again each time
// the creation binds or opens a link; inside the span it puts the work off, and the
// outermost creation runs what was put off as it ends, once per control, in the order
// it was put off. Outside the span nothing waits.

#include <QObject>
#include <functional>

namespace ui {

class TFormCreation {
public:
    TFormCreation();
    ~TFormCreation();
    TFormCreation(const TFormCreation&) = delete;
    TFormCreation& operator=(const TFormCreation&) = delete;

    static bool Active();
    // Runs `work` when the outermost creation ends, unless `control` is gone by then.
    static void Defer(QObject* control, std::function<void()> work);
    // Runs `work` when the outermost creation ends: what the span keeps for itself
    // goes with it.
    static void AtEnd(std::function<void()> work);
};

} // namespace ui
