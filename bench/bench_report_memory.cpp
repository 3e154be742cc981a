// The peak memory of the process that opens 10,000 work groups, prepares their report
// and writes it as PDF: the prepared pages and the export must not grow with the
// number of groups beyond what the rows themselves take.

#include "ReportBench.h"

#include <sys/resource.h>

namespace {

constexpr int kGroups = 10000;
constexpr double kGoalMb = 300;

double PeakMb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0; // kilobytes on Linux
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    wgbench::World world;
    wgbench::gWorld = &world;
    wgbench::SeedReport(world, kGroups);
    nmvolpa::TDtmNmVolpa& dm = world.Module();
    wgbench::OpenCompany(dm);
    const double before = PeakMb();
    dm.QryVolpa->Open();
    const double opened = PeakMb();
    const wgbench::ReportRun run = wgbench::ReportToPdf(dm, world.Path() + QStringLiteral("-memory.pdf"));
    const double peak = PeakMb();
    std::printf("peak: %.0f MB seeded, %.0f MB with the rows open, %.0f MB after the report\n", before, opened, peak);
    const bool callsRight = run.prepareCalls == static_cast<long>(kGroups) * nmvolpa::kStepCount;
    const bool pagesRight = run.pages >= kGroups;
    std::printf("groups %d, pages %d, server calls of the preparation %ld, peak before the report %.0f MB\n", kGroups,
                run.pages, run.prepareCalls, before);
    if (!callsRight || !pagesRight)
        std::fprintf(stderr, "wrong count: calls %ld, pages %d\n", run.prepareCalls, run.pages);
    std::printf("RATIO|peak memory of a 10,000-group report (MB)|%.0f|%.0f|%s\n", peak, kGoalMb,
                peak <= kGoalMb ? "met" : "MISSED");
    return callsRight && pagesRight ? 0 : 1;
}
