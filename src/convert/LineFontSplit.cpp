#include "convert/LineFontSplit.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <utility>

namespace tessarin {
namespace {

constexpr std::size_t kScreenLines = 26;
// Where the characters are few enough, each row's set of them is held as bits, so that
// comparing two rows costs a few machine words: every screen (at most 1040 characters),
// and any map whose characters two fonts could hold (at most 256).
constexpr std::size_t kFewCharacters = 256, kScreenCharacters = 1040;

// The characters the rows of each group need, each counted by the rows that show it.
class Groups {
 public:
  Groups(const LineCharacters& lines, int characterCount) : lines_(&lines), groupOf_(lines.size(), -1) {
    for (auto& counts : counts_) counts.assign(static_cast<std::size_t>(characterCount), 0);
  }

  int size(int g) const { return sizes_[g]; }
  int group(int line) const { return groupOf_[static_cast<std::size_t>(line)]; }
  // Characters the row would bring into the group.
  int added(int line, int g) const {
    int n = 0;
    for (const int c : chars(line)) n += counts_[g][static_cast<std::size_t>(c)] == 0;
    return n;
  }
  // Characters the group would no longer need without the row.
  int freed(int line, int g) const {
    int n = 0;
    for (const int c : chars(line)) n += counts_[g][static_cast<std::size_t>(c)] == 1;
    return n;
  }
  bool holdsAll(int line, int g) const { return added(line, g) == 0; }
  void add(int line, int g) {
    for (const int c : chars(line)) sizes_[g] += counts_[g][static_cast<std::size_t>(c)]++ == 0;
    groupOf_[static_cast<std::size_t>(line)] = g;
  }
  void remove(int line) {
    const int g = group(line);
    for (const int c : chars(line)) sizes_[g] -= --counts_[g][static_cast<std::size_t>(c)] == 0;
    groupOf_[static_cast<std::size_t>(line)] = -1;
  }

 private:
  const std::vector<int>& chars(int line) const { return (*lines_)[static_cast<std::size_t>(line)]; }

  const LineCharacters* lines_;
  std::array<std::vector<int>, 2> counts_;
  std::array<int, 2> sizes_{};
  std::vector<int> groupOf_;
};

// How far a split misses: the characters beyond the capacity, then all characters.
struct Miss {
  int overflow, total;
  auto operator<=>(const Miss&) const = default;
};
Miss MissOf(int size0, int size1, int capacity) {
  return {std::max(0, size0 - capacity) + std::max(0, size1 - capacity), size0 + size1};
}

// Largest rows first; of equal ones the first.
std::vector<int> LargestFirst(std::vector<int> lines, const LineCharacters& characters) {
  std::stable_sort(lines.begin(), lines.end(), [&characters](int a, int b) {
    return characters[static_cast<std::size_t>(a)].size() > characters[static_cast<std::size_t>(b)].size();
  });
  return lines;
}

// Each row where it adds least (and fits when it can), after the seeds.
void Grow(Groups& groups, const LineCharacters& characters, const std::vector<int>& lines, std::pair<int, int> seeds,
          int capacity) {
  groups.add(seeds.first, 0);
  if (seeds.second != seeds.first) groups.add(seeds.second, 1);
  for (const int line : LargestFirst(lines, characters)) {
    if (line == seeds.first || line == seeds.second) continue;
    const int a0 = groups.added(line, 0), a1 = groups.added(line, 1);
    const bool fits0 = groups.size(0) + a0 <= capacity, fits1 = groups.size(1) + a1 <= capacity;
    int g;
    if (fits0 != fits1)
      g = fits0 ? 0 : 1;
    else
      g = a0 != a1 ? (a0 < a1 ? 0 : 1) : (groups.size(0) <= groups.size(1) ? 0 : 1);
    groups.add(line, g);
  }
}

// Moves single rows to the other group while that makes the split miss less, for at most
// `passes` passes over them.
void Improve(Groups& groups, const std::vector<int>& lines, int capacity, std::size_t passes) {
  for (bool moved = true; moved && passes-- > 0;) {
    moved = false;
    for (const int line : lines) {
      const int g = groups.group(line), o = 1 - g;
      const Miss now = MissOf(groups.size(0), groups.size(1), capacity);
      int sizes[2] = {groups.size(0), groups.size(1)};
      sizes[g] -= groups.freed(line, g);
      sizes[o] += groups.added(line, o);
      if (MissOf(sizes[0], sizes[1], capacity) < now) {
        groups.remove(line);
        groups.add(line, o);
        moved = true;
      }
    }
  }
}

// Every split, the largest rows first, each tried first where it adds least, the counts
// kept as one bit a character so that a step costs a few machine words. A branch ends as
// soon as a font passes the capacity or the characters still to come cannot fit the room
// both fonts have left; a row whose characters a font holds already goes there alone. Even
// a screen with no split at all is settled in a fraction of a second; more rows than a
// screen has stop after a budget of steps.
class Search {
 public:
  // At most this many characters take part (two full fonts); each is a bit.
  static constexpr int kMostCharacters = 256;
  using Set = std::bitset<kMostCharacters>;

