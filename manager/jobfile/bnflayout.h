#pragma once
// The columns of the job settings file: a table per kind of line, listing its fields in the order
// the line holds them, each with its width and kind. Columns follow from the widths, and the
// reader and the writer both take every field's place from here.
#include "manager/model/datatype.h"

#include <array>
#include <cstddef>
#include <string_view>
#include <tuple>

namespace bnf {

constexpr int kLineWidth = 500;

enum class Kind {
    Number,   // decimal digits, right-aligned, padded with "0"
    Signed,   // a limit: its sign in the first column, the rest as a number
    Text,     // CP932 text, left-aligned, padded with spaces
    Letter,   // one code character
    Flag,     // "1" or "0"
    Bytes,    // bytes as they stand, padded with spaces
    Fixed,    // the same bytes in every file
    Group,    // a block of fields with a table of its own
};

// A field's place on its line. Columns count bytes from 1.
struct Field {
    int column = 1;
    int width = 0;
    Kind kind = Kind::Bytes;
    int readWidth = 0;   // the bytes the reader takes back: the width, or fewer for some names

    // The same field inside a group placed at group.
    constexpr Field within(const Field &group) const {
        return {group.column + column - 1, width, kind, readWidth};
    }
    // The field's first n bytes.
    constexpr Field first(int n) const { return {column, n, kind, n}; }
};

template <class Id>
struct Row {
    Id id;
    int width;
    Kind kind;
    int count = 1;                 // copies of the field side by side
    std::string_view fixed = {};   // what a Fixed field always holds; spaces when empty
    int readWidth = 0;

    // The reader takes back only the first n bytes.
    constexpr Row readBack(int n) const {
        Row r = *this;
        r.readWidth = n;
        return r;
    }
};

template <class Id>
constexpr Row<Id> number(Id id, int width, int count = 1) { return {id, width, Kind::Number, count}; }
template <class Id>
constexpr Row<Id> signedText(Id id, int width) { return {id, width, Kind::Signed}; }
template <class Id>
constexpr Row<Id> text(Id id, int width, int count = 1) { return {id, width, Kind::Text, count}; }
template <class Id>
constexpr Row<Id> letter(Id id) { return {id, 1, Kind::Letter}; }
template <class Id>
constexpr Row<Id> flag(Id id, int count = 1) { return {id, 1, Kind::Flag, count}; }
template <class Id>
constexpr Row<Id> bytes(Id id, int width) { return {id, width, Kind::Bytes}; }
template <class Id>
constexpr Row<Id> fixed(Id id, std::string_view content) { return {id, int(content.size()), Kind::Fixed, 1, content}; }
template <class Id>
constexpr Row<Id> spaces(Id id, int width) { return {id, width, Kind::Fixed}; }
template <class Id>
constexpr Row<Id> group(Id id, int width, int count) { return {id, width, Kind::Group, count}; }

// One table. Its rows are listed in the order of their ids, so that a field is found by its id.
template <class Id, std::size_t N>
class Layout {
public:
    constexpr Layout(int firstColumn, const std::array<Row<Id>, N> &rows) : rows_(rows), first_(firstColumn) {
        int column = firstColumn;
        for (std::size_t i = 0; i < N; ++i) {
            columns_[i] = column;
            column += rows[i].width * rows[i].count;
        }
        end_ = column;
    }

    // The field, or copy index of a repeated one.
    constexpr Field operator()(Id id, int index = 0) const {
        const auto i = std::size_t(id);
        const Row<Id> &r = rows_[i];
        return {columns_[i] + index * r.width, r.width, r.kind, r.readWidth ? r.readWidth : r.width};
    }

    // The bytes from the start of first to the end of last's last copy.
    constexpr Field span(Id first, Id last) const {
        const auto l = std::size_t(last);
        const int end = columns_[l] + rows_[l].width * rows_[l].count;
        const int column = columns_[std::size_t(first)];
        return {column, end - column, Kind::Bytes, end - column};
    }

    // The column after the last field.
    constexpr int end() const { return end_; }
    constexpr int width() const { return end_ - first_; }
    constexpr const std::array<Row<Id>, N> &rows() const { return rows_; }

