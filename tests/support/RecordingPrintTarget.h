#pragma once
// A print target for tests: keeps every job, its pages, name and copy count, in place of
// printing it. Install it with TPrintTargetScope.

#include "platform/report/PrintTarget.h"

#include <vector>

namespace report {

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
