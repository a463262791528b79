// Reading an ini file must stay linear in its size: project files, holiday
// sets and location files come from outside and may be large or hostile.

#include "io/ini_file.h"

#include <benchmark/benchmark.h>

namespace {

QByteArray ManySections(int sections, int keysPerSection)
{
    QByteArray content;
    for (int s = 0; s < sections; ++s) {
        content += "[Section" + QByteArray::number(s) + "]\r\n";
        for (int k = 0; k < keysPerSection; ++k)
            content += "Key" + QByteArray::number(k) + "=" + QByteArray::number(s * k) + "\r\n";
    }
    return content;
}

void BM_ParseAndLookUp(benchmark::State& state)
{
    const int sections = static_cast<int>(state.range(0));
    const QByteArray content = ManySections(sections, 10);
    for (auto _ : state) {
        const IniFile ini = IniFile::Parse(content);
        qint64 sum = 0;
        for (int s = 0; s < sections; ++s)
            sum += ini.ReadInteger("section" + QByteArray::number(s), "KEY9", 0);
        benchmark::DoNotOptimize(sum);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * content.size());
    state.SetComplexityN(sections);
}
BENCHMARK(BM_ParseAndLookUp)->RangeMultiplier(4)->Range(256, 16384)->Complexity(benchmark::oN);

} // namespace

BENCHMARK_MAIN();
