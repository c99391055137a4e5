#pragma once
#include <QFont>

namespace ui {
// The programs' font: "ＭＳ Ｐゴシック" when the system has it, else a Japanese sans-serif.
QFont japaneseFont(int pointSize = 9);
}