    constexpr bool inIdOrder() const {
        for (std::size_t i = 0; i < N; ++i)
            if (std::size_t(rows_[i].id) != i)
                return false;
        return true;
    }

private:
    std::array<Row<Id>, N> rows_;
    std::array<int, N> columns_{};
    int first_;
    int end_ = 0;
};

// ---- Line 1: the header ----

// The end of line 1: the first six bytes name the terminal, the seventh its model.
inline constexpr std::string_view kSignature = "VAZ13000000";

enum class Buzzer { Hz, Count, OnTime, OffTime };
inline constexpr Layout kBuzzer{1, std::array{
    number(Buzzer::Hz, 4), number(Buzzer::Count, 2), number(Buzzer::OnTime, 2), number(Buzzer::OffTime, 2),
}};

enum class Header {
    JobCount, Directory, APOffTime, Bar2Read, BarSMode, Reserved70, DspErrTime, ComPrg1, ComPrg2, DataFtp,
    Reserved98, SendDel, SubMenu, ShoriMenu, EditMode, Blank104, Buzzers, Blank220, MstCount, Reserved242,
    BtDevName, BtMode, BtTimeOut, BtAdr, BtSecurity, BtPassKey, Blank293, WavFile, Written, Blank437,
    Reserved470, Signature,
};
inline constexpr Layout kHeader{1, std::array{
    number(Header::JobCount, 2),
    number(Header::Directory, 3, kMaxGy),   // the line of each job slot's job line
    number(Header::APOffTime, 3),
    number(Header::Bar2Read, 3),
    letter(Header::BarSMode),
    fixed(Header::Reserved70, "0"),
    number(Header::DspErrTime, 2),
    text(Header::ComPrg1, 12),
    text(Header::ComPrg2, 12),
    letter(Header::DataFtp),
    fixed(Header::Reserved98, "00"),
    number(Header::SendDel, 1),
    flag(Header::SubMenu),
    flag(Header::ShoriMenu),
    flag(Header::EditMode),
    spaces(Header::Blank104, 16),
    group(Header::Buzzers, kBuzzer.width(), kBzEvents),
    spaces(Header::Blank220, 20),
    number(Header::MstCount, 2),
    fixed(Header::Reserved242, "02"),
    text(Header::BtDevName, 16),
    number(Header::BtMode, 1),
    number(Header::BtTimeOut, 3),
    text(Header::BtAdr, 12),
    number(Header::BtSecurity, 1),
    text(Header::BtPassKey, 16),
    spaces(Header::Blank293, 12),
    text(Header::WavFile, 12, kBzEvents),
    bytes(Header::Written, 12),   // local time of writing, "yyMMddHHmmss"
    spaces(Header::Blank437, 33),
    fixed(Header::Reserved470, "00000000000000000000"),
    fixed(Header::Signature, kSignature),
}};

// ---- Master lines: ten master definitions each ----

constexpr int kMastersPerLine = 10;

enum class Master { MFName, QDNum, KeySize, QDSize, Blank };
inline constexpr Layout kMaster{1, std::array{
    text(Master::MFName, 12), number(Master::QDNum, 2), number(Master::KeySize, 2),
    number(Master::QDSize, 2, int(std::tuple_size_v<decltype(TMstDat::QDSize)>)), spaces(Master::Blank, 14),
}};

enum class MasterLine { Masters, Blank };
inline constexpr Layout kMasterLine{1, std::array{
    group(MasterLine::Masters, kMaster.width(), kMastersPerLine), spaces(MasterLine::Blank, 100),
}};

// ---- Job lines: the name and mode, then what the mode keeps ----

enum class JobStart { GyName, GyMode };
inline constexpr Layout kJobStart{1, std::array{
    text(JobStart::GyName, 18).readBack(15), letter(JobStart::GyMode),
}};

// Modes 0, 1 and 6.
enum class CollectJob {
    Blank20, Reserved32, Reserved43, FName, Stars, Hashes, AddIDChk, TStamp, GrCount, DaCount, AddNum, Total,
    DateCheck, TSLoc, Blank70, GrPgKoYn, DaPgKoYn, Blank91, FieldCount, FieldWidth, HtNoFldNo, GKTopFldNo,
    GKFldCnt, GKFldNo, DKTopFldNo, DKFldCnt, DKFldNo, TSFldNo, Blank254,
};
inline constexpr Layout kCollectJob{kJobStart.end(), std::array{
    spaces(CollectJob::Blank20, 12),
    fixed(CollectJob::Reserved32, "00000000000"),
    fixed(CollectJob::Reserved43, "1"),
    text(CollectJob::FName, 12),
    number(CollectJob::Stars, 2),    // "*" in FName
    number(CollectJob::Hashes, 2),   // "#" in FName
    flag(CollectJob::AddIDChk),
    letter(CollectJob::TStamp),
    number(CollectJob::GrCount, 2),
    number(CollectJob::DaCount, 2),
    flag(CollectJob::AddNum),
    flag(CollectJob::Total),
    flag(CollectJob::DateCheck),
    letter(CollectJob::TSLoc),
    spaces(CollectJob::Blank70, 1),
    number(CollectJob::GrPgKoYn, 1, kMaxKo),
    number(CollectJob::DaPgKoYn, 1, kMaxKo),
    spaces(CollectJob::Blank91, 9),
    number(CollectJob::FieldCount, 2),
    number(CollectJob::FieldWidth, 4, int(std::tuple_size_v<decltype(TTermFileFld::Width)>)),
    number(CollectJob::HtNoFldNo, 2),
    number(CollectJob::GKTopFldNo, 2),
    number(CollectJob::GKFldCnt, 2),
    number(CollectJob::GKFldNo, 2, kMaxKo),
    number(CollectJob::DKTopFldNo, 2),
    number(CollectJob::DKFldCnt, 2),
    number(CollectJob::DKFldNo, 2, kMaxKo),
    number(CollectJob::TSFldNo, 2),
    spaces(CollectJob::Blank254, 247),
}};

// Modes 2, 4 and 5: the file sent or received.
enum class FileJob { RName, RcvProto, Blank };
inline constexpr Layout kFileJob{kJobStart.end(), std::array{
    text(FileJob::RName, 12), letter(FileJob::RcvProto), spaces(FileJob::Blank, 468),
}};

// Mode 8; its parameter lines follow.
enum class AddInJob { PName, AddInCount, AddInData };
inline constexpr Layout kAddInJob{kJobStart.end(), std::array{
    text(AddInJob::PName, 12), number(AddInJob::AddInCount, 1), bytes(AddInJob::AddInData, 468),
}};

enum class ParameterLine { AddInData };
inline constexpr Layout kParameterLine{1, std::array{bytes(ParameterLine::AddInData, kLineWidth)}};

// ---- Item lines: one group or data item each ----

// A split field: its destination, then where its data comes from, by the barcode's format.
enum class SplitByAi { FWAiCd, Blank };   // format A
inline constexpr Layout kSplitByAi{1, std::array{text(SplitByAi::FWAiCd, 4), spaces(SplitByAi::Blank, 4)}};

enum class SplitByPlace { FWTop, FWLength };   // format N
inline constexpr Layout kSplitByPlace{1, std::array{number(SplitByPlace::FWTop, 4), number(SplitByPlace::FWLength, 4)}};

enum class SplitByNo { FWDatNo, Blank };   // the other formats
inline constexpr Layout kSplitByNo{1, std::array{number(SplitByNo::FWDatNo, 2), spaces(SplitByNo::Blank, 6)}};

enum class Split { FWDstKo, Source };
inline constexpr Layout kSplit{1, std::array{number(Split::FWDstKo, 2), group(Split::Source, kSplitByPlace.width(), 1)}};

enum class Reference { QDNo, SDNo };
inline constexpr Layout kReference{1, std::array{number(Reference::QDNo, 2), number(Reference::SDNo, 2)}};

enum class Item {
    Reserved1, KName, Reserved24, KNfColor, KNbColor, KDSaveFlg, KDInpMode, Reserved32, KDSize, KDfColor,
    KDbColor, KDType, KDLen, KDMax, KDMin, KDefType, KDefDat, KDouble, KDNext,
    // the barcode section
    KBar, KBarUser, KBMax, KBMin, KBGTIN, KBItfDelCD, KBStfDelCD, KBNW7DelCD, KBC39DelCD, KBFmt, KBChkNgMd,
    KBChkDNo, KBChkTop, KBChkLen, KBChkStr, FWCount, Splits,
    // the master section
    KMFNo, KMFKeySet, KMFKeyTop, KMFKeyLen, KMstChk, DspQDNo, SaveQDNum, References,
    KDNextTm, KBChkAi, KBCmpID, KBCmpMode, Blank414,
};
inline constexpr Layout kItem{1, std::array{
    fixed(Item::Reserved1, "0"),
    text(Item::KName, 22).readBack(20),
    fixed(Item::Reserved24, "0000"),
    letter(Item::KNfColor),
    letter(Item::KNbColor),
    flag(Item::KDSaveFlg),
    letter(Item::KDInpMode),
    fixed(Item::Reserved32, "00"),
    number(Item::KDSize, 1),
    letter(Item::KDfColor),
    letter(Item::KDbColor),
    letter(Item::KDType),
    number(Item::KDLen, 4),
    signedText(Item::KDMax, 12),
    signedText(Item::KDMin, 12),
    letter(Item::KDefType),
    text(Item::KDefDat, 64),
    letter(Item::KDouble),
    letter(Item::KDNext),   // the digit of the item input moves to, "0" when it leaves the list
    text(Item::KBar, 20),
    text(Item::KBarUser, 32),
    number(Item::KBMax, 4),
    number(Item::KBMin, 4),
    flag(Item::KBGTIN),
    flag(Item::KBItfDelCD),
    flag(Item::KBStfDelCD),
    flag(Item::KBNW7DelCD),
    flag(Item::KBC39DelCD),
    letter(Item::KBFmt),
    number(Item::KBChkNgMd, 1),   // the NG condition + 1; 0 without the check
    number(Item::KBChkDNo, 2),
    number(Item::KBChkTop, 4),
    number(Item::KBChkLen, 4),
    text(Item::KBChkStr, 60),
    number(Item::FWCount, 2),
    group(Item::Splits, kSplit.width(), kMaxKo),
    number(Item::KMFNo, 2),
    flag(Item::KMFKeySet),
    number(Item::KMFKeyTop, 4),
    number(Item::KMFKeyLen, 2),
    flag(Item::KMstChk),
    number(Item::DspQDNo, 2),
    number(Item::SaveQDNum, 2),
    group(Item::References, kReference.width(), int(std::tuple_size_v<decltype(TKoData::QDNo)>)),
    number(Item::KDNextTm, 2),
    text(Item::KBChkAi, 4),
    letter(Item::KBCmpID),
    letter(Item::KBCmpMode),
    spaces(Item::Blank414, 87),
}};

static_assert(kBuzzer.inIdOrder() && kHeader.inIdOrder() && kMaster.inIdOrder() && kMasterLine.inIdOrder());
static_assert(kJobStart.inIdOrder() && kCollectJob.inIdOrder() && kFileJob.inIdOrder() &&
              kAddInJob.inIdOrder() && kParameterLine.inIdOrder());
static_assert(kSplit.inIdOrder() && kSplitByAi.inIdOrder() && kSplitByPlace.inIdOrder() &&
              kSplitByNo.inIdOrder() && kReference.inIdOrder() && kItem.inIdOrder());
static_assert(kHeader.end() == kLineWidth + 1 && kMasterLine.end() == kLineWidth + 1 &&
              kCollectJob.end() == kLineWidth + 1 && kFileJob.end() == kLineWidth + 1 &&
              kAddInJob.end() == kLineWidth + 1 && kParameterLine.end() == kLineWidth + 1 &&
              kItem.end() == kLineWidth + 1);
static_assert(kSplitByAi.width() == kSplitByPlace.width() && kSplitByNo.width() == kSplitByPlace.width());

} // namespace bnf
