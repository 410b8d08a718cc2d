#pragma once
// The small pictures of the speed buttons that show no caption.
#include <QIcon>
#include <string_view>

namespace tessarin {

// A null icon for a button that has no picture.
QIcon SpeedButtonIcon(std::string_view controlName);

}  // namespace tessarin
