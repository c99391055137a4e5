#pragma once
// The master reference of one item and the job set's master definitions as the master reference
// dialogs edit them, without widgets. The dialogs work on a working copy of the definitions and
// on the dialog's own choice; nothing reaches the job set before the reference is confirmed.
#include "manager/editor/jobeditor.h"
#include "manager/model/datatype.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace masterref {

constexpr int kMaxRefs = 5;
// The job settings file holds the key and reference sizes in two digits.
constexpr int kMaxSize = 99;

// Where the edited item sits: its job, its list (group or data items) and its index there.
struct ItemPlace {
    int job = 0;
    EditList list = EditList::Data;
    int index = 0;
};

// The working copy of the job set's master definitions (MstDat0, MstNum0). Each entry remembers
// the place it had in the job set, so that confirming moves every item's reference along with
// a deletion.
class MasterList {
public:
    // The set's definitions; each UseCount counts the references of the set's items except the
    // one at place, whose reference is being edited.
    MasterList(const TJobSet &set, const ItemPlace &place);

    int count() const { return int(entries_.size()); }
    const TMstDat &at(int i) const { return entries_[i].dat; }
    QStringList names() const;
    // The entry of exactly this name, or -1.
    int find(const QString &name) const;
    bool full() const { return count() >= kMaxMst; }

    // Appends a definition (UseCount 0); its index, or nothing when the list is full.
    std::optional<int> add(const TMstDat &dat);
    // Overwrites the key size, reference count and sizes of entry i.
    void change(int i, const TMstDat &dat);
    enum class Removal { Removed, InUse };
    Removal remove(int i);

    // The set takes the list; every item's master number follows its entry, and the use counts
    // are counted afresh.
    void applyTo(TJobSet &set) const;

private:
    struct Entry {
        TMstDat dat;
        int origin = 0;   // 1-based place in the job set; 0 for an entry added here
    };
    QList<Entry> entries_;
};

// The names of the items that can receive reference data: the edited item and those after it
// in its list (entry k stands for item index + k).
QStringList saveItemNames(const TGyData &job, const ItemPlace &place);

// The reference data of the master sel: "参照データ1" to "参照データn" (none without a master).
QStringList referenceEntries(const MasterList &list, int sel);
// The data reference counts the master sel offers: "0" to "n".
QStringList countEntries(const MasterList &list, int sel);

// What the master reference dialog shows; list selections are positions, -1 for none.
struct Choice {
    bool keySet = false;
    QString keyTop, keyLen;
    int sel = -1;
    bool missingIsError = false;
    bool display = false;
    int displaySel = -1;
    int countSel = 0;
    std::array<int, kMaxRefs> qdSel{-1, -1, -1, -1, -1};
    std::array<int, kMaxRefs> saveSel{-1, -1, -1, -1, -1};
};

// The choice the item at index of its list opens with (the item itself is never changed).
// saveEntries: the number of names saveItemNames gives.
Choice choiceOf(const TKoData &item, int index, const MasterList &list, int saveEntries);
// After another master was chosen or the definitions changed: the selection of the master list
// stays on the list, and the other selections are lowered to fit the chosen master's lists.
void fitToMaster(Choice &choice, const MasterList &list);

enum class Field { KeyTop, KeyLen, Master, Display, Count, Reference, SaveItem, Name, KeySize, Size };

// A refused value: the field to focus (row for the per-row fields) and the message of the box
// "入力エラー".
struct Refusal {
    Field field;
    int row = 0;
    QString message;
    friend bool operator==(const Refusal &, const Refusal &) = default;
};

// "確定": the first thing missing, in the dialog's order.
std::optional<Refusal> check(const Choice &choice);
// Writes the confirmed choice: the set takes the list, the item at place its reference.
void confirm(TJobSet &set, const ItemPlace &place, const MasterList &list, const Choice &choice);

// A digit typed into the partial key's start makes result: taken up to 3500, and 99, 999, 9999.
bool keyStartTakes(const QString &result);

// The master definitions dialog's fields.
struct Definition {
    QString name;
    QString keySize;
    int countSel = 0;   // "1" to "5": the reference data count minus one
    std::array<QString, kMaxRefs> sizes;
};
// An entry as the dialog shows it.
Definition definitionOf(const TMstDat &dat);
// "追加／変更": the first field missing, in the dialog's order.
std::optional<Refusal> checkDefinition(const Definition &def);
// The definition the fields describe (an unreadable number counts as 1); sizes beyond the count
// keep base's.
TMstDat masterOf(const Definition &def, const TMstDat &base = TMstDat());

} // namespace masterref
