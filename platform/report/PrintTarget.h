#pragma once
// Where printing goes. By default the pages are drawn on the process's printer
// (ui::Printer()); tests install a recording target, as they install a recording
// message service, to read what was printed.

#include "platform/report/PreparedReport.h"

#include <vector>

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

class TRecordingPrintTarget : public IPrintTarget {
public:
    struct Job {
        TPreparedReport report;
        QString jobName;
        int copies = 1;
    };
    void Print(const TPreparedReport& report, const QString& jobName, int copies) override
    {
        jobs.push_back({report, jobName, copies});
    }
    std::vector<Job> jobs;
};

} // namespace report
