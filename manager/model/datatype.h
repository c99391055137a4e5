#pragma once
// The job set: base settings, master definitions and up to 20 jobs with their items, as the job
// editor holds it and the job settings file carries it. Byte limits count CP932 bytes.
#include <QByteArray>
#include <QList>
#include <QString>
#include <array>
#include <optional>

constexpr int kMaxGy = 20;        // jobs in a set
constexpr int kMaxKo = 10;        // group items, and data items, per job
constexpr int kMaxMst = 20;       // master definitions
constexpr int kBzEvents = 10;     // notification events
constexpr int kAddInLines = 10;   // add-in parameter block elements

// ---- Code tables: index in memory, letter in the file, caption on screen ----

struct TCode {
    int index;
    char letter;
    const char16_t *caption;
};

class TCodeTable {
public:
    TCodeTable(std::initializer_list<TCode> codes, int unknownIndex = 0);
    // The letter of an index; the letter of the unknown index when the index is not in the table.
    char letter(int index) const;
    // The index of a letter; the unknown index for a letter that is not in the table.
    int index(char letter) const;
    QString caption(int index) const;
    int count() const { return int(codes_.size()); }
    QList<QString> captions() const;

private:
    QList<TCode> codes_;
    int unknownIndex_;
};

namespace codes {
const TCodeTable &GyMode();       // A B s S R r J b X
const TCodeTable &DataType();     // A B C a b c W X Y Z
const TCodeTable &InputMethod();  // N K B W; an unknown letter reads as 3
const TCodeTable &Double();       // N G F
const TCodeTable &Colour();       // B W R G b C M Y
const TCodeTable &TimeStamp();    // N D T W
const TCodeTable &TimeStampLoc(); // T L; an unknown letter reads as 1
const TCodeTable &BarSMode();     // F M C
const TCodeTable &SendDel();      // 0 1 2
const TCodeTable &BarFormat();    // N K : ; S T C A
const TCodeTable &Protocol();     // U C R B X Y (the fixed letters; see ProtocolList)
const QList<QString> &BzList();   // the ten notification events
} // namespace codes

enum GyModeIndex { GyCollect = 0, GyItemQty, GySend, GySendAll, GyReceive, GyRemote, GyBarInfo,
                   GyBarTest, GyAddIn };
enum DataTypeIndex { KdString = 0, KdDigitsZero, KdDigits, KdUnsigned, KdSigned, KdAmount,
                     KdDateLong, KdDateShort, KdDateMonth, KdTime };
constexpr int kBluetoothProtocol = 3;

// The transfer protocols of a job set: four fixed entries and the add-in communication programs.
struct TProtocol {
    char letter;
    QString caption;
};
class ProtocolList {
public:
    ProtocolList(const QString &comPrg1, const QString &comPrg2);
    int count() const { return int(entries_.size()); }
    const TProtocol &at(int index) const { return entries_.at(index); }
    // The letter of an index; "2" for any index outside the list.
    char letter(int index) const;
    // The index of a letter: U 0, C 1, R 2, B 3, X 4, Y 5, others 0; limited to the last entry.
    int index(char letter) const;

private:
    QList<TProtocol> entries_;
};
// A communication program is listed when it is longer than 4 bytes and ends in ".PD4".
bool isComPrgListed(const QString &name);

// ---- Records ----

struct TBzSetDat {
    int BzHz = 1;
    int BzCount = 1;
    int BzOnTime = 1;
    int BzOffTime = 1;
};

struct TMstDat {
    QString MFName;
    int QDNum = 1;
    int KeySize = 13;
    std::array<int, 5> QDSize{10, 10, 10, 10, 10};
    int UseCount = 0;   // recomputed on reading, not stored
};

struct TBluetoothDat {
    QString DevName = QStringLiteral("VAZ-1300");
    int Mode = 0;        // 0 master, 1 slave
    QString Adr;         // up to 12 hexadecimal digits
    int TimeOut = 5;     // seconds, 1-255
    int Security = 1;    // 1 none, 2 service, 3 link
    QString PassKey = QStringLiteral("4718253906172835");
};

struct TBaseSetDat {
    int APOffTime = 30;
    int Bar2Read = 30;
    int BarSMode = 0;
    int DspErrTime = 20;
    int DataFtp = 1;
    int SendDel = 0;
    bool SubMenu = true;
    bool ShoriMenu = true;
    bool EditMode = true;
    std::array<TBzSetDat, kBzEvents> BzDat;
    std::array<QString, kBzEvents> WavFile;
    int MstCount = 0;
    std::array<TMstDat, kMaxMst> MstDat;
    TBluetoothDat BtDat;
};

