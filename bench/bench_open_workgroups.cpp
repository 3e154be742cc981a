// Opening the work-group dataset of 1,000 groups with all 32 steps filled, shown by
// a control of 20 rows (20 record buffers), against a raw SQLite select of the same
// rows. The open calculates only the buffered records: 20 x 32 shift look-ups, not
// 1,000 x 32.

#include "WorkGroupBench.h"

#include "platform/db/DataLink.h"
#include "platform/db/DataSource.h"
#include "suite/components/SClientDataSet.h"
#include "workgroups/Steps.h"

#include <QSqlRecord>
#include <QStringList>
#include <string>

namespace {

// Seed fills the tables by these numbers and the benchmarks check against kGroups and kRows, so a
// changed size stays consistent here, though the printed text spells out 20, 32 and 1,000
// literally.
constexpr int kGroups = 1000;
constexpr int kShifts = 12;
constexpr int kRows = 20;

void Seed(wgbench::World& world)
{
    world.Seed([](QSqlQuery& q) {
        wgbench::SeedShifts(q, kShifts, QStringLiteral("Turno %1"));
        wgbench::SeedWorkGroups(q, kGroups, kShifts);
    });
}

// A control that shows kRows records.
class Grid : public db::TDataLink {
public:
    Grid() { SetBufferCount(kRows); }
};

void BM_OpenWorkGroups(benchmark::State& state)
{
    nmvolpa::TDtmNmVolpa& dm = wgbench::World::Get().Module();
    db::TDataSource source;
    source.SetDataSet(dm.QryVolpa);
    Grid grid;
    grid.SetDataSource(&source);

    constexpr long kCalls = 1 + kRows * nmvolpa::kStepCount;
    for (auto _ : state) {
        dm.QryVolpa->Close();
        const long before = wgbench::World::Get().Calls();
        dm.QryVolpa->Open();
        const long calls = wgbench::World::Get().Calls() - before;
        // One fetch of the rows and the shift look-ups of the buffered records only.
        if (!wgbench::Expect(state, calls == kCalls, "server calls of an open: " + std::to_string(calls))
            || !wgbench::Expect(state, dm.QryVolpa->RecordCount() == kGroups && dm.QryVolpa->BufferCount() == kRows,
                                "rows and buffers of an open"))
            break;
    }
    state.counters["server_calls"] = static_cast<double>(kCalls);
    dm.QryVolpa->Close();
}
BENCHMARK(BM_OpenWorkGroups)->Unit(benchmark::kMillisecond)->Repetitions(wgbench::kRepetitions)->ReportAggregatesOnly(true);

void BM_RawSelectWorkGroups(benchmark::State& state)
{
    QSqlQuery q(wgbench::World::Get().Raw());
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT * FROM NM_VOLPA"));
    q.exec();
    const int columns = q.record().count();
    for (auto _ : state) {
        q.exec();
        int rows = 0;
        while (q.next()) {
            for (int c = 0; c < columns; ++c)
                benchmark::DoNotOptimize(q.value(c));
            ++rows;
        }
        if (!wgbench::Expect(state, rows == kGroups, "rows of the raw select"))
            break;
    }
}
BENCHMARK(BM_RawSelectWorkGroups)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(wgbench::kRepetitions)
    ->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv)
{
    return wgbench::Main(argc, argv, Seed,
                         {{"open of 1,000 groups / raw select", "BM_OpenWorkGroups", "BM_RawSelectWorkGroups", 2.0}});
}
