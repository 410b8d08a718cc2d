/*
 * Turns the program's arguments and a few environment values into plain data, before the toolkit
 * starts. The functions keep no state and read neither files nor the environment: main looks the
 * variables up and passes them in, null when unset. main calls ReadEditorCommandLine first and
 * acts on its request: the usage or version text is printed, or the error is shown, and the
 * program ends. Only a Start request goes on to EmulatorCommand, which needs the parsed line, and
 * to EditorDataFolder, which main calls when the data folder was asked for.
 */
#include "EditorCommandLine.h"

#include <algorithm>

#include "Version.h"

namespace tessarin {

// Walks the arguments once from left to right, and an option that takes a value moves the index
// past it. An error does not stop the walk, so a later "--help" or "--version" still answers:
// --palette "" --help gives Help, not Wrong.
EditorCommandLine ReadEditorCommandLine(const std::vector<std::string>& arguments) {
  // The request starts as Start, so an empty argument list is a valid plain start.
  EditorCommandLine line;
  bool optionsEnded = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    // Only the first "--" is dropped. A second one fails this test and is kept as a file name, as
    // is everything else after the first.
    if (!optionsEnded && argument == "--") {
      optionsEnded = true;
      continue;
    }
    // The options that shape the start come before the files: a file manager may hand
    // over a file of any name, "--palette" too, after the names it put first.
    const bool startOption = !optionsEnded && line.startArguments.empty();
    // The option's value is the next argument, whatever it looks like: a command of its own.
    if (startOption && argument == "--emulator") {
      // An empty value passes here, unlike for the palette: it sets the option to an empty
      // command, which EmulatorCommand tells apart from no option at all.
      if (i + 1 == arguments.size()) {
        line.request = EditorCommandLine::Request::Wrong;
        // The text carries no program name and no line end, since main puts "tessarin: " before it
        // and a hint on the next line after it.
        line.error = "--emulator needs a command, as in --emulator \"atari800 -run\"";
        continue;
      }
      line.emulator = arguments[++i];
      continue;
    }
    if (startOption && argument == "--palette") {
      // The size test has to stand first: it keeps the second test from reading past the end of
      // the arguments.
      if (i + 1 == arguments.size() || arguments[i + 1].empty()) {
        line.request = EditorCommandLine::Request::Wrong;
        line.error = "--palette needs ntsc, pal or a palette file (768 bytes), as in --palette pal";
        // Steps over the empty value, which would otherwise be read next and kept as a file name.
        // When the option came last there is no value, and the index just passes the end, which
        // the loop's "less than" test allows.
        ++i;
        continue;
      }
      line.palette = arguments[++i];
      continue;
    }
    if (startOption && argument == "--data-folder") {
      line.dataFolder = true;
      continue;
    }
    // The first of the two answers wins, as with other programs; after "--" they are
    // file names like any other.
    if (!optionsEnded && (argument == "--help" || argument == "--version")) {
      // A fresh object, so nothing gathered so far, be it options, file names or an error, goes
      // out with the answer.
      EditorCommandLine answer;
      answer.request = argument == "--help" ? EditorCommandLine::Request::Help : EditorCommandLine::Request::Version;
      return answer;
    }
    // Any other argument is a file name, even one that looks like an option: a file
    // manager or a script may hand over any name, and the start-up decides what it is.
    line.startArguments.push_back(argument);
  }
  // A Wrong line can still carry options and file names, as with --palette "" a.fnt, so a caller
  // has to look at the request before using the rest.
  return line;
}

std::vector<std::string> EmulatorCommand(const EditorCommandLine& line, const char* environment) {
  // An option that was given wins even when its value is empty, so --emulator "" yields no words
  // whatever the environment says. The null test is needed because a std::string must not be built
  // from a null pointer.
  const std::string text = line.emulator ? *line.emulator : environment ? environment : "";
  std::vector<std::string> words;
  std::size_t at = 0;
  while (at < text.size()) {
    // With no further space, find gives npos, and the minimum turns that into the end of the text,
    // so the last word is cut like the others.
    const std::size_t end = std::min(text.find(' ', at), text.size());
    // Neighbouring spaces make no empty words. In "atari800  -run", with two spaces, the first
    // word is 0 to 8, the next search starts at 9 and finds the space at 9, so nothing is added,
    // and the last word is 10 to 14.
    if (end > at) words.push_back(text.substr(at, end - at));
    // After the last word this is one more than the size, which ends the loop.
    at = end + 1;
  }
  return words;
}

