#pragma once
// The data class item (データ区分) of the two inspection programs: its setting as the page holds
// it, its group of bytes in Para0 and the checks before saving. Both programs store the same
// fields in the same order; only the widths and the place of the group differ (DataClassLayout).
#include "addins/common/datatype.h"
#include "addins/common/inspectionbar.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <optional>

struct DataClassSetting {
    bool used = false;           // DKKubunChk
    QString name;                // DKNameSE
    int type = 0;                // DKTypeCB
    bool wide = false;           // DKFontCB "横倍"
    QString most = u"16"_qs;     // DKMaxNE, DKMinNE as typed
    QString fewest = u"1"_qs;
    bool barcode = false;        // DKBarChk
    bool master = false;         // DKMstChk
    QString masterFile;          // DKMstFileSE
    bool masterError = false;    // DKMstChkErr
    friend bool operator==(const DataClassSetting &, const DataClassSetting &) = default;
};

// The voucher class item (伝票区分): entered or not, its name, read by barcode or not.
struct VoucherClassSetting {
    bool used = false;      // DpKubunChk
    QString name;           // DpNameSE
    bool barcode = false;   // DpBarChk
    friend bool operator==(const VoucherClassSetting &, const VoucherClassSetting &) = default;
};

struct DataClassLayout {
    int start;        // the byte "1" / "0": used
    int nameWidth;    // bytes written for the name
    int nameRead;     // bytes read back as the name
    inspectionbar::Form barForm;
    int fileWidth;    // the master file name
    int end;          // the group's last byte; spaces up to it

    static const DataClassLayout &stockIO();     // bytes 31-180
    static const DataClassLayout &pickCheck();   // bytes 17-188
};

namespace dataclass {

// The digits of the inspection programs' data class: 80, 40 when shown wide.
inline constexpr DigitLimits kDigits{80, 40};

// The group's bytes, start ... end. Unused parts are spaces: the whole group but its first byte
// when the class is not used, the barcode without DKBarChk, the master without DKMstChk.
// barString: the barcode string of DKBarDat. Nothing when a text has no CP932 form.
std::optional<QByteArray> put(const DataClassLayout &layout, const DataClassSetting &setting,
                              const DataTypeList &types, const QByteArray &barString);

// The setting in Para0; the digits brought into the display's limits, the fewest never above the
// most nor below 1.
DataClassSetting get(const DataClassLayout &layout, QByteArrayView para0, const DataTypeList &types,
                     const DigitLimits &limits);

// The barcode string's bytes in Para0.
QByteArrayView barString(const DataClassLayout &layout, QByteArrayView para0);

// The voucher class group: "1" / "0" used, then when used the name (nameWidth bytes), "1" / "0"
// read by barcode and then the barcode string.
std::optional<QByteArray> putVoucher(const VoucherClassSetting &setting, int nameWidth,
                                     const std::optional<QByteArray> &barString);
// The group at byte start; nameRead bytes of the name are read back.
VoucherClassSetting getVoucher(QByteArrayView para0, int start, int nameWidth, int nameRead);
// Where the voucher class's barcode string starts.
inline int voucherBarStart(int start, int nameWidth) {
    return start + nameWidth + 2;
}

enum class Field { Name, Max, Min, Barcode, MasterFile };
struct Problem {
    Field field;
    QString text;
    friend bool operator==(const Problem &, const Problem &) = default;
};

// The first check that fails for a used data class; barcodeProblem is CheckBarDat of its record.
std::optional<Problem> check(const DataClassSetting &setting, const DigitLimits &limits,
                             const std::optional<QString> &barcodeProblem);

} // namespace dataclass
