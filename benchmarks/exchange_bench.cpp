// A full read and a full write against the simulated CPU board with the
// protocol's real waits. Reports the time spent above the fixed waits, as a
// share of the fixed waits plus the bytes' time on the wire at 9600 baud
// (10 bits a byte). The pseudo-terminal itself has no wire time, so the
// figure is an upper bound of the engine's own overhead.
#include "core/device_credential.h"
#include "core/edition.h"
#include "core/exchange_engine.h"
#include "core/write_frame.h"
#include "serial/serial_transport.h"
#include "support/simulated_cpu_board.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <benchmark/benchmark.h>

namespace {

constexpr double kByteMs = 10.0 * 1000.0 / 9600.0;

struct Rig {
    const Edition& ed = MultilingualEdition();
    SimulatedCpuBoard board;
    SerialTransport transport;
    EventLoopClock clock;
    ExchangeEngine engine{ed, &transport, clock};
    QByteArray frame;
    Rig()
    {
        board.start();
        transport.setPortName(board.portPath());
        transport.open();
        QByteArray image(ed.imageSize, '\0');
        for (int i = 0; i < image.size(); ++i)
            image[i] = char(i & 0xFF);
        frame = WriteFrame(image, ed);
        board.setStoredText(frame + DefaultWriteSentence());
    }
};

void report(benchmark::State& state, double elapsedMs, double waitsMs, double wireMs)
{
    const double overhead = elapsedMs / double(state.iterations()) - waitsMs;
    state.counters["waits_ms"] = waitsMs;
    state.counters["wire_ms"] = wireMs;
    state.counters["overhead_ms"] = overhead;
    state.counters["overhead_pct"] = 100.0 * overhead / (waitsMs + wireMs);
}

void BM_FullRead(benchmark::State& state)
{
    Rig rig;
    const ExchangeProfile& p = rig.ed.exchange;
    const double waits = p.linkWaitFirst + p.linkWaitSecond + 5 * p.readBytePause + p.readWaitAfterHashes +
                         5 * p.readBytePause + p.readWaitAfterTagRequest;
    const double wire = (3 + 5 + 5) * kByteMs; // bytes sent; the answers arrive within the waits
    double total = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        rig.engine.TransferMode = ExchangeEngine::ModeRead;
        if (rig.engine.run() != ExchangeEngine::StatusSuccess)
            state.SkipWithError("read failed");
        total += double(t.nsecsElapsed()) / 1e6;
    }
    report(state, total, waits, wire);
}

void BM_FullWrite(benchmark::State& state)
{
    Rig rig;
    const ExchangeProfile& p = rig.ed.exchange;
    const double waits = p.linkWaitFirst + p.linkWaitSecond + p.writeWaitForTag + p.writeSettleWait +
                         p.writeEchoWindow + 5 * p.writeConfirmBytePause + p.writeCheckWait;
    const int block = 5 + 16 + int(rig.frame.size()) + kWriteSentenceLength + 5;
    const double wire = (3 + 5 + block + 5) * kByteMs; // the echo comes back within its window
    double total = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        rig.engine.TransferMode = ExchangeEngine::ModeWrite;
        rig.engine.TransferText = rig.frame;
        rig.engine.WorkCode = "8062";
        if (rig.engine.run() != ExchangeEngine::StatusSuccess)
            state.SkipWithError("write failed");
        total += double(t.nsecsElapsed()) / 1e6;
    }
    report(state, total, waits, wire);
}

} // namespace

BENCHMARK(BM_FullRead)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_FullWrite)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("KELMARONT"));
    QCoreApplication::setApplicationName(QStringLiteral("TARVELON640_347_bench"));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