// Builds the path as text only; whether the folder exists is not looked at here.
std::string EditorDataFolder(const char* xdgDataHome, const char* home) {
  // A relative name in these variables is not to be used: it would mean another folder
  // from each folder the editor is started in.
  const auto folder = [](const char* name) {
    // Trailing slashes are cut because the callers below add their own: "/data//" becomes "/data"
    // and then "/data/atari-tessarin/".
    std::string text = name != nullptr && name[0] == '/' ? name : "";
    while (!text.empty() && text.back() == '/') text.pop_back();
    // The name is tested again, not the trimmed text: "/" trims to an empty text but is a valid
    // absolute folder, and gives "/atari-tessarin/".
    return name != nullptr && name[0] == '/' ? std::optional<std::string>(text) : std::nullopt;
  };
  if (const auto data = folder(xdgDataHome)) return *data + "/atari-tessarin/";
  if (const auto user = folder(home)) return *user + "/.local/share/atari-tessarin/";
  return {};
}

std::string EditorVersion() {
  return "tessarin " + std::to_string(TESSARIN_VERSION_MAJOR) + "." + std::to_string(TESSARIN_VERSION_MINOR) + "." +
         std::to_string(TESSARIN_VERSION_PATCH) + "." + std::to_string(TESSARIN_VERSION_TWEAK) + "\n";
}

