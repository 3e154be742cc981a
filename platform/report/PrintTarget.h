#pragma once
// Where printing goes. By default the pages are drawn on the process's printer
// (ui::Printer()); a test installs a target of its own to read what was printed.

#include "platform/report/PreparedReport.h"

namespace report {

class IPrintTarget {
public:
    virtual ~IPrintTarget() = default;
    virtual void Print(const TPreparedReport& report, const QString& jobName, int copies) = 0;
};

// The target in use: the installed one, else the process's printer.
IPrintTarget& PrintTarget();
// Installs a target (nullptr: the printer again) and returns the one it replaces.
IPrintTarget* SetPrintTarget(IPrintTarget* target);

class TPrintTargetScope {
public:
    explicit TPrintTargetScope(IPrintTarget& target) : previous_(SetPrintTarget(&target)) {}
    ~TPrintTargetScope() { SetPrintTarget(previous_); }
    TPrintTargetScope(const TPrintTargetScope&) = delete;
    TPrintTargetScope& operator=(const TPrintTargetScope&) = delete;

private:
    IPrintTarget* previous_;
};

// Prints with the process printer's choice (ui::Printer(): a printer, or a PDF file)
// and the given copy count, on a printer of the job's own, so the process printer's
// settings stay and a failed job spoils no later one. Raises EReportError, with the
// cause and what to do, when the printer cannot start.
class TPrinterTarget : public IPrintTarget {
public:
    void Print(const TPreparedReport& report, const QString& jobName, int copies) override;
};

} // namespace report
