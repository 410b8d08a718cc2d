#pragma once
// A main window model with the default colours and random fonts, for the benchmarks.
#include <memory>
#include <random>

#include "DocumentEdits.h"
#include "ScriptedPlatform.h"
#include "core/TMainForm.h"

namespace tessarin::bench {

struct EditorFixture {
  testing::ScriptedPlatform platform;
  std::unique_ptr<TMainForm> form = std::make_unique<TMainForm>(platform);
  explicit EditorFixture(ColorMode mode = ColorMode::Graphics0) {
    std::mt19937 rng(7);
    form->document.setFonts(Drawn<FontMemory>([&] { return rng(); }));
    form->document.setPalette(EmbeddedPalette());
    form->default_pal();
    form->document.setMode(mode);
    form->Add2UndoInitial();
    form->RedrawSet();
    form->redrawview();
    form->document.takeChanges();
  }
};

}  // namespace tessarin::bench
