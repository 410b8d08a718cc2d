#pragma once
// A main window model with the default colours and random fonts, for the benchmarks.
#include <memory>
#include <random>

#include "ScriptedPlatform.h"
#include "core/TMainForm.h"

namespace tessarin::bench {

struct EditorFixture {
  testing::ScriptedPlatform platform;
  std::unique_ptr<TMainForm> form = std::make_unique<TMainForm>(platform);
  explicit EditorFixture(bool graphics12 = false) {
    std::mt19937 rng(7);
    for (auto& b : form->document.ft) b = static_cast<Byte>(rng());
    form->document.palette = EmbeddedPalette();
    form->default_pal();
    form->document.gfx = graphics12;
    form->Add2UndoInitial();
    form->RedrawSet();
    form->redrawview();
    form->document.takeChanges();
  }
};

}  // namespace tessarin::bench
