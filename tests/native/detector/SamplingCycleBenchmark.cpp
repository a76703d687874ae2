// The cost of one sampling cycle's own work: LAN verdict, traffic sample and
// a connection list of 50 endpoints, on fakes.
#include <benchmark/benchmark.h>

#include "tallyra/detector/SamplingCycle.h"
#include "tests/native/detector/DetectorFixtures.h"

namespace tallyra::detector {
namespace {

// Measures one steady-state Run over six adapters without a gateway and a seventh with one.
// Alternating between states 5 and 2 gives 50 TCP rows that all pass the connection-list filter.
void BM_SamplingCycle(benchmark::State& state) {
  test::DetectorHarness harness;
  std::vector<AdapterInfo> adapters;
  std::vector<InterfaceCounters> interfaces;
  for (std::uint32_t i = 1; i <= 6; ++i) {
    adapters.push_back(test::Adapter(i, "Virtual Ethernet Adapter #" + std::to_string(i),
                                     "172.16.0." + std::to_string(i), "",
                                     {0, 0x15, 0x5d, 1, 2, static_cast<std::uint8_t>(i)}));
    // The trailing true is the same flag the 64-bit counter test passes to Counters.
    interfaces.push_back(test::Counters(i, 1000 * i, 500 * i, true));
  }
  adapters.push_back(
      test::Adapter(7, "Intel Ethernet", "10.1.2.3", "10.1.2.1", {1, 2, 3, 4, 5, 6}));
  interfaces.push_back(test::Counters(7, 123456789, 98765, true));
  std::vector<TcpRow> rows;
  for (std::uint16_t i = 0; i < 50; ++i) {
    rows.push_back(TcpRow{i % 2 ? 5u : 2u,
                          {10, 1, 2, 3},
                          static_cast<std::uint16_t>(49152 + i),
                          {93, 184, 216, static_cast<std::uint8_t>(i)},
                          443});
  }
  harness.ipHelper.SetAdapters(adapters);
  harness.ipHelper.SetInterfaces(interfaces);
  harness.ipHelper.SetTcpTable(rows);

  // Traffic sampling and connection listing are on and no alarm is armed, so each Run does all the
  // work being measured.
  harness.state.SetTrafficSampling(true);
  harness.state.SetConnectionListing(true);
  harness.state.DisarmAlarm();
  SamplingCycle cycle(harness.CyclePorts());
  std::stop_source stop;
  // Running once before the loop keeps that one-off connect work out of the timings.
  cycle.Run(stop.get_token());  // the connect event, then steady state
  for (auto _ : state) {
    // DoNotOptimize keeps Run's result in use, so the call cannot be dropped.
    benchmark::DoNotOptimize(cycle.Run(stop.get_token()));
  }
}
BENCHMARK(BM_SamplingCycle);

}  // namespace
}  // namespace tallyra::detector

// BENCHMARK_MAIN supplies main, so this file builds as an executable of its own.
BENCHMARK_MAIN();
