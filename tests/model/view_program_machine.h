#pragma once
// The Atari as far as the view program's tests need it: a DOS binary load file decoded into
// a 64 KB memory image; the program run in cc65's sim65 with the harness of tests/atari,
// which reports what the hardware held while the view was shown and what page 2 held before
// and after; and the screen drawn from that as ANTIC and GTIA would draw it.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "TempDir.h"
#include "export_support.h"
#include "base/Canvas.h"
#include "document/Palette.h"
#include "render/Renderer.h"

namespace tessarin::testing {

using Memory = std::array<std::uint8_t, 65536>;

struct Segment {
  std::uint16_t start = 0, end = 0;  // end inclusive, as the file gives it
};

struct LoadedFile {
  Memory memory{};
  std::vector<Segment> segments;
  std::string error;  // empty when the file is a well-formed binary load file
};

inline std::uint16_t Word(std::span<const std::uint8_t> bytes, std::size_t at) {
  return static_cast<std::uint16_t>(bytes[at] | (bytes[at + 1] << 8));
}
inline std::uint16_t Word(const Memory& memory, std::uint16_t at) {
  return static_cast<std::uint16_t>(memory[at] | (memory[static_cast<std::uint16_t>(at + 1)] << 8));
}

// As DOS loads it: $FFFF first, then segments of start, end and the bytes between, each
// header possibly after another $FFFF.
inline LoadedFile LoadBinaryFile(std::span<const std::uint8_t> file) {
  LoadedFile loaded;
  if (file.size() < 2 || Word(file, 0) != 0xFFFF) {
    loaded.error = "no $FFFF header";
    return loaded;
  }
  std::size_t at = 2;
  while (at < file.size()) {
    if (file.size() - at < 4) {
      loaded.error = "a segment header cut short";
      return loaded;
    }
    Segment s{Word(file, at), Word(file, at + 2)};
    if (s.start == 0xFFFF) {
      at += 2;
      continue;
    }
    if (s.end < s.start) {
      loaded.error = "a segment ending before its start";
      return loaded;
    }
    const std::size_t length = std::size_t{s.end} - s.start + 1;
    at += 4;
    if (file.size() - at < length) {
      loaded.error = "a segment cut short";
      return loaded;
    }
    std::copy_n(file.begin() + static_cast<std::ptrdiff_t>(at), length, loaded.memory.begin() + s.start);
    loaded.segments.push_back(s);
    at += length;
  }
  return loaded;
}

// ---- the run in sim65 (the report's layout is the harness's, tests/atari/ProgramHarness.s) ----

constexpr int kFrameLimit = 100; // FRAME_LIMIT
constexpr int kMostLines = 28;   // MAX_LINES
constexpr int kScriptSteps = 16; // STEPS

// A line as the display drew it: its instruction, the screen address it loaded (when it
// loads one) and the character base it was drawn with.
struct DrawnLine {
  std::uint8_t chbase = 0, instruction = 0;
  std::uint16_t screen = 0;
};

// A frame as the display drew it.
struct DrawnFrame {
  std::uint16_t displayList = 0;
  std::uint8_t dmactl = 0, gractl = 0;
  std::uint8_t graphics = 0;  // GRAFP0..GRAFP3 and GRAFM, or'd together
  std::uint8_t hscrol = 0, vscrol = 0;
  int interrupts = 0;
  int lines = 0;
  std::array<std::uint8_t, kMostLines> chbase{};
  std::array<DrawnLine, kMostLines> line{};
};
constexpr std::size_t kFrameHead = 9;
constexpr std::size_t kFrameRecord = kFrameHead + 4 * kMostLines;

// When the operating system's vertical blank skips its deferred stage, as it does when it
// interrupts an IRQ.
enum class SkippedBlanks : std::uint8_t { None = 0, Odd = 1, Even = 2 };

// What is held for so many frames: the joystick in port 1 (PORTA, a direction's bit low
// while it is held: up 1, down 2, left 4, right 8), its button (TRIG0, 0 while pressed) and a
// key (its keyboard code, pressed into CH as the step begins; 0xFF none).
struct InputStep {
  int frames = 0;
  std::uint8_t porta = 0xFF, trig0 = 1, key = 0xFF;
};
namespace stick {
constexpr std::uint8_t Up = 0xFE, Down = 0xFD, Left = 0xFB, Right = 0xF7, Centre = 0xFF;
}
constexpr std::uint8_t kSpaceBar = 0x21;

struct MachineSetup {
  SkippedBlanks skipped = SkippedBlanks::None;
  int recordFrame = 5;  // the frame whose hardware the report keeps
  // As the harness is built: a key in frame 5.
  std::vector<InputStep> script = {{4}, {1, 0xFF, 1, kSpaceBar}};
  const char* harness = TESSARIN_VIEW_HARNESS;
};

struct MachineReport {
  std::array<std::uint8_t, 256> page2Before{}, page2After{};
  std::array<std::uint8_t, 256> page0Before{}, page0After{};
  std::array<std::uint8_t, 32> gtia{};  // $D000.. in the frame recorded
  std::array<std::uint8_t, 16> antic{}, anticAfter{};
  int lines = 0;  // in the frame recorded
  std::array<std::uint8_t, kMostLines> chbase{};  // the character base each line was drawn with
  int interrupts = 0;
  std::uint8_t faults = 0;
  int frames = 0;
  std::vector<DrawnFrame> drawn;  // each frame, from the first
  Memory memoryAfter{};  // the memory as the program left it: what it loaded and what it made
  std::string error;  // why there is no report
};

constexpr std::size_t kReportHead = 4 * 256 + 32 + 16 + 16 + 1 + 1;
constexpr std::size_t kMemoryFrom = 0x4000, kMemoryTo = 0xC000;  // MEMORY_FROM, MEMORY_TO
constexpr std::size_t kReportSize = kReportHead + kFrameLimit * kFrameRecord + (kMemoryTo - kMemoryFrom);

// sim65's header for a program image: its name, version 2, a 6502, the zero-page argument
// stack pointer, the load address and the reset address.
inline std::vector<unsigned char> Sim65Program(const Memory& memory, std::uint16_t from, std::uint16_t to,
                                               std::uint16_t reset) {
  const std::array<unsigned char, 12> header = {'s', 'i', 'm', '6', '5', 2, 0, 0xF0,
                                                static_cast<unsigned char>(from & 0xFF), static_cast<unsigned char>(from >> 8),
                                                static_cast<unsigned char>(reset & 0xFF), static_cast<unsigned char>(reset >> 8)};
  std::vector<unsigned char> program(header.size() + (to - from));
  std::copy(header.begin(), header.end(), program.begin());
  std::copy(memory.begin() + from, memory.begin() + to, program.begin() + header.size());
  return program;
}

// A harness (its address and that of its setting, then its bytes) laid over the memory.
struct Harness {
  std::uint16_t at = 0, config = 0;
  std::string error;
};
inline Harness LayHarness(const char* path, Memory& memory) {
  const std::vector<unsigned char> harness = ReadBytes(path);
  if (harness.size() < 5) return {0, 0, std::string("no harness at ") + path};
  const std::span<const std::uint8_t> bytes(harness);
  const Harness laid{Word(bytes, 0), Word(bytes, 2), {}};
  std::copy(harness.begin() + 4, harness.end(), memory.begin() + laid.at);
  return laid;
}
constexpr std::uint16_t kImageFrom = 0x0200, kImageTo = 0xC000;

// Runs the loaded program's RUNAD-less code through the harness: the memory from $0200 to
// $BFFF with the harness laid over it becomes a sim65 program.
inline MachineReport RunInSimulator(const Memory& loaded, const MachineSetup& setup = {}) {
  MachineReport report;
  Memory memory = loaded;
  const Harness harness = LayHarness(setup.harness, memory);
  if (!harness.error.empty() || setup.script.size() > kScriptSteps) {
    report.error = harness.error.empty() ? "a script of more steps than the harness holds" : harness.error;
    return report;
  }
  std::uint16_t at = harness.config;
  memory[at++] = static_cast<std::uint8_t>(setup.skipped);
  memory[at++] = static_cast<std::uint8_t>(setup.recordFrame);
  for (int k = 0; k < kScriptSteps; ++k) {
    const InputStep step = k < static_cast<int>(setup.script.size()) ? setup.script[k] : InputStep{};
    memory[at++] = static_cast<std::uint8_t>(step.frames);
    memory[at++] = step.porta;
    memory[at++] = step.trig0;
    memory[at++] = step.key;
  }
  TempDir dir;
  WriteBytes(dir.file("program.prg"), Sim65Program(memory, kImageFrom, kImageTo, harness.at));
  const int status = RunProgram({TESSARIN_SIM65, "-x", "100000000", dir.file("program.prg")}, dir.file("report"),
                                dir.file("errors"));
  const std::vector<unsigned char> out = ReadBytes(dir.file("report"));
  if (status != 0 || out.size() != kReportSize) {
    report.error = "sim65 exit status " + std::to_string(status) + ", " + std::to_string(out.size()) +
                   " bytes reported: " + ReadText(dir.file("errors"));
    return report;
  }
  auto from = out.begin();
  const auto take = [&from](auto& into) {
    std::copy_n(from, into.size(), into.begin());
    from += static_cast<std::ptrdiff_t>(into.size());
  };
  take(report.page2Before);
  take(report.page2After);
  take(report.page0Before);
  take(report.page0After);
  take(report.gtia);
  take(report.antic);
  take(report.anticAfter);
  report.faults = *from++;
  report.frames = *from++;
  for (int f = 0; f < report.frames && f < kFrameLimit; ++f) {
    const auto record = from + static_cast<std::ptrdiff_t>(f * kFrameRecord);
    DrawnFrame frame;
    frame.displayList = static_cast<std::uint16_t>(record[0] | (record[1] << 8));
    frame.dmactl = record[2];
    frame.gractl = record[3];
    frame.graphics = record[4];
    frame.hscrol = record[5];
    frame.vscrol = record[6];
    frame.interrupts = record[7];
    frame.lines = record[8];
    for (int y = 0; y < frame.lines && y < kMostLines; ++y) {
      const auto line = record + static_cast<std::ptrdiff_t>(kFrameHead + 4 * static_cast<std::size_t>(y));
      frame.line[y] = {line[0], line[1], static_cast<std::uint16_t>(line[2] | (line[3] << 8))};
      frame.chbase[y] = line[0];
    }
    report.drawn.push_back(frame);
  }
  report.memoryAfter = memory;
  std::copy(out.end() - static_cast<std::ptrdiff_t>(kMemoryTo - kMemoryFrom), out.end(),
            report.memoryAfter.begin() + static_cast<std::ptrdiff_t>(kMemoryFrom));
  if (setup.recordFrame >= 1 && setup.recordFrame <= static_cast<int>(report.drawn.size())) {
    const DrawnFrame& recorded = report.drawn[static_cast<std::size_t>(setup.recordFrame - 1)];
    report.lines = recorded.lines;
    report.chbase = recorded.chbase;
    report.interrupts = recorded.interrupts;
  }
  return report;
}

// ---- the display ----

namespace antic {
constexpr std::size_t DMACTL = 0x00, CHACTL = 0x01, DLISTL = 0x02, DLISTH = 0x03, CHBASE = 0x09, NMIEN = 0x0E;
}
namespace gtia {
constexpr std::size_t GRAFP0 = 0x0D, GRAFM = 0x11, COLPF0 = 0x16, COLBK = 0x1A, PRIOR = 0x1B, GRACTL = 0x1D;
}

// Players or missiles show where GTIA takes their data (GRACTL) or holds graphics of them.
inline bool PlayersOrMissilesShow(std::uint8_t gractl, std::uint8_t graphics) {
  return (gractl & 0x03) != 0 || graphics != 0;
}

struct DisplayLine {
  int mode = 0;
  std::uint16_t screen = 0;  // the address of its first byte
  bool interrupt = false;
};

struct DisplayList {
  std::vector<DisplayLine> lines;
  int scanLines = 0;  // blank and drawn, from its start to its jump and wait
  int blankAbove = 0;  // scan lines before the first line drawn
  std::uint16_t start = 0, last = 0;  // its first byte and the last byte of the final jump
  std::uint16_t jumpTarget = 0;
  std::string error;
};

// ANTIC's display-list counter runs within a 1 KB block, its screen counter within 4 KB.
constexpr std::uint16_t NextInKilobyte(std::uint16_t at) {
  return static_cast<std::uint16_t>((at & 0xFC00) | ((at + 1) & 0x03FF));
}
constexpr std::uint16_t ScreenAt(std::uint16_t base, int offset) {
  return static_cast<std::uint16_t>((base & 0xF000) | ((base + offset) & 0x0FFF));
}

// Scan lines of the modes the view can use; the others are of no concern here.
constexpr int ScanLinesOfMode(int mode) { return mode == 2 || mode == 4 ? 8 : 0; }

// Lines with the scroll bits are refused unless `scrolled` lets them be (their screen
// addresses are then those they load; what they show is DrawFrame's business).
inline DisplayList WalkDisplayList(const Memory& memory, std::uint16_t start, int bytesPerLine, bool scrolled = false) {
  DisplayList list;
  list.start = start;
  std::uint16_t at = start, screen = 0;
  for (int steps = 0; steps < 1024; ++steps) {
    const std::uint8_t ins = memory[at];
    const int mode = ins & 0x0F;
    if (mode == 0) {
      list.scanLines += ((ins >> 4) & 7) + 1;
      if (list.lines.empty()) list.blankAbove = list.scanLines;
      at = NextInKilobyte(at);
      continue;
    }
    if (mode == 1) {
      const std::uint16_t lo = NextInKilobyte(at), hi = NextInKilobyte(lo);
      list.jumpTarget = static_cast<std::uint16_t>(memory[lo] | (memory[hi] << 8));
      if (ins & 0x40) {
        list.last = hi;
        return list;
      }
      at = list.jumpTarget;
      continue;
    }
    if (ScanLinesOfMode(mode) == 0 || ((ins & 0x30) && !scrolled)) {
      list.error = "a display-list instruction the view does not use: $" + std::to_string(ins);
      return list;
    }
    if (ins & 0x40) {
      const std::uint16_t lo = NextInKilobyte(at), hi = NextInKilobyte(lo);
      screen = static_cast<std::uint16_t>(memory[lo] | (memory[hi] << 8));
      at = hi;
    }
    list.lines.push_back({mode, screen, (ins & 0x80) != 0});
    list.scanLines += ScanLinesOfMode(mode);
    screen = ScreenAt(screen, bytesPerLine);
    at = NextInKilobyte(at);
  }
  list.error = "the display list never reaches its jump and wait";
  return list;
}

// Bytes a line of modes 2 and 4 reads at the playfield width DMACTL gives; 0 without one.
constexpr int BytesPerLine(std::uint8_t dmactl) {
  switch (dmactl & 3) {
    case 1: return 32;
    case 2: return 40;
    case 3: return 48;
  }
  return 0;
}

struct ShownScreen {
  Canvas picture{1, 1};
  DisplayList list;
  int columns = 0;
  std::string error;
};

// The playfield as ANTIC and GTIA draw it, at the editor's scale (16 x 16 pixels a
// character): mode 2 draws set pixels in PF1's luminance on PF2's hue and clear ones in PF2,
// a character of code 128..255 inverted when CHACTL bit 1 is set and blank when bit 0 is;
// mode 4 draws 00 in BAK, 01 in PF0, 10 in PF1 and 11 in PF2, or PF3 in a character of
// code 128..255. CHACTL bit 2 turns the characters upside down.
inline ShownScreen DrawShownScreen(const Memory& memory, const MachineReport& report, const TMyPalette& palette) {
  ShownScreen shown;
  const std::uint8_t dmactl = report.antic[antic::DMACTL], chactl = report.antic[antic::CHACTL];
  shown.columns = BytesPerLine(dmactl);
  if (!(dmactl & 0x20) || shown.columns == 0) {
    shown.error = "no display-list DMA or no playfield";
    return shown;
  }
  if (report.gtia[gtia::PRIOR] & 0xC0) {
    shown.error = "a GTIA mode in PRIOR";
    return shown;
  }
  std::uint8_t graphics = 0;
  for (std::size_t at = gtia::GRAFP0; at <= gtia::GRAFM; ++at) graphics |= report.gtia[at];
  if (PlayersOrMissilesShow(report.gtia[gtia::GRACTL], graphics) || (dmactl & 0x0C)) {
    shown.error = "players or missiles over the view";
    return shown;
  }
  const auto dl = static_cast<std::uint16_t>(report.antic[antic::DLISTL] | (report.antic[antic::DLISTH] << 8));
  shown.list = WalkDisplayList(memory, dl, shown.columns);
  if (!shown.list.error.empty()) {
    shown.error = shown.list.error;
    return shown;
  }
  const auto& lines = shown.list.lines;
  if (static_cast<int>(lines.size()) != report.lines) {
    shown.error = "the harness drew " + std::to_string(report.lines) + " lines, the list has " +
                  std::to_string(lines.size());
    return shown;
  }
  // GTIA takes no notice of a colour register's lowest bit in these modes.
  const auto color = [&](std::uint8_t hardware) { return ToPixel(palette[hardware & 0xFE]); };
  const std::uint8_t* pf = &report.gtia[gtia::COLPF0];
  shown.picture = Canvas(shown.columns * kCellPixels, static_cast<int>(lines.size()) * kCellPixels);
  for (std::size_t y = 0; y < lines.size() && y < report.chbase.size(); ++y) {
    const std::uint16_t font = static_cast<std::uint16_t>((report.chbase[y] & 0xFC) << 8);
    for (int x = 0; x < shown.columns; ++x) {
      const std::uint8_t code = memory[ScreenAt(lines[y].screen, x)];
      const bool high = code & 0x80;
      CharRows rows{};
      for (int r = 0; r < 8; ++r)
        rows[static_cast<std::size_t>(r)] =
            memory[static_cast<std::uint16_t>(font + 8 * (code & 0x7F) + ((chactl & 4) ? 7 - r : r))];
      RegisterPixels registers{};
      if (lines[y].mode == 2) {
        if (high && (chactl & 1)) rows.fill(0);
        if (high && (chactl & 2))
          for (auto& row : rows) row = static_cast<std::uint8_t>(~row);
        registers[0] = color(static_cast<std::uint8_t>((pf[2] & 0xF0) | (pf[1] & 0x0F)));
        registers[1] = color(pf[2]);
      } else {
        registers[1] = color(report.gtia[gtia::COLBK]);
        registers[2] = color(pf[0]);
        registers[3] = color(pf[1]);
        registers[4] = color(high ? pf[3] : pf[2]);
      }
      PaintGlyph(shown.picture, kCellPixels * x, kCellPixels * static_cast<int>(y), rows, false,
                 lines[y].mode == 4 ? ColorMode::Graphics12 : ColorMode::Graphics0, 2, 2, registers);
    }
  }
  return shown;
}

// ---- a frame as ANTIC and GTIA draw it, scroll registers and all ----

// The window of a frame as the harness wrote it down, at one pixel a hi-res pixel and a scan
// line. Each line shows its eight rows, but the first line of a vertically scrolled run
// (scroll bit set, the line before without it) starts at row VSCROL and the line after
// the run ends at row VSCROL. A horizontally scrolled line fetches a playfield one step
// wider than DMACTL's (narrow to normal, normal to wide: 8 bytes more), shifted right by
// HSCROL colour clocks, and the window shows its middle. A line that loads no address goes
// on from the bytes the one before fetched; the screen counter runs within 4 KB.
struct FramePicture {
  Canvas picture{1, 1};
  int colorClocks = 0;  // the window's width
  std::string error;
};

inline FramePicture DrawFrame(const Memory& memory, const DrawnFrame& frame, std::uint8_t chactl,
                              const std::array<std::uint8_t, 32>& gtia, const TMyPalette& palette) {
  FramePicture shown;
  const int window = BytesPerLine(frame.dmactl);
  if (!(frame.dmactl & 0x20) || window == 0) {
    shown.error = "no display-list DMA or no playfield";
    return shown;
  }
  shown.colorClocks = 4 * window;
  struct Part {
    const DrawnLine* line;
    int mode, first, last, shift;
    std::uint16_t screen;
  };
  std::vector<Part> parts;
  int height = 0, fetched = 0;
  bool scrolledBefore = false;
  std::uint16_t screen = 0;
  for (int y = 0; y < frame.lines && y < kMostLines; ++y) {
    const DrawnLine& line = frame.line[static_cast<std::size_t>(y)];
    const int mode = line.instruction & 0x0F;
    if (mode != 2 && mode != 4) {
      shown.error = "a line in a mode other than 2 and 4: $" + std::to_string(line.instruction);
      return shown;
    }
    screen = (line.instruction & 0x40) ? line.screen : ScreenAt(screen, fetched);
    const bool horizontally = line.instruction & 0x10, vertically = line.instruction & 0x20;
    fetched = horizontally ? std::min(window + 8, 48) : window;
    const int shift = 2 * (fetched - window) - (horizontally ? frame.hscrol & 15 : 0);
    const int first = vertically && !scrolledBefore ? frame.vscrol & 15 : 0;
    const int last = !vertically && scrolledBefore ? frame.vscrol & 15 : 7;
    if (shift < 0 || first > last || last > 7) {
      shown.error = "scroll values beyond what these modes show";
      return shown;
    }
    scrolledBefore = vertically;
    parts.push_back({&line, mode, first, last, shift, screen});
    height += last - first + 1;
  }
  const auto color = [&](std::uint8_t hardware) { return ToPixel(palette[hardware & 0xFE]); };
  const std::uint8_t* pf = &gtia[gtia::COLPF0];
  const Pixel background = color(gtia[gtia::COLBK]);
  const Pixel luminance = color(static_cast<std::uint8_t>((pf[2] & 0xF0) | (pf[1] & 0x0F)));
  shown.picture = Canvas(2 * shown.colorClocks, std::max(height, 1));
  int top = 0;
  for (const Part& part : parts) {
    const auto font = static_cast<std::uint16_t>((part.line->chbase & 0xFC) << 8);
    for (int row = part.first; row <= part.last; ++row, ++top) {
      const int glyphRow = (chactl & 4) ? 7 - row : row;
      for (int k = 0; k < shown.colorClocks; ++k) {
        const int d = part.shift + k;
        const std::uint8_t code = memory[ScreenAt(part.screen, d / 4)];
        const bool high = code & 0x80;
        const std::uint8_t bits = memory[static_cast<std::uint16_t>(font + 8 * (code & 0x7F) + glyphRow)];
        int pair = (bits >> (6 - 2 * (d % 4))) & 3;
        Pixel left = 0, right = 0;
        if (part.mode == 2) {
          if (high && (chactl & 1)) pair = 0;
          if (high && (chactl & 2)) pair ^= 3;
          left = (pair & 2) ? luminance : color(pf[2]);
          right = (pair & 1) ? luminance : color(pf[2]);
        } else {
          left = right = pair == 0 ? background : pair == 3 ? color(high ? pf[3] : pf[2]) : color(pf[pair - 1]);
        }
        shown.picture.setPixel(2 * k, top, left);
        shown.picture.setPixel(2 * k + 1, top, right);
      }
    }
  }
  return shown;
}

// Where two pictures differ, in words; empty when the shown one is the expected one over
// its width and height.
inline std::string PictureDifference(const Canvas& expected, const Canvas& shown) {
  if (shown.width() > expected.width() || shown.height() > expected.height())
    return "the shown picture is larger than the expected one";
  int differing = 0;
  std::string first;
  for (int y = 0; y < shown.height(); ++y)
    for (int x = 0; x < shown.width(); ++x)
      if (expected.pixel(x, y) != shown.pixel(x, y) && differing++ == 0)
        first = "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
  return differing == 0 ? std::string() : std::to_string(differing) + " pixels differ, the first at " + first;
}

}  // namespace tessarin::testing
