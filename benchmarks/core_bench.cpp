// Speed of the core conversions: image encode and decode, the digest of one
// image, and a project save followed by a load.
#include "core/digest.h"
#include "core/edition.h"
#include "core/image_codec.h"
#include "core/project.h"
#include "core/project_file.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// Fills all four inputs with every report kind on, an event text and phone lists, and forty
// phone-book entries, so that encoding, decoding and saving work on a populated record rather than
// a freshly reset one.
void fill(TProjectInfo& r)
{
    for (int i = 1; i <= 4; ++i) {
        r.input(i).Enabled = true;
        r.input(i).ReportKinds = RkAlarm | RkSms | RkClip | RkData;
        r.input(i).EventText = "Alarm on input";
        r.input(i).AlarmPhones = {1, 2, 3};
        r.input(i).SmsPhones = {4, 5, 6};
        r.input(i).Clip = ClipSettings{1, 2, true, 3, 4, true, true};
        r.input(i).DataPhones = {7, 8, 0};
    }
    for (int n = 0; n < 40; ++n) {
        // The number grows with n: n = 0 gives "+79161234000", n = 39 gives "+79161234039", so no
        // two entries are equal.
        r.Phones[std::size_t(n)].Number = "+7916123" + QByteArray::number(4000 + n);
        r.Phones[std::size_t(n)].Empty = 0;
    }
}

void BM_EncodeDeviceImage(benchmark::State& state)
{
    const Edition& e = MultilingualEdition();
    TProjectInfo r;
    ResetProject(r, e);
    fill(r);
    // The image is encoded anew on each iteration; DoNotOptimize keeps the unused result from
    // being dropped.
    for (auto _ : state)
        benchmark::DoNotOptimize(EncodeDeviceImage(r, e));
}
BENCHMARK(BM_EncodeDeviceImage);

void BM_DecodeDeviceImage(benchmark::State& state)
{
    const Edition& e = MultilingualEdition();
    TProjectInfo r;
    ResetProject(r, e);
    fill(r);
    // Encoded once, outside the loop, so only decoding is timed; every iteration decodes into the
    // same record.
    const QByteArray image = EncodeDeviceImage(r, e);
    for (auto _ : state) {
        DecodeDeviceImage(image, r, e);
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_DecodeDeviceImage);

void BM_DigestOfImage(benchmark::State& state)
{
    QByteArray image(MultilingualEdition().imageSize, '\0');
    // Byte i holds the low 8 bits of i*7, e.g. byte 40 holds 280 - 256 = 24, so the digest runs
    // over varied bytes.
    for (int i = 0; i < image.size(); ++i)
        image[i] = char(i * 7);
    const DigestWords init = DefaultDigestInit();
    for (auto _ : state)
        benchmark::DoNotOptimize(DigestText(image, init));
    // Lets the report show the digest's throughput in bytes per second.
    state.SetBytesProcessed(state.iterations() * image.size());
}
BENCHMARK(BM_DigestOfImage);

void BM_SaveAndLoadProject(benchmark::State& state)
{
    // The directory and the project file in it are removed when dir goes out of scope.
    QTemporaryDir dir;
    const QString path = dir.filePath("bench.QX3470");
    Project p(MultilingualEdition());
    fill(p.Info);
    for (auto _ : state) {
        // Each iteration saves the project and loads it back from the same file; any result other
        // than Accepted marks the benchmark as skipped with an error.
        if (SaveProjectFile(p, path) != ProjectFileResult::Accepted || LoadProjectFile(p, path) != ProjectFileResult::Accepted)
            state.SkipWithError("save or load failed");
    }
}
BENCHMARK(BM_SaveAndLoadProject);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Qt derives the default QSettings location from these two names.
    QCoreApplication::setOrganizationName(QStringLiteral("KELMARONT"));
    QCoreApplication::setApplicationName(QStringLiteral("TARVELON640_347_bench"));
    // Takes the benchmark library's own flags out of the command line before the benchmarks run.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
