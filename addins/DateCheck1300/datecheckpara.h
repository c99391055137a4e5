#pragma once
// The settings of the date inspection add-in as its pages hold them, and its parameter string
// Para0 (468 bytes, "CD1"): the data class, the GS1 symbologies read, the application identifier
// whose date is compared and the date it is compared with, the OK and NG signals, and the result
// file's fields.
#include "common/addin/bardat.h"
#include "addins/common/bzdat.h"
#include "addins/common/dataclass.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <array>
#include <optional>

namespace datecheck {

inline constexpr int kWavWidth = 12;
inline constexpr int kBarLength = 100;
inline constexpr int kSaveFields = 16;
inline constexpr int kSaveFileChars = 12;
inline constexpr int kNameChars = 16;
inline constexpr int kAiChars = 4;
inline constexpr int kTypedLengthMax = 8;   // "HtNo" and "検査数"
inline constexpr int kNoLength = -1;        // a length edit left empty, apart from a typed 0
inline constexpr int kSlotMax = 99;          // positions and lengths of two digits

// The symbologies of the group "読取バーコード", in the order of their letters "RKQGXYZV".
inline constexpr int kSymbologies = 8;
enum Symbology { Rss, Code128, Qr, IQr, MaxiCode, PDF417, DataMatrix, Composite };
QChar symbologyLetter(int symbology);
QString symbologyCaption(int symbology);

// AICB: "１１" ... "１９"; CmpModeCB with its condition letters; SaveTypeCB with its letters.
QStringList aiCaptions();
QStringList cmpModeCaptions();
QStringList saveTypeCaptions();

// One field of the result file (TSaveDat).
struct TSaveDat {
    QChar SDType = u'A';
    QString SDAI = u"01"_qs;
    int SDLen = 14;   // kNoLength while a typed length is empty
    friend bool operator==(const TSaveDat &, const TSaveDat &) = default;
};

struct Settings {
    DataClassInput dataClass;                 // most 16, fewest 1
    TBarDat dataClassBar;                     // DKBarDat
    int ai = 6;                               // AICB: AI 17
    bool setDate = false;                     // CmpDateCB "日付設定"
    QString year = u"00"_qs, month = u"1"_qs, day = u"1"_qs;
    int cmpMode = 4;                          // CmpModeCB: "読取日付 ＞ 比較日付"
    std::array<bool, kSymbologies> bars{};
    bool userBar = false;                     // "ユーザー定義"
    QString userDef;                          // UserBarSE
    BzSetting ok, ng;
    bool saving = false;                      // DSaveChk
    QString saveFile;
    int saveType = 0;                         // SaveTypeCB: "検査ＯＫ"
    int fieldCount = 5;                       // SaveFieldsCB index + 1
    std::array<TSaveDat, kSaveFields> fields;
    friend bool operator==(const Settings &, const Settings &) = default;
};

Settings defaults();
TBarDat InitBarDat();

// The 100-byte barcode string of the data class; its numbers go in within their slots. Nothing
// when a text does not fit its slot.
std::optional<QByteArray> GetBarDat(const TBarDat &bar);
TBarDat SetBarDat(QByteArrayView s);

std::optional<QByteArray> buildPara0(const Settings &s);
// The settings of a Para0 marked "CD1"; every value brought into what the pages show.
Settings readPara0(QByteArrayView para0);

} // namespace datecheck
