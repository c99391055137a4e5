#pragma once
// The page "処理結果" of the two inspection programs: whether results are saved, the file's name,
// the number of fields and the ten rows of a field letter and its length. The rows offer what the
// window's settings allow at the moment (SetSaveField); the page keeps each row's letter.
#include "addins/common/savefield.h"

#include <QWidget>
#include <array>

class FileNameEdit;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;

class ResultFileGroup : public QWidget {
    Q_OBJECT
public:
    // prefix names the controls: "Save" (SaveFileChk, SaveFileSE, SaveFieldsCB) or "Send".
    explicit ResultFileGroup(const QString &prefix, QWidget *parent = nullptr);

    bool saving() const;
    QString fileName() const;
    int count() const;                    // 1-10
    QList<QByteArray> codes() const;      // the ten rows' letters

    // Fills the controls; the rows follow at the next SetSaveField.
    void fill(bool saving, const QString &fileName, int countIndex, const QList<QByteArray> &codes);
    // The rows offer the list: a letter it does not allow becomes its first, each row shows its
    // letter's length, rows 1 ... count are shown.
    void SetSaveField(const SaveFieldList &list);

    FileNameEdit *fileEdit;
    QCheckBox *fileBox;

signals:
    // The box was ticked or the count changed: the rows want the allowed fields again.
    void rowsWanted();

private:
    struct Row {
        QLabel *index = nullptr;    // pFIndex
        QComboBox *field = nullptr; // pSField
        QLabel *length = nullptr;   // pFCount
    };
    void rowChosen(int row, int entry);

    bool filling_ = false;
    QGroupBox *group_;
    QComboBox *countList_;
    std::array<Row, 10> rows_{};
    QList<QByteArray> codes_;
    SaveFieldList list_;
};
