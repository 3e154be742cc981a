#pragma once
// What the work-group benchmarks share: the data module on the real application
// server over a temporary SQLite file, a server decorator that counts the provider
// calls, a raw prepared statement on the same file, and a main that prints the ratios
// of benchmarks measured in the same run (medians of repetitions) against their goals.

#include "platform/remote/ServerRegistry.h"
#include "platform/ui/Application.h"
#include "suite/appserver/Registration.h"
#include "suite/appserver/ZNmVolpaDmr.h"
#include "suite/components/SDCOMConnection.h"
#include "workgroups/DNmVolpa.h"
#include "workgroups/Steps.h"

#include <QApplication>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace wgbench {

// Counts every provider call of every server object it makes.
class CountingServer : public remote::IAppServer {
public:
    CountingServer(remote::AppServerPtr inner, std::shared_ptr<long> calls)
        : inner_(std::move(inner)), calls_(std::move(calls))
    {}
    remote::DataPacket Fetch(const QString& provider, const QString& text, const remote::ParamList& params) override
    {
        ++*calls_;
        return inner_->Fetch(provider, text, params);
    }
    std::vector<remote::ApplyError> Apply(const QString& provider, const remote::Delta& delta) override
    {
        ++*calls_;
        return inner_->Apply(provider, delta);
    }
    rtl::Variant Invoke(const QString& method, std::vector<remote::CallArg>& args) override
    {
        ++*calls_;
        return inner_->Invoke(method, args);
    }

private:
    remote::AppServerPtr inner_;
    std::shared_ptr<long> calls_;
};

// One process-wide world: the database, the counting server, the application object,
// the connection and the data module on it.
class World;
inline World* gWorld = nullptr;

class World {
public:
    static World& Get() { return *gWorld; }

    QString Path() const { return dir_.filePath(QStringLiteral("bench.db")); }
    nmvolpa::TDtmNmVolpa& Module() { return *module_; }
    long Calls() const { return *calls_; }

    // Runs statements on the file directly (seeding), in one transaction.
    void Seed(const std::function<void(QSqlQuery&)>& seed)
    {
        QSqlDatabase& raw = Raw();
        raw.transaction();
        QSqlQuery q(raw);
        seed(q);
        raw.commit();
    }
    QSqlDatabase& Raw()
    {
        if (!raw_.isValid()) {
            raw_ = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bench-raw"));
            raw_.setDatabaseName(Path());
            if (!raw_.open())
                throw std::runtime_error(raw_.lastError().text().toStdString());
        }
        return raw_;
    }

    World()
    {
        const appserver::StorageSettings settings{QStringLiteral("sqlite"), Path(), false};
        appserver::PrepareStorage(settings);
        std::shared_ptr<long> calls = calls_;
        remote::ServerRegistry::Instance().Register(QString::fromLatin1(appserver::kServerClassId),
                                                    QString::fromLatin1(appserver::kServerProgId), [settings, calls] {
                                                        return std::make_shared<CountingServer>(
                                                            std::make_shared<appserver::TZNmVolpaDmr>(settings), calls);
                                                    });
        app_ = std::make_unique<ui::TApplication>();
        app_->SetTag(1);
        connection_ = new components::SDCOMConnection(app_.get());
        connection_->SetServerGUID(QString::fromLatin1(appserver::kServerClassId));
        connection_->SetServerName(QString::fromLatin1(appserver::kServerProgId));
        module_ = new nmvolpa::TDtmNmVolpa(app_.get());
        module_->SetRemoteServer(connection_);
    }

    ~World()
    {
        app_.reset();
        remote::ServerRegistry::Instance().Unregister(QString::fromLatin1(appserver::kServerClassId));
        raw_.close();
        raw_ = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("bench-raw"));
    }

private:
    QTemporaryDir dir_;
    std::shared_ptr<long> calls_ = std::make_shared<long>(0);
    std::unique_ptr<ui::TApplication> app_;
    components::SDCOMConnection* connection_ = nullptr;
    nmvolpa::TDtmNmVolpa* module_ = nullptr;
    QSqlDatabase raw_;
};

// Shifts 1..count of company 1, named after `pattern` ("%1": the code).
inline void SeedShifts(QSqlQuery& q, int count, const QString& pattern)
{
    q.prepare(QStringLiteral("INSERT INTO NM_TURNO (COD_EMPR, COD_TURN, NOM_TURN) VALUES (1, ?, ?)"));
    for (int code = 1; code <= count; ++code) {
        q.addBindValue(code);
        q.addBindValue(pattern.arg(code));
        q.exec();
    }
}

