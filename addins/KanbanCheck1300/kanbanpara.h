#pragma once
// The settings of the kanban inspection add-in as its pages hold them, and its parameter string
// Para0 (468 bytes, "NK0"): the data class, the delivery note's layout in its QR code, the part
// number barcode, the OK and NG signals and the result file's fields.
#include "common/addin/bardat.h"
#include "addins/common/bzdat.h"
#include "addins/common/dataclass.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <array>
#include <optional>

namespace kanban {

inline constexpr int kWavWidth = 15;
inline constexpr int kBarLength = 78;
inline constexpr int kSendFields = 12;
inline constexpr int kSendFileChars = 12;
inline constexpr int kMaxPlace = 999;   // positions and lengths of three digits

// The numbers of the delivery note ("納品書") in its QR code, in the order of their checks.
enum class NoteField {
    QrMax, QrMin, NoTop, NoLen, PageSumTop, PageSumLen, PageTop, PageLen,
    LineCountTop, LineCountLen, DetailTop, LineLen, PartTop, PartLen, QtyTop, QtyLen,
};
inline constexpr int kNoteFields = 16;

struct NoteFieldLayout {
    const char *name;    // the edit's object name: "NHBarMaxNE"
    int position;        // in Para0
    int width;
    int maxValue;        // what the edit takes; never more than the slot holds
    int defaultValue;
    bool paged;          // belongs to "複数ページ"
    QString missing;     // the refusal of an empty edit or 0
};
const NoteFieldLayout &noteField(NoteField f);

// One field of the result file: letter, first position, length.
struct SendField {
    QChar letter = u'M';
    int top = 1;
    int len = kMaxPlace;
    friend bool operator==(const SendField &, const SendField &) = default;
};

// The data class of a new job: 20 digits at most.
inline DataClassInput kanbanDataClass() {
    DataClassInput in;
    in.most = u"20"_qs;
    return in;
}

struct Settings {
    DataClassInput dataClass = kanbanDataClass();
    TBarDat dataClassBar;                            // DKBarDat
    std::array<QString, kNoteFields> note;           // the edits as typed
    bool pages = false;                              // PageChk
    TBarDat partBar;                                 // SCBarDat
    bool inputCount = false;                         // InpCountChk
    BzSetting ok, ng;
    bool sending = false;                            // SendFileChk
    QString sendFile;
    int fieldCount = 1;                              // SendFieldsCB index + 1
    std::array<SendField, kSendFields> fields;
    friend bool operator==(const Settings &, const Settings &) = default;

    QString &noteText(NoteField f) { return note[size_t(f)]; }
    const QString &noteText(NoteField f) const { return note[size_t(f)]; }
};

// A new job: every control as designed.
Settings defaults();
TBarDat initBarDat();   // InitBarDat

// The 78-byte barcode string; positions, lengths and digits go in as 1-999. Nothing when a
// text does not fit its slot.
std::optional<QByteArray> GetBarDat(const TBarDat &bar);
// A barcode string: every number brought into 1-999, the most digits not below the fewest.
TBarDat SetBarDat(QByteArrayView s);

// Para0 of the settings; nothing when a text does not fit its slot.
std::optional<QByteArray> buildPara0(const Settings &s);
// The settings of a Para0 loaded from the key; every value brought into what the pages show.
Settings readPara0(QByteArrayView para0);

} // namespace kanban
