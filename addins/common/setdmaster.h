#pragma once
// The item master display dialog of the matching programs: which master file an item looks up,
// by which field, and which field it shows.
#include "addins/common/filenamerules.h"
#include "addins/common/mstdat.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;
class TNEdit;

// Where the two programs' dialogs differ.
struct DMasterVariant {
    int fileChars;            // 12 or 15
    FileNameRules rules;
    QString cancelText;       // "取消" or "キャンセル"
    bool showKeyCheck;        // the box "検索データが存在しない場合エラー"
    bool changeOnEveryConfirm; // false: "確定" reports a change only after an edit

    static DMasterVariant dataMatch();
    static DMasterVariant scanMatch(bool showKeyCheck);
};

class TSetDMasterForm : public QDialog {
    Q_OBJECT
public:
    // caption: the item name + " ﾏｽﾀｰ参照設定" (or " ﾏｽﾀｰ参照情報表示設定"), set by the main window.
    TSetDMasterForm(const DMasterVariant &variant, const addin::TMstDat &record, const QString &caption,
                    QWidget *parent = nullptr);

    // After "確定": the record, and whether anything was edited since opening.
    const addin::TMstDat &record() const { return record_; }
    bool Change = false;

    void EndBtnClick();

private:
    bool changeOnEveryConfirm_;
    addin::TMstDat record_;
    bool edited_ = false;
    QLineEdit *MstFileSE;
    TNEdit *KeyFldNE;
    TNEdit *DspFldNE;
    QCheckBox *KeyExistChk;
};
