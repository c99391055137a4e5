/*
 * Widget-free value rules for the job dialogs. The file-name helpers pass the shape check to
 * rules::checkFileName and return the upper-cased name or nothing. sendDataColumns turns a job's
 * computed record layout into named, sized columns for the send-data window. btAdrKey filters
 * single keys for a hexadecimal address.
 */
#include "manager/editor/dialogrules.h"

#include "common/sjis.h"
#include "manager/model/itemrules.h"

#include <algorithm>

namespace dialogrules {

namespace {

QString extensionOf(const QString &name) {
    // The extension keeps its dot; "A.B.WAV" gives ".WAV", and a name with no dot gives an empty
    // string.
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot < 0 ? QString() : name.mid(dot);
}

std::optional<QString> accepted(const rules::TVerdict &v) {
    return v.accepted() ? std::optional<QString>(v.value) : std::nullopt;
}

} // namespace

std::optional<QString> transferFileName(const QString &proposed) {
    // The comparison ignores case, so "zelpk130.pd4" is refused as well.
    if (proposed.toUpper() == QLatin1String("ZELPK130.PD4"))
        return std::nullopt;
    return accepted(rules::checkFileName(rules::FileNameKind::RName, proposed));
}

std::optional<QString> saveFileName(const QString &proposed) {
    // The shape rules of the editor's save file name apply; its list of refused extensions does
    // not (the dialog takes ".WAV", ".BMP" and the like), so the shape is checked with the
    // extension's letters replaced by harmless ones.
    const QString ext = extensionOf(proposed);
    QString shape = proposed;
    if (!ext.isEmpty())
        shape.replace(proposed.size() - ext.size() + 1, ext.size() - 1, QString(ext.size() - 1, u'A'));
    if (!rules::checkFileName(rules::FileNameKind::FName, shape).accepted())
        return std::nullopt;
    const QString upper = proposed.toUpper();
    // Compared against the upper-cased extension, so ".exe" is refused like ".EXE".
    static const char *const refused[] = {".PD3", ".PD4", ".EX3", ".FN3", ".FLD",
                                          ".EXE", ".BAT", ".DLL", ".BNF", ".TMP"};
    const QString upperExt = extensionOf(upper);
    if (std::any_of(std::begin(refused), std::end(refused), [&upperExt](const char *e) { return upperExt == QLatin1String(e); }))
        return std::nullopt;
    return upper;
}

bool programNameUsable(const QString &name) {
    // Length is counted in Shift-JIS bytes, so "A.PD4" (5 bytes) passes. The ".PD4" test is
    // case-sensitive.
    return sjis::byteLength(name) >= 5 && name.contains(QLatin1String(".PD4"));
}

QList<SendDataColumn> sendDataColumns(const TGyData &job) {
    const TTermFileFld &fld = job.TermFileFld;
    // TStamp 3 takes two fields, date then time. TStamp 1 or 2 takes one field. Any other value
    // takes none.
    const int stampFields = job.TStamp == 3 ? 2 : (job.TStamp >= 1 && job.TStamp <= 2 ? 1 : 0);
    const QString date = QStringLiteral("日付(YYYY/MM/DD)");
    const QString time = QStringLiteral("時刻(HH:MM:SS)");
    QList<SendDataColumn> columns;
    // Clamped so a count larger than the width array never reads past it.
    const int count = std::clamp(fld.Count, 0, int(fld.Width.size()));
    for (int n = 1; n <= count; ++n) {
        const int width = fld.Width[n - 1];
        // Checked first, so a handheld-number field wins over a stamp field at the same position.
        if (n == fld.HtNoFldNo) {
            columns.append({QStringLiteral("HtNo"), width, 40});
        } else if (stampFields > 0 && fld.TSFldNo > 0 && n >= fld.TSFldNo && n < fld.TSFldNo + stampFields) {
            const bool first = n == fld.TSFldNo;
            // For example, TStamp 3 with TSFldNo 4 gives field 4 the date and field 5 the time.
            // TStamp 2 makes its single field the time.
            columns.append({job.TStamp == 2 || (job.TStamp == 3 && !first) ? time : date, width, 120});
        } else {
            // A field with no matching KName entry gets an empty name.
            columns.append({n - 1 < int(fld.KName.size()) ? fld.KName[n - 1] : QString(), width, 120});
        }
    }
    return columns;
}

int recordLength(const QList<SendDataColumn> &columns) {
    int sum = 0;
    for (const SendDataColumn &c : columns)
        sum += c.bytes;
    return sum;
}

QChar btAdrKey(QChar key) {
    // 'b' becomes 'B'; 'g' or '-' gives the null character.
    const QChar upper = key.toUpper();
    if ((upper >= u'0' && upper <= u'9') || (upper >= u'A' && upper <= u'F'))
        return upper;
    return QChar();
}

} // namespace dialogrules
