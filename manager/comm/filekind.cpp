/*
 * Maps the extension of a terminal-side file name to a row of a fixed kind table, and derives the
 * send type, receive type and progress captions from that row. Extensions not in the table use a
 * catch-all row of kind DATA; a .BNF name gets its own captions and is never stored as CSV.
 */
#include "manager/comm/filekind.h"

namespace {

constexpr char16_t Program[] = u" ﾌﾟﾛｸﾞﾗﾑ送信";
constexpr char16_t ProgramRx[] = u" ﾌﾟﾛｸﾞﾗﾑ受信";
constexpr char16_t DataTx[] = u" ﾃﾞｰﾀ送信";
constexpr char16_t DataRx[] = u" ﾃﾞｰﾀ受信";

// Each extension appears once; .FN3 and .FN4 share a type, and .ZIP has an empty send suffix, so
// its caption is the name alone.
constexpr TFileKind Kinds[] = {
    {u".PD4", TFileType::PD4, TransferForm::WholeFile, false, Program, ProgramRx},
    {u".PD3", TFileType::PD3, TransferForm::WholeFile, false, Program, ProgramRx},
    {u".FN3", TFileType::FN3EX3, TransferForm::WholeFile, false, Program, ProgramRx},
    {u".FN4", TFileType::FN3EX3, TransferForm::WholeFile, false, Program, ProgramRx},
    {u".EX3", TFileType::FN3EX3, TransferForm::WholeFile, false, Program, DataRx},
    {u".LCS", TFileType::LCS, TransferForm::WholeFile, false, u" LCSﾌｧｲﾙ送信", DataRx},
    {u".BMP", TFileType::BMP, TransferForm::WholeFile, false, u" BMPﾌｧｲﾙ送信", DataRx},
    {u".JPG", TFileType::JPG, TransferForm::WholeFile, false, u" JPGﾌｧｲﾙ送信", DataRx},
    {u".WAV", TFileType::WAV, TransferForm::WholeFile, false, u" WAVﾌｧｲﾙ送信", DataRx},
    {u".ZIP", TFileType::ZIP, TransferForm::WholeFile, false, u"", DataRx},
    {u".CSV", TFileType::CSV, TransferForm::RecordFile, true, DataTx, DataRx},
    {u".FLD", TFileType::FLD, TransferForm::FieldDefinition, true, DataTx, DataRx},
};
// Its null ext is how receiveType tells the fallback from a table row.
constexpr TFileKind OtherKind{nullptr, TFileType::DATA, TransferForm::RecordFile, true, DataTx, DataRx};

bool isBnf(QStringView termName) {
    return termExtension(termName) == u".BNF";
}

} // namespace

namespace filekind {

const TFileKind &kindOf(QStringView ext) {
    for (const TFileKind &k : Kinds)
        if (ext.compare(QStringView(k.ext), Qt::CaseInsensitive) == 0)
            return k;
    return OtherKind;
}

TFileType sendType(QStringView termName) {
    const TFileKind &k = kindOf(termExtension(termName));
    // A .FLD name is sent as DATA, not FLD.
    return k.form == TransferForm::FieldDefinition ? TFileType::DATA : k.type;
}

TFileType receiveType(QStringView termName, bool csvRcvDat) {
    const TFileKind &k = kindOf(termExtension(termName));
    if (k.ext != nullptr)
        return k.type;
    // Only unlisted extensions reach here: "A.TXT" with csvRcvDat on becomes CSV, while "A.BNF"
    // stays DATA.
    return csvRcvDat && !isBnf(termName) ? TFileType::CSV : TFileType::DATA;
}

bool isWholeFile(TFileType type) {
    // Whole file means any type other than the record kinds and NOFILE.
    return type != TFileType::DATA && type != TFileType::CSV && type != TFileType::FLD
        && type != TFileType::NOFILE;
}

QString sendCaption(QStringView termName) {
    if (isBnf(termName))
        return QStringLiteral("業務設定 送信");
    return termName.toString() + QString::fromUtf16(kindOf(termExtension(termName)).sendSuffix);
}

QString receiveCaption(QStringView termName) {
    if (isBnf(termName))
        return QStringLiteral("業務設定受信");
    return termName.toString() + QString::fromUtf16(kindOf(termExtension(termName)).rcvSuffix);
}

} // namespace filekind
