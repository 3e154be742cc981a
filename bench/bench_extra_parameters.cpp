// The extra-parameter parser on texts from the 16-bit limit up to ten times beyond it,
// against one plain pass over the same text (counting its blanks and quotes) as the
// baseline: both should fit O(N), and the parser's time per character stay a small
// multiple of the baseline's at every length.

#include "host/UCrearPrograma.h"
#include "suite/forms/LoginGlobals.h"

#include <benchmark/benchmark.h>

namespace {

// Words, phrases and an AND clause, repeated to the length asked.
QString Text(qsizetype length)
{
    const QString unit = QStringLiteral("EMP=1 \"nombre largo\" x  \"AND COD_EMPR = 1\" ");
    QString text;
    text.reserve(length + unit.size());
    while (text.size() < length)
        text += unit;
    text.truncate(length);
    return text;
}

void BM_SepararParametros(benchmark::State& state)
{
    const QString text = Text(state.range(0));
    for (auto _ : state) {
        QString work = text;
        nmvolpa::SepararParametros(work);
        benchmark::DoNotOptimize(forms::gSlParams->Count());
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_SepararParametros)->RangeMultiplier(2)->Range(32767, 327670)->Complexity(benchmark::oN);

void BM_PlainPass(benchmark::State& state)
{
    const QString text = Text(state.range(0));
    for (auto _ : state) {
        qsizetype marks = 0;
        for (QChar c : text)
            marks += (c == u' ') + (c == u'"');
        benchmark::DoNotOptimize(marks);
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_PlainPass)->RangeMultiplier(2)->Range(32767, 327670)->Complexity(benchmark::oN);

} // namespace

BENCHMARK_MAIN();
