#pragma once
// TMasterFldForm "フィールド情報設定": the width of the search key and the number and widths of
// the reference data fields of a master file, typed or taken from a master definition of a job
// settings file.
#include "manager/master/masterlayout.h"
#include "manager/model/datatype.h"

#include <QDialog>

#include <array>
#include <optional>
#include <utility>
#include <vector>

class QComboBox;
class QPushButton;
class TNEdit;

namespace master {
// The master definitions of a job set in use (named, of the set's count), with their layouts.
std::vector<std::pair<QString, TMasterLayout>> jobSetLayouts(const TJobSet &set);
} // namespace master

class TMasterFldForm : public QDialog {
    Q_OBJECT
public:
    // Shows the given layout (widths of 0 are left empty; an empty layout shows one reference
    // field).
    explicit TMasterFldForm(const master::TMasterLayout &layout, QWidget *parent = nullptr);

    // The layout confirmed by "確定"; nothing after "キャンセル" or closing.
    const std::optional<master::TMasterLayout> &layout() const { return confirmed_; }

    // Asks for a layout modally, starting from the given one.
    static std::optional<master::TMasterLayout> ask(QWidget *parent, const master::TMasterLayout &start);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FldCntCBChange();
    void OkBtnClick();
    // "ジョブ設定から": a job settings file chosen, its master definitions listed in JobMstCB.
    void FromJobBtnClick();
    void showLayout(const master::TMasterLayout &layout);
    // Enter in an edit: where the focus goes next, when the edit holds a width.
    void enterFrom(QObject *watched);

    TNEdit *KeyFldNE;
    QComboBox *FldCntCB;
    std::array<TNEdit *, 5> FldNE{};
    QPushButton *FromJobBtn;
    QComboBox *JobMstCB;
    std::vector<std::pair<QString, master::TMasterLayout>> jobLayouts_;
    QPushButton *OkBtn;
    QPushButton *CancelBtn;
    std::optional<master::TMasterLayout> confirmed_;
};
