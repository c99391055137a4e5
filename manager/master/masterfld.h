#pragma once
// TMasterFldForm "フィールド情報設定": the width of the search key and the number and widths of
// the reference data fields of a master file.
#include "manager/master/masterlayout.h"

#include <QDialog>

#include <array>
#include <optional>

class QComboBox;
class QPushButton;
class TNEdit;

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
    // Enter in an edit: where the focus goes next, when the edit holds a width.
    void enterFrom(QObject *watched);

    TNEdit *KeyFldNE;
    QComboBox *FldCntCB;
    std::array<TNEdit *, 5> FldNE{};
    QPushButton *OkBtn;
    QPushButton *CancelBtn;
    std::optional<master::TMasterLayout> confirmed_;
};
