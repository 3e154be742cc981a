// One shift-name lookup through DtmGnLibre.ReConsultar on the data module's shift
// dataset (client dataset, connection, application server, SQLite), against the same
// point query as a raw prepared SQLite statement on the same file.

#include "WorkGroupBench.h"

#include "platform/db/Field.h"
#include "suite/components/SClientDataSet.h"
#include "suite/forms/DtmGnLibre.h"

namespace {

constexpr int kShifts = 200;

void Seed(wgbench::World& world)
{
    world.Seed([](QSqlQuery& q) { wgbench::SeedShifts(q, kShifts, QStringLiteral("Turno número %1")); });
}

void BM_ShiftLookupReConsultar(benchmark::State& state)
{
    nmvolpa::TDtmNmVolpa& dm = wgbench::World::Get().Module();
    int code = 0;
    const long before = wgbench::World::Get().Calls();
    long lookups = 0;
    for (auto _ : state) {
        forms::DtmGnLibre().ReConsultar(*dm.QryTurno, {rtl::Variant(1), rtl::Variant(code++ % kShifts + 1)});
        benchmark::DoNotOptimize(dm.QryTurnoNOM_TURN->AsString());
        ++lookups;
    }
    // One server call per lookup, no cache.
    wgbench::Expect(state, wgbench::World::Get().Calls() - before == lookups, "one server call per lookup");
    wgbench::Expect(state, dm.QryTurno->RecordCount() == 1, "one row per lookup");
}
BENCHMARK(BM_ShiftLookupReConsultar)->Repetitions(wgbench::kRepetitions)->ReportAggregatesOnly(true);

void BM_ShiftLookupRawSqlite(benchmark::State& state)
{
    QSqlQuery q(wgbench::World::Get().Raw());
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT COD_EMPR, COD_TURN, NOM_TURN\r\nFROM NM_TURNO\r\nWHERE COD_EMPR = :CODEMPR\r\n"
                             "  AND COD_TURN = :CODTURN\r\n"));
    int code = 0;
    for (auto _ : state) {
        q.bindValue(0, 1);
        q.bindValue(1, code++ % kShifts + 1);
        q.exec();
        QString name;
        if (q.next())
            name = q.value(2).toString();
        benchmark::DoNotOptimize(name);
    }
}
BENCHMARK(BM_ShiftLookupRawSqlite)->Repetitions(wgbench::kRepetitions)->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv)
{
    return wgbench::Main(
        argc, argv, Seed,
        {{"shift-name lookup / raw prepared query", "BM_ShiftLookupReConsultar", "BM_ShiftLookupRawSqlite", 1.3}});
}