struct TKoData {
    QString KName;
    int DspNX = 0, DspNY = 0;
    int KNfColor = 0, KNbColor = 0;
    int DspDX = 0, DspDY = 0;
    int KDSize = 0;
    int KDfColor = 0, KDbColor = 0;
    bool KDSaveFlg = false;
    int KDInpMode = 0;
    int KDType = 0;
    int KDLen = 0;
    QString KDMax;
    QString KDMin;
    char KDefType = '0';
    QString KDefDat;
    int KDouble = 0;
    int KDNext = 0;
    int KDNextTm = 0;
    // Barcode reading
    QString KBar;
    QString KBarUser;
    int KBMax = 0, KBMin = 0;
    bool KBGTIN = false;
    bool KBItfDelCD = false, KBStfDelCD = false, KBNW7DelCD = false, KBC39DelCD = false;
    int KBFmt = 0;
    bool KBDatChk = false;
    int KBChkDNo = 0;
    QString KBChkAi;
    int KBChkTop = 0, KBChkLen = 0;
    char KBCmpID = '0';
    QString KBChkStr;
    int KBChkNgMd = 0;
    char KBCmpMode = '\0';   // derived when the file is written
    bool FWDatChk = false;
    int FWCount = 0;
    std::array<int, kMaxKo> FWDstKo{};
    std::array<int, kMaxKo> FWTop{};
    std::array<int, kMaxKo> FWLength{};
    std::array<int, kMaxKo> FWDatNo{};
    std::array<QString, kMaxKo> FWAiCd;
    // Master reference
    bool KMstFlag = false;
    int KMFNo = 0;
    bool KMFKeySet = false;
    int KMFKeyTop = 0, KMFKeyLen = 0;
    bool KMstChk = false;
    int DspQDNo = 0;
    int SaveQDNum = 0;
    std::array<int, 5> QDNo{};
    std::array<int, 5> SDNo{};
};

struct TTermFileFld {
    int Count = 0;
    std::array<int, 25> Width{};
    std::array<QString, 23> KName;
    int HtNoFldNo = 0;
    int GKTopFldNo = 0;
    int GKFldCnt = 0;
    std::array<int, kMaxKo> GKFldNo{};
    int DKTopFldNo = 0;
    int DKFldCnt = 0;
    std::array<int, kMaxKo> DKFldNo{};
    int TSFldNo = 0;
};

// A job's add-in block while its program name is another: the program the block was set up for,
// and the block, which comes back when the name returns to that program. Held in memory only.
struct TAddInAside {
    QString PName;
    int AddInCount = 0;
    std::array<QByteArray, kAddInLines> AddInData;
};

struct TGyData {
    QString GyName;
    int GyMode = 0;
    bool DspTotal = false;
    QString PName;
    QString RName;
    int RcvProto = 0;
    QString FName;
    bool AddIDChk = false;
    int TStamp = 0;
    int TSLoc = 0;
    int GrCount = 0;
    int DaCount = 0;
    bool DaAddNum = false;
    std::array<TKoData, kMaxKo> GrKoDa;
    std::array<TKoData, kMaxKo> DaKoDa;
    std::array<int, kMaxKo> GrPgKoYn{};
    std::array<int, kMaxKo> DaPgKoYn{};
    TTermFileFld TermFileFld;
    int AddInCount = 0;
    std::array<QByteArray, kAddInLines> AddInData;   // CP932 bytes, opaque
    std::optional<TAddInAside> AddInAside;           // not written
};

// The item an editor shows in a job: the view's state, never part of the job set nor its file.
struct TKoSelect {
    bool TmpGrFlg = false;   // a group item
    int TmpGrNo = 0;
    int TmpDaNo = 0;
    friend bool operator==(const TKoSelect &, const TKoSelect &) = default;
};

struct TAddGyDat {
    QString GyName = QStringLiteral("新しい業務");
    int GyMode = 0;
    bool DspTotal = false;
    QString PName;
    QString RName;
    int RcvProto = 1;
    QString FName;
    bool AddIDChk = false;
    int TStamp = 0;
    int TSLoc = 1;
    int AddInCount = 0;
    std::array<QByteArray, kAddInLines> AddInData = defaultAddInData();

    static std::array<QByteArray, kAddInLines> defaultAddInData();
};

struct TAddKoDat {
    bool GrFlg = false;
    QString KName;
    int KDType = 0;
};

// One job set, as held by the job editor.
struct TJobSet {
    std::array<TGyData, kMaxGy> GyData;
    int GyCount = 1;
    bool ChangeFlag = false;
    QString ComPrg1;
    QString ComPrg2;
    TBaseSetDat BaseSet;

    ProtocolList protocols() const { return ProtocolList(ComPrg1, ComPrg2); }
};

// ---- Construction ----

// A new item with the label and the defaults of its type (a letter of the data type table).
void InitKoData(TKoData &item, const QString &name, char typeLetter);
// A new job from the new-job template.
void InitGyData(TGyData &job, const TAddGyDat &tmpl);
// A new single-job set.
void InitSetData(TJobSet &set);
TJobSet newJobSet();

// The mode rules kept whenever a job is shown or saved (modes 1 and 6). "入力後移動" keeps only
// what the file can hold: in mode 1 the item code goes on to the quantity or past it, the
// quantity past the last item; in mode 6 every item goes on to the next.
void applyModeRules(TGyData &job);
// In modes 1 and 6 the first data item is the one shown; other modes keep what is.
void applyModeRules(const TGyData &job, TKoSelect &shown);

// ---- Derived values ----

// The record layout of the job's data file.
void GetTermFld(TGyData &job);
// Screen lines of one item's data (1-9).
int itemDataLines(const TGyData &job, const TKoData &item, bool group);
// The screen page that shows item n of the group or data list: its first item (-1 when the job
// has no items of that kind) and the lines of every item in use (0 for unused positions).
struct TItemPage {
    int first = -1;
    std::array<int, kMaxKo> lines{};
};
TItemPage itemPage(const TGyData &job, bool group, int n);
// Fill GrPgKoYn / DaPgKoYn and return the index of the first item of the page that shows item n;
// -1 when the job has no items of that kind.
int GetGrPage(TGyData &job, int n);
int GetDaPage(TGyData &job, int n);
