// Runs every benchmark nine times and prints, besides Google Benchmark's own lines, one table
// of the medians: each figure, its floor and their ratio, and the target where there is one.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "BenchTable.h"

namespace tessarin::bench {
namespace {

// The list is a local static, so it is built on first use. Pair runs while other source files
// initialise their statics, in an order that is not fixed between files, and a global list might
// not exist yet.
std::vector<FigureAndFloor>& Registry() {
  static std::vector<FigureAndFloor> pairs;
  return pairs;
}

// Keeps the medians, in nanoseconds, by benchmark name.
class MedianReporter : public benchmark::ConsoleReporter {
 public:
  // The console output comes first, then the median rows are kept. The run name leaves out the
  // "_median" suffix, so it matches the names given to Pair.
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs)
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
        medians[run.run_name.str()] = run.GetAdjustedRealTime() * Scale(run.time_unit);
  }
  std::map<std::string, double> medians;

 private:
  // Benchmarks report in their own units; one common unit lets a figure in microseconds be divided
  // by a floor in nanoseconds. 2.5 us becomes 2500.
  static double Scale(benchmark::TimeUnit unit) {
    switch (unit) {
      case benchmark::kNanosecond: return 1;
      case benchmark::kMicrosecond: return 1e3;
      case benchmark::kMillisecond: return 1e6;
      case benchmark::kSecond: return 1e9;
    }
    return 1;
  }
};

// Picks the unit by size: 1536 gives "1.54 us". The choice precedes rounding, so 999.7 prints as
// "1000 ns".
std::string Time(double ns) {
  char text[32];
  if (ns >= 1e6)
    std::snprintf(text, sizeof text, "%.2f ms", ns / 1e6);
  else if (ns >= 1e3)
    std::snprintf(text, sizeof text, "%.2f us", ns / 1e3);
  else
    std::snprintf(text, sizeof text, "%.0f ns", ns);
  return text;
}

}  // namespace

// The order of the calls is the order of the table's rows. The returned 0 has no meaning beyond
// giving a static something to be initialised with.
int Pair(std::string figure, std::string floor, std::string target, double most) {
  Registry().push_back({std::move(figure), std::move(floor), std::move(target), most});
  return 0;
}

const std::vector<FigureAndFloor>& Pairs() { return Registry(); }

}  // namespace tessarin::bench

int main(int argc, char** argv) {
  using namespace tessarin::bench;
  std::vector<char*> args(argv, argv + argc);
  std::string repetitions = "--benchmark_repetitions=9";
  std::string aggregates = "--benchmark_report_aggregates_only=true";
  // The two flags go right behind the program's name, ahead of the user's own, so the same flag
  // given by the user is read later and wins. The vector holds bare pointers into both strings,
  // which must outlive it.
  args.insert(args.begin() + 1, {repetitions.data(), aggregates.data()});
  int count = static_cast<int>(args.size());
  // Initialize takes out the flags it knows and lowers the count; whatever is left is unknown and
  // ends the run.
  benchmark::Initialize(&count, args.data());
  if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;
  MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();

  std::printf("\nMedians of 9 runs, each figure beside its floor (the least the same work takes here)\n\n");
  std::printf("| %-44s | %10s | %-34s | %10s | %8s | %-10s |\n", "figure", "median", "floor", "median", "ratio",
              "target");
  std::printf("|%s|%s|%s|%s|%s|%s|\n", std::string(46, '-').c_str(), std::string(12, '-').c_str(),
              std::string(36, '-').c_str(), std::string(12, '-').c_str(), std::string(10, '-').c_str(),
              std::string(12, '-').c_str());
  int missed = 0;
  for (const FigureAndFloor& p : Pairs()) {
    const auto figure = reporter.medians.find(p.figure);
    const auto floor = reporter.medians.find(p.floor);
    if (figure == reporter.medians.end() || floor == reporter.medians.end()) continue;  // filtered out
    // A floor of zero gives the ratio 0 instead of a division by zero. With a limit of 0.05, 300
    // ns over 10000 ns is 0.03 and meets it; a limit of 0 means there is none.
    const double ratio = floor->second > 0 ? figure->second / floor->second : 0;
    const bool met = p.most <= 0 || ratio <= p.most;
    missed += !met;
    std::printf("| %-44s | %10s | %-34s | %10s | %8.2f | %-10s |\n", p.figure.c_str(), Time(figure->second).c_str(),
                p.floor.c_str(), Time(floor->second).c_str(), ratio,
                p.target.empty() ? "" : ((met ? "<= " : "MISSED ") + p.target).c_str());
  }
  if (missed) std::printf("\n%d target(s) missed\n", missed);
  return 0;
}
