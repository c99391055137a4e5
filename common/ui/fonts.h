#pragma once
#include <QFont>

namespace ui {
// The programs' font: "ＭＳ Ｐゴシック" when the system has it, else a Japanese sans-serif.
QFont japaneseFont(int pointSize = 9);
// A fixed-pitch Japanese font ("ＭＳ ゴシック" or a monospaced CJK face), sized in pixels.
QFont japaneseFixedFont(int pixelSize);
}