  Search(const LineCharacters& lines, std::vector<int> order, int capacity, std::uint64_t steps)
      : order_(std::move(order)), capacity_(static_cast<std::size_t>(capacity)), steps_(steps) {
    std::vector<int> bit;
    int next = 0;
    for (const int line : order_) {
      Set set;
      for (const int c : lines[static_cast<std::size_t>(line)]) {
        if (static_cast<std::size_t>(c) >= bit.size()) bit.resize(static_cast<std::size_t>(c) + 1, -1);
        int& b = bit[static_cast<std::size_t>(c)];
        if (b < 0) b = next++;
        set.set(static_cast<std::size_t>(b));
      }
      sets_.push_back(set);
    }
    rest_.assign(sets_.size() + 1, Set());
    for (std::size_t k = sets_.size(); k-- > 0;) rest_[k] = rest_[k + 1] | sets_[k];
    choice_.assign(sets_.size(), 0);
  }

  // True with `groups` holding the split found.
  bool run(Groups& groups) {
    if (!place(0, Set(), Set())) return false;
    for (std::size_t k = 0; k < order_.size(); ++k) groups.add(order_[k], choice_[k]);
    return true;
  }
  bool stopped() const { return stopped_; }

 private:
  bool place(std::size_t k, const Set& s0, const Set& s1) {
    if (k == sets_.size()) return true;
    if (steps_ == 0) {
      stopped_ = true;
      return false;
    }
    --steps_;
    const std::size_t n0 = s0.count(), n1 = s1.count();
    if ((rest_[k] & ~(s0 | s1)).count() + n0 + n1 > 2 * capacity_) return false;
    for (int g = 0; g < 2; ++g)
      if ((sets_[k] & ~(g == 0 ? s0 : s1)).none()) return decide(k, g, place(k + 1, s0, s1));
    const Set with0 = s0 | sets_[k], with1 = s1 | sets_[k];
    const std::size_t a0 = with0.count(), a1 = with1.count();
    const int preferred = a0 - n0 <= a1 - n1 ? 0 : 1;
    for (const int g : {preferred, 1 - preferred}) {
      // The first row goes to font 1: the other half of the splits mirrors this one.
      if (k == 0 && g == 1) continue;
      if ((g == 0 ? a0 : a1) > capacity_) continue;
      if (g == 0 ? place(k + 1, with0, s1) : place(k + 1, s0, with1)) return decide(k, g, true);
      if (stopped_) return false;
    }
    return false;
  }
  bool decide(std::size_t k, int g, bool found) {
    if (found) choice_[k] = g;
    return found;
  }

