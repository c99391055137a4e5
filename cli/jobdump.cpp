/*
 * Writes a job set as indented text. dumpJobSet prints the base settings, then the masters, then
 * each job with the fields its mode uses. Coded values print as their letter and caption, and
 * strings go in double quotes so empty or space-padded values stay visible. A protocol index is
 * checked against the protocol list before its caption is looked up, and an index outside the list
 * prints the number alone.
 */
#include "cli/jobdump.h"

#include <QStringList>

namespace {

// Flags print as 1 or 0 rather than true or false.
QString yes(bool v) {
    return v ? QStringLiteral("1") : QStringLiteral("0");
}

// Joins the first n values with commas: {5,3,0} with n 3 gives "5,3,0", and n 0 gives an empty
// string. The caller must pass an n no larger than the array.
QString list(const int *values, int n) {
    QStringList parts;
    for (int i = 0; i < n; ++i)
        parts << QString::number(values[i]);
    return parts.join(u',');
}

// The table's letter for the index, a space, then its caption.
QString coded(const TCodeTable &table, int index) {
    return QStringLiteral("%1 %2").arg(QChar::fromLatin1(table.letter(index)), table.caption(index));
}

// Inner double quotes are not escaped.
QString quoted(const QString &s) {
    return u'"' + s + u'"';
}

void dumpBase(const TJobSet &set, QTextStream &out) {
    const TBaseSetDat &b = set.BaseSet;
    // The protocol list is fetched once and used only for the DataFtp caption below.
    const ProtocolList protocols = set.protocols();
    out << "[基本設定]\n";
    out << "  APOffTime " << b.APOffTime << "  Bar2Read " << b.Bar2Read << "  DspErrTime " << b.DspErrTime << "\n";
    out << "  BarSMode " << coded(codes::BarSMode(), b.BarSMode) << "\n";
    out << "  DataFtp " << b.DataFtp << " "
        << (b.DataFtp >= 0 && b.DataFtp < protocols.count() ? protocols.at(b.DataFtp).caption : QString()) << "\n";
    out << "  ComPrg1 " << quoted(set.ComPrg1) << "  ComPrg2 " << quoted(set.ComPrg2) << "\n";
    out << "  SendDel " << coded(codes::SendDel(), b.SendDel) << "  SubMenu " << yes(b.SubMenu)
        << "  ShoriMenu " << yes(b.ShoriMenu) << "  EditMode " << yes(b.EditMode) << "\n";
    // One line for each of the kBzEvents buzzer events, named by BzList at the same index, with
    // the WAV file for that event.
    for (int i = 0; i < kBzEvents; ++i) {
        const TBzSetDat &bz = b.BzDat[i];
        out << "  " << codes::BzList().at(i) << ": BzHz " << bz.BzHz << " BzCount " << bz.BzCount << " BzOnTime "
            << bz.BzOnTime << " BzOffTime " << bz.BzOffTime << " WavFile " << quoted(b.WavFile[i]) << "\n";
    }
    const TBluetoothDat &bt = b.BtDat;
    out << "  Bluetooth: DevName " << quoted(bt.DevName) << " Mode " << bt.Mode << " Adr " << quoted(bt.Adr)
        << " TimeOut " << bt.TimeOut << " Security " << bt.Security << " PassKey " << quoted(bt.PassKey) << "\n";
}

void dumpMasters(const TBaseSetDat &b, QTextStream &out) {
    out << "[マスター] " << b.MstCount << "\n";
    // Masters are numbered from 1 in the listing, and MstCount decides how many entries of MstDat
    // are shown.
    for (int i = 0; i < b.MstCount; ++i) {
        const TMstDat &m = b.MstDat[i];
        // QDSize always prints five values.
        out << "  " << i + 1 << " " << quoted(m.MFName) << " QDNum " << m.QDNum << " KeySize " << m.KeySize
            << " QDSize " << list(m.QDSize.data(), 5) << " UseCount " << m.UseCount << "\n";
    }
}

// index is zero-based and prints one-based, under a group-item or a data-item label.
void dumpItem(const TKoData &k, bool group, int index, QTextStream &out) {
    out << "    " << (group ? "グループ項目 " : "データ項目 ") << index + 1 << " " << quoted(k.KName) << "\n";
    out << "      KDType " << coded(codes::DataType(), k.KDType) << "  KDInpMode "
        << coded(codes::InputMethod(), k.KDInpMode) << "  KDSaveFlg " << yes(k.KDSaveFlg) << "  KDLen " << k.KDLen
        << "  KDSize " << k.KDSize << "\n";
    out << "      KDMax " << k.KDMax << "  KDMin " << k.KDMin << "  KDefType " << QChar::fromLatin1(k.KDefType)
        << "  KDefDat " << quoted(k.KDefDat) << "  KDouble " << coded(codes::Double(), k.KDouble) << "  KDNext "
        << k.KDNext << "  KDNextTm " << k.KDNextTm << "\n";
    // Four colour letters in a row with no separator, in the order KNf, KNb, KDf, KDb.
    out << "      colours " << QChar::fromLatin1(codes::Colour().letter(k.KNfColor))
        << QChar::fromLatin1(codes::Colour().letter(k.KNbColor)) << QChar::fromLatin1(codes::Colour().letter(k.KDfColor))
        << QChar::fromLatin1(codes::Colour().letter(k.KDbColor)) << "\n";
    // The barcode line and its check and split lines appear only when KBar is not empty, even if
    // KBDatChk or FWDatChk is set.
    if (!k.KBar.isEmpty()) {
        out << "      barcode KBar " << k.KBar << "  KBarUser " << quoted(k.KBarUser) << "  KBMax " << k.KBMax
            << "  KBMin " << k.KBMin << "  KBFmt " << coded(codes::BarFormat(), k.KBFmt) << "\n";
        if (k.KBDatChk)
            out << "      check KBChkDNo " << k.KBChkDNo << " KBChkAi " << quoted(k.KBChkAi) << " KBChkTop "
                << k.KBChkTop << " KBChkLen " << k.KBChkLen << " KBCmpID " << QChar::fromLatin1(k.KBCmpID)
                << " KBChkStr " << quoted(k.KBChkStr) << " KBChkNgMd " << k.KBChkNgMd << "\n";
        if (k.FWDatChk)
            out << "      split FWCount " << k.FWCount << " FWDstKo " << list(k.FWDstKo.data(), kMaxKo) << "\n";
    }
    if (k.KMstFlag)
        out << "      master KMFNo " << k.KMFNo << " KMFKeySet " << yes(k.KMFKeySet) << " " << k.KMFKeyTop << "/"
            << k.KMFKeyLen << " KMstChk " << yes(k.KMstChk) << " DspQDNo " << k.DspQDNo << " SaveQDNum "
            << k.SaveQDNum << " QDNo " << list(k.QDNo.data(), 5) << " SDNo " << list(k.SDNo.data(), 5) << "\n";
}

// GetTermFld is called with the job before TermFileFld is read, so the layout printed is the one
// it leaves there; this is why the job and the set are taken non-const.
void dumpLayout(TGyData &job, QTextStream &out) {
    GetTermFld(job);
    const TTermFileFld &f = job.TermFileFld;
    // Width prints exactly Count values.
    out << "    レコード: Count " << f.Count << "  Width " << list(f.Width.data(), f.Count) << "  HtNoFldNo "
        << f.HtNoFldNo << "  GKTopFldNo " << f.GKTopFldNo << "  DKTopFldNo " << f.DKTopFldNo << "  TSFldNo "
        << f.TSFldNo << "\n";
}

void dumpJob(TGyData &job, int index, const ProtocolList &protocols, QTextStream &out) {
    out << "  業務 " << index + 1 << " " << quoted(job.GyName) << "  " << coded(codes::GyMode(), job.GyMode) << "\n";
    // Collecting modes show their file, items and record layout, and transfer modes show their
    // file name and protocol. Add-in jobs show their program name, and any other mode prints only
    // the heading line.
    switch (job.GyMode) {
    case GyCollect:
    case GyItemQty:
    case GyBarInfo:
        out << "    FName " << quoted(job.FName) << "  AddIDChk " << yes(job.AddIDChk) << "  TStamp "
            << coded(codes::TimeStamp(), job.TStamp) << "  TSLoc " << coded(codes::TimeStampLoc(), job.TSLoc)
            << "  DaAddNum " << yes(job.DaAddNum) << "  DspTotal " << yes(job.DspTotal) << "\n";
        // Both item loops stop at kMaxKo even if GrCount or DaCount is larger.
        for (int k = 0; k < job.GrCount && k < kMaxKo; ++k)
            dumpItem(job.GrKoDa[k], true, k, out);
        for (int k = 0; k < job.DaCount && k < kMaxKo; ++k)
            dumpItem(job.DaKoDa[k], false, k, out);
        dumpLayout(job, out);
        break;
    case GySend:
    case GyReceive:
    case GyRemote:
        out << "    RName " << quoted(job.RName) << "  RcvProto " << job.RcvProto << " "
            << (job.RcvProto >= 0 && job.RcvProto < protocols.count() ? protocols.at(job.RcvProto).caption : QString())
            << "\n";
        break;
    case GyAddIn:
        out << "    PName " << quoted(job.PName) << "  AddInCount " << job.AddInCount << "\n";
        break;
    default:
        break;
    }
}

} // namespace

// The order is fixed: base settings, masters, then the jobs numbered from 1. The protocol list is
// fetched once for all jobs.
void dumpJobSet(TJobSet &set, QTextStream &out) {
    dumpBase(set, out);
    dumpMasters(set.BaseSet, out);
    out << "[業務] " << set.GyCount << "\n";
    const ProtocolList protocols = set.protocols();
    for (int i = 0; i < set.GyCount; ++i)
        dumpJob(set.GyData[i], i, protocols, out);
}
