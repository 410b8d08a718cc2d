#include "convert/LineFontSplit.h"

#include <algorithm>
#include <bitset>
#include <utility>

namespace tessarin {
namespace {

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

// Every split, complete: the largest lines first, each tried first where it adds least,
// the counts kept as one bit a character so that a step costs a few machine words. A branch
// ends as soon as a font passes the capacity or the characters still to come cannot fit
// the room both fonts have left; a line whose characters a font holds already goes there
// alone. Even a screen with no split at all is settled in a fraction of a second.
class Search {
 public:
  // At most this many characters take part (two full fonts); each is a bit.
  static constexpr int kMostCharacters = 256;
  using Set = std::bitset<kMostCharacters>;

  Search(const LineCharacters& lines, std::vector<int> order, int capacity)
      : order_(std::move(order)), capacity_(static_cast<std::size_t>(capacity)) {
    std::vector<int> bit(kViewCells, -1);
    int next = 0;
    for (const int line : order_) {
      Set set;
      for (const int c : lines[static_cast<std::size_t>(line)]) {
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

 private:
  bool place(std::size_t k, const Set& s0, const Set& s1) {
    if (k == sets_.size()) return true;
    const std::size_t n0 = s0.count(), n1 = s1.count();
    if ((rest_[k] & ~(s0 | s1)).count() + n0 + n1 > 2 * capacity_) return false;
    for (int g = 0; g < 2; ++g)
      if ((sets_[k] & ~(g == 0 ? s0 : s1)).none()) return decide(k, g, place(k + 1, s0, s1));
    const Set with0 = s0 | sets_[k], with1 = s1 | sets_[k];
    const std::size_t a0 = with0.count(), a1 = with1.count();
    const int preferred = a0 - n0 <= a1 - n1 ? 0 : 1;
    for (const int g : {preferred, 1 - preferred}) {
      // The first line goes to font 1: the other half of the splits mirrors this one.
      if (k == 0 && g == 1) continue;
      if ((g == 0 ? a0 : a1) > capacity_) continue;
      if (g == 0 ? place(k + 1, with0, s1) : place(k + 1, s0, with1)) return decide(k, g, true);
    }
    return false;
  }
  bool decide(std::size_t k, int g, bool found) {
    if (found) choice_[k] = g;
    return found;
  }

  std::vector<int> order_;
  std::size_t capacity_;
  std::vector<Set> sets_, rest_;  // each line's characters; those of the lines from k on
  std::vector<int> choice_;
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
  if (!fits && characterCount <= 2 * capacity && capacity <= Search::kMostCharacters / 2) {
    std::vector<int> order = covering;
    std::stable_sort(order.begin(), order.end(), [&sets](int a, int b) {
      return sets[static_cast<std::size_t>(a)].count() > sets[static_cast<std::size_t>(b)].count();
    });
    Groups searched(lines, characterCount);
    if (Search(lines, std::move(order), capacity).run(searched)) {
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
