#include "common/ui/fonts.h"

#include <QStringList>

namespace ui {

QFont japaneseFont(int pointSize) {
    QFont f;
    f.setFamilies({QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("MS PGothic"),
                   QStringLiteral("Noto Sans CJK JP"), QStringLiteral("Noto Sans JP")});
    f.setPointSize(pointSize);
    return f;
}

} // namespace ui
