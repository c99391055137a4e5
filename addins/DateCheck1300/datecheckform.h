#pragma once
// The main window of DateCheck1300: the add-in frame with the pages "データ区分", "検査条件" and
// "データ保存". It keeps the records that dialogs edit (the data class barcode, the OK and NG
// signals) and reads the AI table of the program's folder when the save rows are recomputed.
#include "addins/DateCheck1300/datecheckpara.h"
#include "addins/common/addinmainform.h"

class DataClassPage;

namespace datecheck {

class InspectPage;
class SavePage;

class TDateCheckMainForm : public TAddinMainForm {
    Q_OBJECT
public:
    // programFolder: where "AiCode.Tbl" is.
    TDateCheckMainForm(HandshakeKeyOpener open, QString programFolder, QWidget *parent = nullptr);

    // The settings as the window holds them now, and the window showing others.
    Settings settings() const;
    void fill(const Settings &s);

protected:
    void setDefaults() override;
    std::optional<QString> fillFrom(const LoadedPara &loaded) override;
    void refreshPage(int page) override;
    bool CheckData() override;
    ParaSet buildPara() const override;

private:
    // SetSaveDat with the AI table as it is now; a table that cannot help is told once.
    void SetSaveDat();

    QString programFolder_;
    TBarDat DKBarDat;
    TBzDat OkBz;
    TBzDat NgBz;
    DataClassPage *dataClass_;
    InspectPage *inspect_;
    SavePage *save_;
};

} // namespace datecheck
