#include "common/ui/fonts.h"

#include <QStringList>

namespace ui {

// Families are tried in order, the Japanese name before its Latin alias and the Noto faces, and
// the first one installed wins.
QFont japaneseFont(int pointSize) {
    QFont f;
    f.setFamilies({QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("MS PGothic"),
                   QStringLiteral("Noto Sans CJK JP"), QStringLiteral("Noto Sans JP")});
    f.setPointSize(pointSize);
    return f;
}

QFont japaneseFixedFont(int pixelSize) {
    QFont f;
    f.setFamilies({QStringLiteral("ＭＳ ゴシック"), QStringLiteral("MS Gothic"),
                   QStringLiteral("Noto Sans Mono CJK JP"), QStringLiteral("Noto Sans CJK JP")});
    // The TypeWriter hint steers matching towards a fixed-pitch face when no listed family is
    // found.
    f.setStyleHint(QFont::TypeWriter);
    f.setPixelSize(pixelSize);
    return f;
}

} // namespace ui
