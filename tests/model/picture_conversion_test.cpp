// Pictures of screens to fonts and a view: screens drawn by the renderer from real fonts
// come back pixel for pixel, whatever their enlargement; pictures no screen can show come
// as near as they get, and the report counts every pixel that differs.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <set>

#include "DocumentEdits.h"
#include "ScreenPictures.h"
#include "TempDir.h"
#include "convert/PictureConversion.h"
#include "formats/ViewFile.h"
#include "render/Renderer.h"

namespace tessarin {
namespace {

using namespace tessarin::testing;

PictureConversion Convert(const Canvas& picture, ColorMode mode) {
  return ConvertPicture(picture, mode, EmbeddedPalette(), kDefaultRegisters);
}

// Where the result's view picture differs from the picture as read at its true size, and
// whether it shows the background beyond it. Counts Atari pixels.
struct Difference {
  int pixels = 0, cells = 0;
  std::string first;
  bool paddingShowsBackground = true;
};

Difference Compare(const PictureConversion& c, const Canvas& picture) {
  const Canvas view = RenderViewPicture(c.result);
  const int across = 2 * GeometryOf(c.result.mode()).pixelWidth;
  const int cellWidth = GeometryOf(c.result.mode()).pixelColumns;
  const Pixel background = ToPixel(c.result.registerColor(1));
  Difference d;
  std::set<std::pair<int, int>> cells;
  for (int ay = 0; ay < kViewHeight / 2; ++ay)
    for (int ax = 0; ax < kViewWidth / across; ++ax) {
      const Pixel shown = view.pixel(ax * across, 2 * ay);
      if (ax >= c.screen.width || ay >= c.screen.height) {
        d.paddingShowsBackground = d.paddingShowsBackground && shown == background;
        continue;
      }
      if (shown == picture.pixel(ax * c.screen.scaleX, ay * c.screen.scaleY)) continue;
      if (d.pixels++ == 0) d.first = "(" + std::to_string(ax) + ", " + std::to_string(ay) + ")";
      cells.insert({ax / cellWidth, ay / 8});
    }
  d.cells = static_cast<int>(cells.size());
  return d;
}

::testing::AssertionResult ShowsPictureExactly(const PictureConversion& c, const Canvas& picture) {
  if (!c.ok) return ::testing::AssertionFailure() << c.error;
  const Difference d = Compare(c, picture);
  if (d.pixels > 0) return ::testing::AssertionFailure() << d.pixels << " pixels differ, the first at " << d.first;
  if (!d.paddingShowsBackground) return ::testing::AssertionFailure() << "the view beyond the picture is not background";
  if (!c.report.exact()) return ::testing::AssertionFailure() << "reported as " << c.report.text();
  return ::testing::AssertionSuccess();
}

std::array<bool, kViewLines> RandomLines(std::mt19937& rng) {
  std::array<bool, kViewLines> lines{};
  for (bool& second : lines) second = rng() % 2 != 0;
  return lines;
}

// The renderer's screens, at 1x (every other pixel of the view picture) and as the view
// picture itself, through the conversion and the renderer again.
TEST(PictureConversion, ScreensOfRealFontsComeBackPixelForPixel) {
  struct Case {
    const char* what;
    const char* font1;
    const char* font2;
    bool graphics12, inverse, twoFonts;
  } cases[] = {
      {"one font", "eba_GOTHIC.FNT", "eba_GOTHIC.FNT", false, false, false},
      {"inverse cells", "mp_ROMAN.FNT", "mp_ROMAN.FNT", false, true, false},
      {"two fonts by lines", "eba_GOTHIC.FNT", "eba_BROADWAY.FNT", false, true, true},
      {"two fonts by lines", "bbc_apricot.fnt", "mp_kaz1.fnt", false, false, true},
      {"two fonts by lines", "eba_ROBBO.FNT", "mp_zilch.fnt", false, true, true},
      {"two fonts by lines that share most glyphs", "atari-os-intl.fnt", "../atari-os.fnt", false, true, true},
      {"Graphics 12", "eba_robos.fnt", "eba_robos.fnt", true, false, false},
      {"Graphics 12 with PF3 in inverse cells", "mp_pacmad2.fnt", "mp_pacmad2.fnt", true, true, false},
      {"Graphics 12, two fonts by lines", "mp_pacmad2.fnt", "eba_robos.fnt", true, true, true},
  };
  std::mt19937 rng(17);
  for (const Case& c : cases) {
    for (int run = 0; run < 3; ++run) {
      SCOPED_TRACE(std::string(c.what) + " " + c.font1 + " " + c.font2 + " run " + std::to_string(run));
      const Document screen = RandomScreen(rng, SharedFont(c.font1), SharedFont(c.font2), ModeOf(c.graphics12), c.inverse,
                                           c.twoFonts ? RandomLines(rng) : std::array<bool, kViewLines>{});
      const Canvas view = RenderViewPicture(screen);
      for (const Canvas& picture : {HalfSize(view), view}) {
        const PictureConversion converted = Convert(picture, ModeOf(c.graphics12));
        ASSERT_TRUE(ShowsPictureExactly(converted, picture)) << picture.width() << " x " << picture.height();
        EXPECT_EQ(converted.screen.width, c.graphics12 ? 160 : 320);
        EXPECT_EQ(converted.report.fonts, c.twoFonts ? 2 : 1);
        EXPECT_EQ(converted.result.viewColumns(), 40);
        // The colours come back as they were, the most frequent as the background (in
        // Graphics 0 with many inverse cells that is LUM's).
        const std::set<Byte> colors(converted.result.cpal().begin(), converted.result.cpal().begin() + (c.graphics12 ? 6 : 2));
        const std::set<Byte> drawn(screen.cpal().begin(), screen.cpal().begin() + (c.graphics12 ? 6 : 2));
        EXPECT_EQ(colors, drawn);
      }
    }
  }
}

// One screen at every size it may come in: at 1x, as the editor's view picture, enlarged
// three and four times, cut to a part that is no whole number of cells, which is padded
// with the background. The largest factor whose blocks are all uniform is the true size.
TEST(PictureConversion, ReadsEveryWholeEnlargementAtItsTrueSize) {
  std::mt19937 rng(5);
  for (const bool graphics12 : {false, true}) {
    SCOPED_TRACE(graphics12 ? "Graphics 12" : "Graphics 0");
    const Document screen = RandomScreen(rng, SharedFont("eba_THIN.FNT"), SharedFont("eba_THIN.FNT"), ModeOf(graphics12), true);
    const Canvas view = RenderViewPicture(screen);
    const Canvas small = HalfSize(view);
    const int across = graphics12 ? 2 : 1;  // picture pixels per wide pixel at 1x
    struct Case {
      Canvas picture;
      int scaleX, scaleY, width, height;
    } cases[] = {
        {small, across, 1, 320 / across, 208},
        {view, 2 * across, 2, 320 / across, 208},
        {Enlarged(small, 3, 3), 3 * across, 3, 320 / across, 208},
        {Enlarged(small, 4, 4), 4 * across, 4, 320 / across, 208},
        {Cut(small, 102, 51), across, 1, 102 / across, 51},
        {Enlarged(Cut(small, 250, 37), 2, 2), 2 * across, 2, 250 / across, 37},
        // Small enough for 1x, but read at its true size all the same.
        {Enlarged(Cut(small, 100, 60), 3, 3), 3 * across, 3, 100 / across, 60},
        {WithRoomToGrow(Enlarged(Cut(small, 100, 60), 3, 3)), 3 * across, 3, 100 / across, 60},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(std::to_string(c.picture.width()) + " x " + std::to_string(c.picture.height()));
      const PictureConversion converted = Convert(c.picture, ModeOf(graphics12));
      ASSERT_TRUE(ShowsPictureExactly(converted, c.picture));
      EXPECT_EQ(converted.screen.scaleX, c.scaleX);
      EXPECT_EQ(converted.screen.scaleY, c.scaleY);
      EXPECT_EQ(converted.screen.width, c.width);
      EXPECT_EQ(converted.screen.height, c.height);
      const int columns = (c.width + (graphics12 ? 3 : 7)) / (graphics12 ? 4 : 8);
      EXPECT_EQ(converted.result.viewColumns(), columns > 32 ? 40 : 32);
    }
  }
}

TEST(PictureConversion, RefusesSizesNoScreenOfTheModeHas) {
  std::mt19937 rng(9);
  const Canvas view = RenderViewPicture(RandomScreen(rng, SharedFont("eba_THIN.FNT"), SharedFont("eba_THIN.FNT"), ColorMode::Graphics0, true));
  Canvas broken = view;
  broken.setPixel(101, 33, broken.pixel(101, 33) ^ 0xFFu);  // one pixel of a 2 x 2 block
  struct Case {
    const char* what;
    Canvas picture;
    bool graphics12;
  } cases[] = {
      {"an enlargement with a broken block", broken, false},
      {"wider than Graphics 0", Noise(rng, 321, 20), false},
      {"higher than a screen", Noise(rng, 8, 209), false},
      {"wider than Graphics 12 with single wide pixels", HalfSize(view), true},
      {"empty", Canvas(0, 0), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const PictureConversion converted = Convert(c.picture, ModeOf(c.graphics12));
    EXPECT_FALSE(converted.ok);
    EXPECT_NE(converted.error.find("the picture is"), std::string::npos) << converted.error;
  }
  EXPECT_NE(Convert(broken, ColorMode::Graphics0).error.find("640 x 416 pixels; Graphics 0 takes at most 320 x 208"),
            std::string::npos);
}

// Noise is no screen: the result still is a view within the limits, and the report names
// exactly the cells and pixels in which it differs from the picture.
TEST(PictureConversion, NoiseGivesAValidViewAndAnHonestReport) {
  std::mt19937 rng(3);
  struct Case {
    const char* what;
    Canvas picture;
    bool graphics12;
  } cases[] = {
      {"colour noise", Noise(rng, 320, 208), false},
      {"colour noise", Noise(rng, 160, 208), true},
      {"two-colour noise", Noise(rng, 320, 208, {ToPixel(0x000000), ToPixel(0xFFFFFF)}), false},
      {"five-colour noise", Noise(rng, 160, 200, {0xFF000000u, 0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFFFFFFFFu}), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.what) + (c.graphics12 ? " in Graphics 12" : " in Graphics 0"));
    const PictureConversion converted = Convert(c.picture, ModeOf(c.graphics12));
    ASSERT_TRUE(converted.ok) << converted.error;
    const ConversionReport& report = converted.report;
    const Document& result = converted.result;
    EXPECT_FALSE(report.exact());
    EXPECT_GT(report.mergedCharacters, 0);
    for (int y = 0; y < kViewLines; ++y) {
      const int font = result.chsline()[static_cast<std::size_t>(y)];
      ASSERT_TRUE(font == 1 || (font == 2 && report.fonts == 2));
      for (int x = 0; x < kViewColumns; ++x)
        ASSERT_LT(result.cell(x, y) & 127, report.characters[static_cast<std::size_t>(font - 1)]);
    }
    EXPECT_LE(report.characters[0], 128);
    EXPECT_LE(report.characters[1], 128);

    // Every pixel that differs is counted; those that differ in shape are among them.
    const Difference d = Compare(converted, c.picture);
    EXPECT_EQ(report.pixelsInOtherColors, d.pixels);
    EXPECT_LE(report.pixelsDiffering, d.pixels);
    EXPECT_LE(report.cellsDiffering, d.cells);
    EXPECT_GT(report.pixelsDiffering, 0);
    EXPECT_EQ(report.pixels, converted.screen.width * converted.screen.height);
    EXPECT_EQ(report.cells, ((converted.screen.width + (c.graphics12 ? 3 : 7)) / (c.graphics12 ? 4 : 8)) *
                                ((converted.screen.height + 7) / 8));
    EXPECT_TRUE(d.paddingShowsBackground);
    const std::string text = report.text();
    const std::string counts = "approximate: " + std::to_string(report.cellsDiffering) + " of " +
                               std::to_string(report.cells) + " cells and " + std::to_string(report.pixelsDiffering) +
                               " of " + std::to_string(report.pixels);
    EXPECT_EQ(text.rfind(counts, 0), 0u) << text;
    EXPECT_NE(text.find("merged"), std::string::npos) << text;
    // The view file of the result reads back as it was written.
    const std::string file = WriteViewFile(result);
    const ViewFileRead read = ReadViewFile({reinterpret_cast<const std::uint8_t*>(file.data()), file.size()});
    ASSERT_EQ(read.outcome, ViewFileRead::Outcome::Read);
    EXPECT_EQ(read.cells, result.vw());
    EXPECT_EQ(read.ft, result.ft());
  }
}

// Colours the palette does not hold: the shapes come back exact, and the report says how
// many colours were replaced by the nearest palette colour and how far the furthest lies.
TEST(PictureConversion, ShapesExactInColoursThePaletteLacksAreToldApart) {
  std::mt19937 rng(12);
  struct Case {
    const char* what;
    std::vector<Pixel> colors;
    bool graphics12;
  } cases[] = {
      {"two colours", {0xFF102030u, 0xFFF0E0D0u}, false},
      {"four colours", {0xFF102030u, 0xFFF0E0D0u, 0xFF7F1F3Fu, 0xFF20C040u}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Few enough cells for one font: 20 of them, repeated.
    const Canvas picture = Tiled(Noise(rng, c.graphics12 ? 20 : 40, 32, c.colors), c.graphics12 ? 160 : 320, 192);
    const PictureConversion converted = Convert(picture, ModeOf(c.graphics12));
    ASSERT_TRUE(converted.ok) << converted.error;
    const ConversionReport& report = converted.report;
    EXPECT_FALSE(report.exact());
    EXPECT_TRUE(report.shapesExact()) << report.text();
    EXPECT_EQ(report.replacedColors, static_cast<int>(c.colors.size()));
    // The furthest any picture colour lies from the register colour that shows it.
    double furthest = 0;
    for (const Pixel color : c.colors) {
      double nearest = 1e9;
      for (int k = 0; k < 6; ++k) {
        const Pixel shown = ToPixel(converted.result.registerColor(k));
        double d = 0;
        for (int shift = 0; shift < 24; shift += 8) d += std::pow(double((shown >> shift) & 0xFF) - double((color >> shift) & 0xFF), 2);
        nearest = std::min(nearest, std::sqrt(d));
      }
      furthest = std::max(furthest, nearest);
    }
    EXPECT_NEAR(report.largestDistance, furthest, 1e-9);
    const std::string text = report.text();
    EXPECT_EQ(text.rfind("shapes exact: ", 0), 0u) << text;
    EXPECT_NE(text.find(std::to_string(c.colors.size()) + " of the picture's " + std::to_string(c.colors.size()) +
                        " colours replaced by the nearest palette colour, at most " +
                        std::to_string(std::lround(furthest)) + " RGB units away"),
              std::string::npos)
        << text;
  }
}

// The registers: the most frequent colour is the background; the Graphics 0 ink is a
// luminance of the background's hue, the one nearest the next colour, never the
// background's own; Graphics 12 takes the next colours by frequency, PF2 and PF3 for two
// that never share a cell.
TEST(PictureConversion, ChoosesRegistersByFrequencyAndTheInkByTheBackgroundsHue) {
  const TMyPalette palette = EmbeddedPalette();
  const auto color = [&palette](Byte hardware) { return ToPixel(palette[hardware]); };
  // Stripes of colours, each `count` pixels of a 160-pixel-wide picture.
  const auto stripes = [](const std::vector<std::pair<Pixel, int>>& runs) {
    Canvas picture(160, 8);
    int x = 0;
    for (const auto& [pixel, count] : runs)
      for (int i = 0; i < count; ++i, ++x) picture.fillRect(x, 0, 1, 8, pixel);
    return picture;
  };
  // Graphics 12 cells of four wide pixels: the most frequent colour after the background
  // ($46) in cells 0 to 9, the rarest ($94) in cells 10 to 19, $28 and $CA in all of them.
  // The two that never share a cell take PF2 and PF3.
  Canvas shared(160, 8);
  shared.fill(color(0x00));
  for (int cell = 0; cell < 20; ++cell) {
    const int x = 4 * cell;
    shared.fillRect(x, 0, 4, 1, color(0x28));
    shared.fillRect(x, 1, 2, 1, color(0xCA));
    if (cell < 10)
      shared.fillRect(x, 2, 4, 3, color(0x46));
    else
      shared.fillRect(x, 2, 1, 1, color(0x94));
  }
  struct Case {
    const char* what;
    Canvas picture;
    bool graphics12;
    std::array<int, 6> registers;  // -1: kept from the defaults
    bool exact;                    // the picture's colours are palette colours the mode shows
  } cases[] = {
      {"an ink of the background's hue", stripes({{color(0x94), 100}, {color(0x9A), 60}}), false,
       {0x9A, 0x94, -1, -1, -1, -1}, true},
      {"an ink of another hue", stripes({{color(0x94), 100}, {0xFFFFFFFFu, 60}}), false,
       {0x9E, 0x94, -1, -1, -1, -1}, false},
      {"an ink nearest the background's own colour", stripes({{color(0x00), 100}, {color(0x01), 60}}), false,
       {0x02, 0x00, -1, -1, -1, -1}, false},
      {"one colour", stripes({{color(0x36), 160}}), false, {0x3E, 0x36, -1, -1, -1, -1}, true},
      {"three colours", stripes({{color(0x00), 70}, {color(0x28), 50}, {color(0xCA), 40}}), true,
       {-1, 0x00, 0x28, 0xCA, -1, -1}, true},
      {"five colours", shared, true, {-1, 0x00, 0x28, 0xCA, 0x46, 0x94}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const PictureConversion converted = ConvertPicture(c.picture, ModeOf(c.graphics12), palette, kDefaultRegisters);
    ASSERT_TRUE(converted.ok) << converted.error;
    for (std::size_t k = 0; k < 6; ++k)
      EXPECT_EQ(converted.result.cpal()[k], c.registers[k] < 0 ? kDefaultRegisters[k] : c.registers[k]) << "register " << k;
    if (c.exact) EXPECT_TRUE(ShowsPictureExactly(converted, c.picture));
  }
}

}  // namespace
}  // namespace tessarin
