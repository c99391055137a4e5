#pragma once
// The item master display of the matching programs and its 20-byte parameter string:
// file name (15), key field (2), display field (2), key check (1).
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <optional>

namespace addin {

// Not the manager's master definition: a smaller record of the add-in programs, in the
// namespace addin so that a program linking both (the gallery) has two distinct types.
struct TMstDat {
    QString FName;       // empty: no look-up
    int KeyFld = 1;      // 1..25
    int DspFld = 2;      // 1..25
    char KeyChk = '0';   // '1': a key missing from the master is an error
    friend bool operator==(const TMstDat &, const TMstDat &) = default;
};

} // namespace addin

namespace mstdat {
inline constexpr int kLength = 20;
}

// The string of the record; nothing when a value does not fit its slot.
std::optional<QByteArray> PutMstDat(const addin::TMstDat &mst);

// The record in a string; a record without a file name has the defaults.
addin::TMstDat GetMstDatPara(QByteArrayView s);

// The master display dialog's fields as typed, and its check on confirm.
struct MstInput {
    QString FName, KeyFld, DspFld;
    bool KeyChk = false;
};
enum class MstField { KeyFld, DspFld };
struct MstProblem {
    MstField field;
    QString text;
    friend bool operator==(const MstProblem &, const MstProblem &) = default;
};
// Nothing to check without a file name; otherwise both field numbers are needed.
std::optional<MstProblem> checkMstInput(const MstInput &input);
// Field numbers that do not parse become 1 (key) and 2 (display).
addin::TMstDat mstFromInput(const MstInput &input);