// Work groups 1..groups of company 1 with all their steps filled, each step naming one
// of the shifts 1..shifts.
inline void SeedWorkGroups(QSqlQuery& q, int groups, int shifts)
{
    QStringList columns{"COD_EMPR", "COD_GRUT", "NOM_GRUT", "TIP_ROTT", "DIA_ROTT", "TOM_DEEM", "ROT_DESC",
                        "MIN_EMPL", "MAX_EMPL", "DIA_DESC", "INT_HORA", "ACT_USUA", "ACT_HORA", "ACT_ESTA"};
    for (const nmvolpa::StepNames& s : nmvolpa::kSteps)
        columns << QString::fromLatin1(s.shiftField) << QString::fromLatin1(s.durationField)
                << QString::fromLatin1(s.restField);
    QStringList marks;
    for (qsizetype i = 0; i < columns.size(); ++i)
        marks << QStringLiteral("?");
    q.prepare(QStringLiteral("INSERT INTO NM_VOLPA (%1) VALUES (%2)").arg(columns.join(','), marks.join(',')));
    for (int group = 1; group <= groups; ++group) {
        for (const QVariant& v :
             {QVariant(1), QVariant(group), QVariant(QStringLiteral("Grupo de trabajo %1").arg(group)), QVariant("S"),
              QVariant(3), QVariant("N"), QVariant("N"), QVariant(1), QVariant(10), QVariant(5), QVariant(8.5),
              QVariant("ADMIN"), QVariant("2024-05-06 07:08:09.000"), QVariant("A")})
            q.addBindValue(v);
        for (int step = 0; step < nmvolpa::kStepCount; ++step) {
            q.addBindValue((group + step) % shifts + 1);
            q.addBindValue(5);
            q.addBindValue(2);
        }
        if (!q.exec())
            throw std::runtime_error(q.lastError().text().toStdString());
    }
}

// A count that a benchmark asserts: a wrong one stops the benchmark with an error and
// makes the program fail.
inline int gWrongCounts = 0;
inline bool Expect(benchmark::State& state, bool right, const std::string& what)
{
    if (!right) {
        ++gWrongCounts;
        std::fprintf(stderr, "wrong count: %s\n", what.c_str());
        state.SkipWithError(what.c_str());
    }
    return right;
}

// Repetitions whose median the ratios compare.
inline constexpr int kRepetitions = 10;

// The console reporter that also keeps each benchmark's median real time.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            if (run.error_occurred)
                errors = true;
            else if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                times[run.run_name.function_name] = run.GetAdjustedRealTime();
            else if (run.run_type == Run::RT_Iteration && !times.count(run.run_name.function_name))
                times[run.run_name.function_name] = run.GetAdjustedRealTime();
        }
        benchmark::ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;
    bool errors = false;
};

// One measure against its baseline and the goal of their ratio.
struct Ratio {
    const char* title;
    const char* measured;
    const char* baseline;
    double goal;
};

// Prints "RATIO|title|ratio|goal|met" for the table of scripts/bench.sh; false when
// a goal is missed or not measured.
inline bool PrintRatio(const std::map<std::string, double>& times, const Ratio& r)
{
    const auto m = times.find(r.measured);
    const auto b = times.find(r.baseline);
    if (m == times.end() || b == times.end() || b->second <= 0) {
        std::printf("RATIO|%s|-|%.1f|not measured\n", r.title, r.goal);
        return false;
    }
    const double ratio = m->second / b->second;
    std::printf("RATIO|%s|%.2f|%.1f|%s\n", r.title, ratio, r.goal, ratio <= r.goal ? "met" : "MISSED");
    return ratio <= r.goal;
}

// Builds the world, lets `seed` fill its database, runs the benchmarks and prints
// each ratio against its goal. Fails when a count was wrong.
inline int Main(int argc, char** argv, const std::function<void(World&)>& seed, const std::vector<Ratio>& ratios)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    World world;
    gWorld = &world;
    seed(world);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const Ratio& r : ratios)
        PrintRatio(reporter.times, r);
    return gWrongCounts > 0 || reporter.errors ? 1 : 0;
}

} // namespace wgbench
