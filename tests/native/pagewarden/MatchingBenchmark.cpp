// Matching addresses against a 40 000-line url.txt, and loading that file,
// with the automaton and with the plain scan of every line. Not a test; run
// by hand in a Release build without sanitizers:
//   cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DTALLYRA_SANITIZER=none
//   cmake --build build/bench --target pagewarden_benchmark
//   build/bench/tests/native/pagewarden/pagewarden_benchmark
// The one-call benchmarks time every call alone and report its median and
// 99th percentile in microseconds: of the first call for each address (its
// part of the automaton not yet in the cache, as at a navigation) and of the
// best of five calls for each address (which leaves out the time a busy
// machine gives to other processes meanwhile).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "pagewarden/Blacklist.h"

namespace tallyra::pagewarden {
namespace {

constexpr int kKeywords = 40'000;
constexpr int kAddresses = 20'000;

class Words {
 public:
  explicit Words(unsigned seed) : random_(seed) {}

  std::string Pick(const std::vector<std::string>& from) {
    return from[std::uniform_int_distribution<std::size_t>(0, from.size() - 1)(random_)];
  }
  int Between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

  std::string Name() {
    static const std::vector<std::string> syllables{
        "ad", "ba", "co", "de", "fo", "ga", "hu", "ji", "ka",  "lo",  "ma",   "ne",   "pi", "qu",
        "ra", "si", "to", "vi", "wa", "xi", "yo", "zu", "net", "web", "sina", "sohu", "qq"};
    std::string name;
    for (int i = Between(2, 4); i > 0; --i) name += Pick(syllables);
    return name;
  }
  std::string Host() {
    static const std::vector<std::string> prefixes{"www.", "", "ad.", "img.", "bbs.", "news."};
    static const std::vector<std::string> suffixes{".com", ".cn", ".com.cn", ".net", ".org"};
    return Pick(prefixes) + Name() + std::to_string(Between(0, 99)) + Pick(suffixes);
  }
  std::string Path(std::size_t length) {
    static const std::vector<std::string> parts{"/index", "/news", "/2010", "/show",  "/list",
                                                ".htm",   ".asp",  "?id=",  "&page=", "/img"};
    std::string path;
    while (path.size() < length) path += Pick(parts) + Name() + std::to_string(Between(0, 999));
    path.resize(length);
    return path;
  }

 private:
  std::mt19937 random_;
};

// Two thirds typed keywords (a word or a host, at most 50 bytes), one third
// addresses taken from the browsing history (without their "http://").
std::string BlacklistFile() {
  Words words(1);
  std::string file;
  for (int i = 0; i < kKeywords; ++i) {
    std::string keyword;
    switch (i % 3) {
      case 0:
        keyword = words.Name() + words.Name();
        break;
      case 1:
        keyword = words.Host();
        break;
      default:
        keyword = words.Host() + words.Path(words.Between(5, 80));
        break;
    }
    file += keyword.substr(0, i % 3 == 2 ? keyword.size() : 50) + "\r\n";
  }
  return file;
}

std::vector<std::string> Lines(std::string_view file) {
  std::vector<std::string> lines;
  for (std::size_t start = 0; start < file.size();) {
    auto end = file.find("\r\n", start);
    lines.emplace_back(file.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

// 20 to 2 000 bytes, most of them short (log-uniform: median about 200),
// none of them blacklisted, so every call reads the whole address.
std::vector<std::string> Addresses(const KeywordMatcher& matcher) {
  Words words(2);
  std::mt19937 random(3);
  std::uniform_real_distribution<double> exponent(std::log(20.0), std::log(2000.0));
  std::vector<std::string> addresses;
  while (addresses.size() < kAddresses) {
    auto length = static_cast<std::size_t>(std::exp(exponent(random)));
    auto address = "http://" + words.Host();
    address += words.Path(length > address.size() ? length - address.size() : 1);
    address.resize(std::max<std::size_t>(20, length));
    if (!matcher.Matches(address)) addresses.push_back(address);
  }
  return addresses;
}

struct Fixture {
  std::string file = BlacklistFile();
  std::vector<std::string> lines = Lines(file);
  KeywordMatcher matcher = ParseBlacklist(file);
  std::vector<std::string> addresses = Addresses(matcher);
};

const Fixture& Data() {
  static const Fixture fixture;
  return fixture;
}

bool ScanMatches(const std::vector<std::string>& lines, std::string_view address) {
  for (const auto& line : lines)
    if (!line.empty() && address.find(line) != std::string_view::npos) return true;
  return false;
}

template <typename Match>
void TimeEachCall(benchmark::State& state, std::size_t addressCount, Match match) {
  constexpr int kRepeats = 5;
  const auto& addresses = Data().addresses;
  std::vector<double> firstMicros, bestMicros;
  for (auto _ : state) {
    firstMicros.clear();
    bestMicros.clear();
    for (std::size_t i = 0; i < addressCount; ++i) {
      const auto& address = addresses[i % addresses.size()];
      double best = 1e300;
      for (int repeat = 0; repeat < kRepeats; ++repeat) {
        auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(match(address));
        auto end = std::chrono::steady_clock::now();
        double micros = std::chrono::duration<double, std::micro>(end - start).count();
        if (repeat == 0) firstMicros.push_back(micros);
        best = std::min(best, micros);
      }
      bestMicros.push_back(best);
    }
  }
  auto percentile = [](std::vector<double>& values, int percent) {
    std::sort(values.begin(), values.end());
    return values[values.size() * percent / 100];
  };
  state.counters["first_median_us"] = percentile(firstMicros, 50);
  state.counters["first_p99_us"] = percentile(firstMicros, 99);
  state.counters["best_of_5_median_us"] = percentile(bestMicros, 50);
  state.counters["best_of_5_p99_us"] = percentile(bestMicros, 99);
}

void AutomatonOneCall(benchmark::State& state) {
  const auto& matcher = Data().matcher;
  TimeEachCall(state, kAddresses, [&](std::string_view a) { return matcher.Matches(a); });
}
BENCHMARK(AutomatonOneCall)->Iterations(1)->Unit(benchmark::kMillisecond);

void LinearScanOneCall(benchmark::State& state) {
  const auto& lines = Data().lines;
  TimeEachCall(state, 400, [&](std::string_view a) { return ScanMatches(lines, a); });
}
BENCHMARK(LinearScanOneCall)->Iterations(1)->Unit(benchmark::kMillisecond);

// Loading a changed file: splitting its lines and building the automaton.
void LoadChangedFile(benchmark::State& state) {
  const auto& file = Data().file;
  for (auto _ : state) benchmark::DoNotOptimize(ParseBlacklist(file));
}
BENCHMARK(LoadChangedFile)->Unit(benchmark::kMillisecond);

// What the plain scan pays at every navigation before it scans: splitting
// the file into lines.
void SplitFileIntoLines(benchmark::State& state) {
  const auto& file = Data().file;
  for (auto _ : state) benchmark::DoNotOptimize(Lines(file));
}
BENCHMARK(SplitFileIntoLines)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tallyra::pagewarden

BENCHMARK_MAIN();
