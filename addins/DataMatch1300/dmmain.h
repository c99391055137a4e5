#pragma once
// The settings window of the data-matching program: the pages "データ区分", "照合条件" and
// "データ保存" on the add-in frame, the records its dialogs edit, and the strings it saves.
#include "addins/DataMatch1300/dmdat.h"
#include "addins/common/addinmainform.h"

namespace datamatch {

class ItemsBlock;
class MatchPage;
class SavePage;
struct Problem;

class TDataMatchForm : public TAddinMainForm {
    Q_OBJECT
public:
    explicit TDataMatchForm(HandshakeKeyOpener open, QWidget *parent = nullptr);

    // The settings as the controls and the dialogs' records hold them now.
    Settings settings() const;

    // The dialogs behind the buttons, by their target: SetType "1"-"3", "a"-"c" (items), "M", "C".
    void editBarcode(QChar SetType);
    void editMaster(QChar SetType);
    void editConditions();

protected:
    void setDefaults() override;
    std::optional<QString> fillFrom(const LoadedPara &loaded) override;
    void refreshPage(int index) override;
    bool CheckData() override;
    ParaSet buildPara() const override;

private:
    void fill(const Settings &s);
    void refreshSave();
    // The item or side a target names, its name as typed, and its records.
    QString nameOf(QChar SetType) const;
    TItem *itemOf(QChar SetType);
    QWidget *pageOf(const Problem &problem) const;
    QWidget *fieldOf(const Problem &problem) const;

    Settings s_;
    QWidget *dataClassPage_;
    ItemsBlock *dataClass_;
    MatchPage *match_;
    SavePage *save_;
};

} // namespace datamatch