// One string literal joined from adjacent pieces, so each printed line needs its own "\n" and
// inner quotes are escaped. The option rules told here are those ReadEditorCommandLine and
// EmulatorCommand carry out, so a change there has to be made here too.
std::string EditorUsage() {
  return "Usage: tessarin [--emulator COMMAND] [--palette ntsc|pal|FILE] [--data-folder] [FILE]\n"
         "       tessarin [--emulator COMMAND] [--palette ntsc|pal|FILE] [--data-folder] -- FILE\n"
         "       tessarin --help | --version\n"
         "\n"
         "Atari Tessarin edits the character sets (fonts) of Atari 8-bit computers: two fonts of\n"
         "128 characters in Graphics 0 or Graphics 12, tried out on a 40 x 26 screen mock-up.\n"
         "\n"
         "Start:\n"
         "  tessarin               the default view, default.atrview, with its fonts\n"
         "  tessarin VIEW.atrview  a view file with its fonts, colours and colour mode\n"
         "  tessarin FONTS.fn2     a dual font (2048 bytes) into fonts 1 and 2\n"
         "  tessarin FONT.fnt      a font (1024 bytes) into font 1, as is a file of any other\n"
         "                         extension; font 2 is then the standard character set\n"
         "An Atari DOS binary file of one font segment (1024 or 2048 bytes) is that font, or\n"
         "both, whatever its name. Extensions are matched in any case. Two or more files give\n"
         "the default start.\n"
         "\n"
         "Options:\n"
         "  --help              print this help and exit\n"
         "  --version           print the version and exit\n"
         "  --emulator COMMAND  the emulator that Ctrl+R runs the view in, the program's file\n"
         "                      given last: --emulator \"atari800 -run\". Split into words at\n"
         "                      spaces, run without a shell; without the option the\n"
         "                      environment's TESSARIN_EMULATOR names it\n"
         "  --palette ntsc|pal|FILE\n"
         "                      the colours the hardware colours are drawn in this session:\n"
         "                      the NTSC or the PAL machine's, or a palette file of 768 bytes\n"
         "                      (.act, .pal; a file named pal is ./pal). Without it the\n"
         "                      palette is tovi.act; the colour picker changes it too\n"
         "  --data-folder       keep default.atrview, tovi.act and Default.fnt in the editor's\n"
         "                      own folder, $XDG_DATA_HOME/atari-tessarin (by default\n"
         "                      ~/.local/share/atari-tessarin; made open to you alone when\n"
         "                      missing), not in the current folder, as the desktop menu's\n"
         "                      start does; the file dialogs still open in the current folder\n"
         "  --                  end of the options: \"tessarin -- -x.fnt\" opens the file -x.fnt\n"
         "--emulator, --palette and --data-folder come before the first file name; every other\n"
         "argument is a file name.\n"
         "\n"
         "Keys:\n"
         "  ,  .            previous, next character\n"
         "  R  Shift+R      rotate left, right (Graphics 0)\n"
         "  M  Shift+M      mirror horizontally, vertically\n"
         "  I               invert (Graphics 0)\n"
         "  1  2  3         draw with PF0, PF1, PF2 (Graphics 12)\n"
         "  Ctrl+Z  Ctrl+Y  undo, redo the last change (fonts, view, colours, mode)\n"
         "  Ctrl+C  Ctrl+V  copy, paste the character or the MegaCopy block\n"
         "  Esc             end a MegaCopy selection or paste\n"
         "  Ctrl+E          export the view as a program for the Atari (.xex)\n"
         "  Ctrl+R          run the view as a program in the emulator\n"
         "  Ctrl+I          convert a PNG or BMP picture of a screen into fonts and a view\n"
         "  Ctrl+M          open the map window: a level of many screens, built of tiles\n"
         "\n"
         "In the map window:\n"
         "  P  R  F  T      pen, rectangle (a block for Ctrl+C / Ctrl+V), fill, make tile\n"
         "  left button     the tool; the pen places the character under edit, or the tile\n"
         "                  chosen in the tile strip (snapped to the tile grid)\n"
         "  right button    the pen picks the character (or tile) under the pointer\n"
         "  Ctrl++  Ctrl+-  zoom in, out (1 to 8); Ctrl+wheel zooms about the pointer\n"
         "  wheel           scroll (with Shift across); the scroll bars\n"
         "  Ctrl+Z  Ctrl+Y  undo, redo: map changes are steps among all the others\n"
         "  Ctrl+N  Ctrl+O  Ctrl+S  new map, load a map, save it (.atrmap)\n"
         "  Ctrl+R  Ctrl+E  run the map as a scrolling program, export that program\n"
         "  Tab, arrows, Space  the cell cursor, as in the view\n"
         "\n"
         "Without the mouse, Tab reaches the editing grid and the swatches beside it, the\n"
         "colour panel, the font map, the line-font strip and the view, and there:\n"
         "  arrow keys      move the cell cursor\n"
         "  Space           the left button at the cursor, held as long as the key (a drag)\n"
         "  Shift+Space     the right button at the cursor; on the colour panel what a\n"
         "                  click with Shift held does (the default colours)\n"
         "In the colour picker the arrow keys walk the colours, Space or Return picks one and\n"
         "Esc closes the picker.\n"
         "\n"
         "A file dropped on the window opens as the buttons open it: a view file (.atrview,\n"
         ".vf2, .vfn, .dat, in any case) as Load View does; any other file as a font, as\n"
         "Load 1 does (a .fn2 into both fonts), or as Load 2 does when dropped on font 2's\n"
         "half of the font map (its lower half). One file at a time.\n"
         "\n"
         "Files, in the current folder (in the data folder with --data-folder):\n"
         "  default.atrview  the default view; written from built-in data when missing\n"
         "  tovi.act         the 256-colour palette, unless --palette names another; written\n"
         "                   from built-in data (the NTSC colours) when missing\n"
         "  Default.fnt      the stock font that RES D restores from (the standard set\n"
         "                   while there is none); a start without a file, and New, write\n"
         "                   it from the default view's font 1; Save 1 and Save 2 ask for\n"
         "                   a name rather than write a font there\n"
         "An existing default.atrview or tovi.act is used as it is, never overwritten.\n"
         "A data folder that is a symbolic link or another user's is not used: the start says\n"
         "so and goes on with the built-in files, writing none of them.\n"
         "The program Ctrl+R runs is written to a folder of the editor's own under TMPDIR\n"
         "(or /tmp), which goes when the editor is quit.\n"
         "\n"
         "More: man tessarin\n";
}

}  // namespace tessarin
