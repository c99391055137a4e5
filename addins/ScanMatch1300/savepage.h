#pragma once
// The page "データ保存": saving on or off, the file, the field count and condition, and ten rows
// that scroll through the fields ("▲"/"▼"), each with its code, position and length.
#include "addins/ScanMatch1300/savedat.h"

#include <QWidget>
#include <array>
#include <functional>

class FileNameEdit;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class TNEdit;

namespace scanmatch {

class SavePage : public QWidget {
public:
    static constexpr int kRows = 10;

    // allowed: the codes the current settings allow; changed: every user change.
    SavePage(std::function<SaveFieldList()> allowed, std::function<void()> changed, QWidget *parent = nullptr);

    void fill(const SaveSettings &save);
    SaveSettings read() const;
    // Rebuilds the rows' lists from the allowed codes, holds every field to its code's rule and
    // shows the rows again.
    void refresh();
    // A control of the row of field index (0-based), scrolled into view.
    enum class Column { Type, Top, Len };
    QWidget *fieldEdit(int index, Column column);

    void UpBtnClick();
    void DownBtnClick();
    int DspTop = 1;   // the first field shown, 1-based

    QCheckBox *DSaveChk;
    FileNameEdit *SaveFileSE;
    TNEdit *SaveFieldsNE;
    QComboBox *SaveTypeCB;

private:
    struct Row {
        QLabel *no;
        QComboBox *type;
        TNEdit *top, *len;
    };
    void showRows();
    void typeChosen(int row, int index);
    int count() const;

    std::function<SaveFieldList()> allowed_;
    std::function<void()> changed_;
    QWidget *group_;
    std::array<Row, kRows> rows_{};
    QList<TSaveDat> fields_ = QList<TSaveDat>(kMaxSaveFields);
};

} // namespace scanmatch