  std::vector<int> order_;
  std::size_t capacity_;
  std::uint64_t steps_;
  bool stopped_ = false;
  std::vector<Set> sets_, rest_;  // each row's characters; those of the rows from k on
  std::vector<int> choice_;
};

// Rows with few characters in all: their sets as bits, the rows others cover found, the
// seeds the two most different rows, and the search where the grouping misses.
template <std::size_t Bits>
LineSplit SplitFew(const LineCharacters& lines, int characterCount, int capacity, std::uint64_t searchSteps) {
  using CharacterSet = std::bitset<Bits>;
  std::vector<CharacterSet> sets(lines.size());
  for (std::size_t y = 0; y < lines.size(); ++y)
    for (const int c : lines[y]) sets[y].set(static_cast<std::size_t>(c));
  const int count = static_cast<int>(lines.size());
  // The rows no other row covers; of equal rows the first.
  std::vector<int> covering;
  for (int i = 0; i < count; ++i) {
    bool covered = false;
    const CharacterSet& a = sets[static_cast<std::size_t>(i)];
    for (int j = 0; j < count && !covered; ++j) {
      if (i == j) continue;
      const CharacterSet& b = sets[static_cast<std::size_t>(j)];
      covered = (a & ~b).none() && (a != b || j < i);
    }
    if (!covered) covering.push_back(i);
  }

  std::pair<int, int> seeds{covering[0], covering[0]};
  std::size_t mostDifferent = 0;
  for (std::size_t i = 0; i < covering.size(); ++i)
    for (std::size_t j = i + 1; j < covering.size(); ++j) {
      const std::size_t d =
          (sets[static_cast<std::size_t>(covering[i])] ^ sets[static_cast<std::size_t>(covering[j])]).count();
      if (d > mostDifferent) {
        mostDifferent = d;
        seeds = {covering[i], covering[j]};
      }
    }
  Groups groups(lines, characterCount);
  Grow(groups, lines, covering, seeds, capacity);
  Improve(groups, covering, capacity, SIZE_MAX);
  LineSplit split;
  split.fits = MissOf(groups.size(0), groups.size(1), capacity).overflow == 0;
  if (!split.fits && characterCount <= 2 * capacity && capacity <= Search::kMostCharacters / 2) {
    const std::uint64_t steps = covering.size() <= kScreenLines ? UINT64_MAX : searchSteps;
    Groups searched(lines, characterCount);
    Search search(lines, LargestFirst(covering, lines), capacity, steps);
    if (search.run(searched)) {
      groups = searched;
      split.fits = true;
    }
    split.searchStopped = search.stopped();
  }
  // Covered rows join a group that already shows all their characters, font 1 first.
  split.secondFont.resize(lines.size());
  std::vector<bool> covers(lines.size());
  for (const int y : covering) covers[static_cast<std::size_t>(y)] = true;
  for (int y = 0; y < count; ++y)
    split.secondFont[static_cast<std::size_t>(y)] =
        covers[static_cast<std::size_t>(y)] ? groups.group(y) == 1 : !groups.holdsAll(y, 0);
  return split;
}

// Rows of more characters than two fonts hold, too many to compare every two: no split can
// fit, and the fonts take what shares most, seeded by the largest row and the row that
// shares least with it, each row then where it adds least.
LineSplit SplitMany(const LineCharacters& lines, int characterCount, int capacity) {
  std::vector<int> all(lines.size());
  for (std::size_t y = 0; y < lines.size(); ++y) all[y] = static_cast<int>(y);
  const int first = LargestFirst(all, lines).front();
  std::vector<bool> inFirst(static_cast<std::size_t>(characterCount));
  for (const int c : lines[static_cast<std::size_t>(first)]) inFirst[static_cast<std::size_t>(c)] = true;
  int second = first;
  std::size_t mostNew = 0;
  for (std::size_t y = 0; y < lines.size(); ++y) {
    std::size_t fresh = 0;
    for (const int c : lines[y]) fresh += !inFirst[static_cast<std::size_t>(c)];
    if (fresh > mostNew) {
      mostNew = fresh;
      second = static_cast<int>(y);
    }
  }
  Groups groups(lines, characterCount);
  Grow(groups, lines, all, {first, second}, capacity);
  // Each pass costs a look at every cell; a few take most of what moving rows gains.
  Improve(groups, all, capacity, 8);
  LineSplit split;
  split.secondFont.resize(lines.size());
  for (std::size_t y = 0; y < lines.size(); ++y) split.secondFont[y] = groups.group(static_cast<int>(y)) == 1;
  return split;
}

}  // namespace

LineSplit SplitLines(const LineCharacters& lines, int characterCount, int capacity, std::uint64_t searchSteps) {
  if (characterCount <= capacity || lines.empty()) {
    LineSplit split;
    split.fits = characterCount <= capacity;
    split.secondFont.resize(lines.size());
    return split;
  }
  if (static_cast<std::size_t>(characterCount) <= kFewCharacters)
    return SplitFew<kFewCharacters>(lines, characterCount, capacity, searchSteps);
  if (static_cast<std::size_t>(characterCount) <= kScreenCharacters)
    return SplitFew<kScreenCharacters>(lines, characterCount, capacity, searchSteps);
  return SplitMany(lines, characterCount, capacity);
}

}  // namespace tessarin
