#pragma once
// The main window of KanbanCheck1300: the add-in frame with the pages "データ区分", "検品情報",
// "動作設定" and "データ保存". It keeps the records that dialogs edit (the two barcode settings
// and the OK and NG signals); everything else lives in the pages.
#include "addins/KanbanCheck1300/kanbanpara.h"
#include "addins/common/addinmainform.h"

class DataClassPage;

namespace kanban {

class NotePage;
class OperationPage;
class SendPage;

class TKanbanMainForm : public TAddinMainForm {
    Q_OBJECT
public:
    explicit TKanbanMainForm(HandshakeKeyOpener open, QWidget *parent = nullptr);

    // The settings as the window holds them now, and the window showing others.
    Settings settings() const;
    void fill(const Settings &s);

    DataClassPage *dataClassPage() const { return dataClass_; }
    NotePage *notePage() const { return note_; }
    OperationPage *operationPage() const { return operation_; }
    SendPage *sendPage() const { return send_; }

protected:
    void setDefaults() override;
    std::optional<QString> fillFrom(const LoadedPara &loaded) override;
    void refreshPage(int page) override;
    bool CheckData() override;
    ParaSet buildPara() const override;
    void showEvent(QShowEvent *event) override;

private:
    void DspTermGamen();

    QString GyName;
    TBarDat DKBarDat;
    TBarDat SCBarDat;
    TBzDat OkBz;
    TBzDat NgBz;
    bool focusGiven_ = false;
    DataClassPage *dataClass_;
    NotePage *note_;
    OperationPage *operation_;
    SendPage *send_;
};

} // namespace kanban
