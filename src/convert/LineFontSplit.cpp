#include "convert/LineFontSplit.h"

#include <algorithm>
#include <bitset>
#include <utility>

namespace tessarin {
namespace {

// The search visits at most this many partial splits: a few tens of milliseconds.
constexpr long kSearchBudget = 1L << 20;

using CharacterSet = std::bitset<kViewCells>;  // no screen shows more characters than cells

// The characters the lines of each group need, each counted by the lines that show it.
class Groups {
 public:
  Groups(const LineCharacters& lines, int characterCount) : lines_(&lines) {
    for (auto& counts : counts_) counts.assign(static_cast<std::size_t>(characterCount), 0);
    groupOf_.fill(-1);
  }

  int size(int g) const { return sizes_[g]; }
  int group(int line) const { return groupOf_[static_cast<std::size_t>(line)]; }
  // Characters the line would bring into the group.
  int added(int line, int g) const {
    int n = 0;
    for (const int c : chars(line)) n += counts_[g][static_cast<std::size_t>(c)] == 0;
    return n;
  }
  // Characters the group would no longer need without the line.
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
  std::array<int, kViewLines> groupOf_{};
};

// How far a split misses: the characters beyond the capacity, then all characters.
struct Miss {
  int overflow, total;
  auto operator<=>(const Miss&) const = default;
};
Miss MissOf(int size0, int size1, int capacity) {
  return {std::max(0, size0 - capacity) + std::max(0, size1 - capacity), size0 + size1};
}

// The lines no other line covers; of equal lines the first.
std::vector<int> CoveringLines(const std::array<CharacterSet, kViewLines>& sets) {
  std::vector<int> covering;
  for (int i = 0; i < kViewLines; ++i) {
    bool covered = false;
    for (int j = 0; j < kViewLines && !covered; ++j) {
      if (i == j) continue;
      const CharacterSet& a = sets[static_cast<std::size_t>(i)];
      const CharacterSet& b = sets[static_cast<std::size_t>(j)];
      covered = (a & ~b).none() && (a != b || j < i);
    }
    if (!covered) covering.push_back(i);
  }
  return covering;
}

// Seeds, then each line where it adds least (and fits when it can).
void Grow(Groups& groups, const std::array<CharacterSet, kViewLines>& sets, std::vector<int> lines, int capacity) {
  std::pair<int, int> seeds{lines[0], lines[0]};
  std::size_t mostDifferent = 0;
  for (std::size_t i = 0; i < lines.size(); ++i)
    for (std::size_t j = i + 1; j < lines.size(); ++j) {
      const std::size_t d = (sets[static_cast<std::size_t>(lines[i])] ^ sets[static_cast<std::size_t>(lines[j])]).count();
      if (d > mostDifferent) {
        mostDifferent = d;
        seeds = {lines[i], lines[j]};
      }
    }
  groups.add(seeds.first, 0);
  if (seeds.second != seeds.first) groups.add(seeds.second, 1);
  std::stable_sort(lines.begin(), lines.end(), [&sets](int a, int b) {
    return sets[static_cast<std::size_t>(a)].count() > sets[static_cast<std::size_t>(b)].count();
  });
  for (const int line : lines) {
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

// Moves single lines to the other group while that makes the split miss less.
void Improve(Groups& groups, const std::vector<int>& lines, int capacity) {
  for (bool moved = true; moved;) {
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

// Every split, the largest lines first, each tried first where it adds least; none may
// overflow. True with `groups` holding the split found.
class Search {
 public:
  Search(Groups& groups, std::vector<int> lines, int capacity, const std::array<CharacterSet, kViewLines>& sets)
      : groups_(groups), lines_(std::move(lines)), capacity_(capacity) {
    std::stable_sort(lines_.begin(), lines_.end(), [&sets](int a, int b) {
      return sets[static_cast<std::size_t>(a)].count() > sets[static_cast<std::size_t>(b)].count();
    });
  }
  bool run() { return place(0); }

 private:
  bool place(std::size_t k) {
    if (k == lines_.size()) return true;
    if (++visited_ > kSearchBudget) return false;
    const int line = lines_[k];
    const int a0 = groups_.added(line, 0), a1 = groups_.added(line, 1);
    const int preferred = a0 <= a1 ? 0 : 1;
    for (const int g : {preferred, 1 - preferred}) {
      // The first line goes to font 1: the other half of the splits mirrors this one.
      if (k == 0 && g == 1) continue;
      if (groups_.size(g) + (g == 0 ? a0 : a1) > capacity_) continue;
      groups_.add(line, g);
      if (place(k + 1)) return true;
      groups_.remove(line);
    }
    return false;
  }

  Groups& groups_;
  std::vector<int> lines_;
  int capacity_;
  long visited_ = 0;
};

}  // namespace

LineSplit SplitLines(const LineCharacters& lines, int characterCount, int capacity) {
  LineSplit split;
  if (characterCount <= capacity) {
    split.fits = true;
    return split;
  }
  std::array<CharacterSet, kViewLines> sets{};
  for (std::size_t y = 0; y < lines.size(); ++y)
    for (const int c : lines[y]) sets[y].set(static_cast<std::size_t>(c));
  const std::vector<int> covering = CoveringLines(sets);

  Groups groups(lines, characterCount);
  Grow(groups, sets, covering, capacity);
  Improve(groups, covering, capacity);
  bool fits = MissOf(groups.size(0), groups.size(1), capacity).overflow == 0;
  if (!fits && characterCount <= 2 * capacity) {
    Groups searched(lines, characterCount);
    if (Search(searched, covering, capacity, sets).run()) {
      groups = searched;
      fits = true;
    }
  }
  // Covered lines join a group that already shows all their characters, font 1 first.
  for (int y = 0; y < kViewLines; ++y) {
    const bool covers = std::find(covering.begin(), covering.end(), y) != covering.end();
    split.secondFont[static_cast<std::size_t>(y)] = covers ? groups.group(y) == 1 : !groups.holdsAll(y, 0);
  }
  split.fits = fits;
  return split;
}

}  // namespace tessarin
