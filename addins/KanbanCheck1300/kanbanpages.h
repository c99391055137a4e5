#pragma once
// The pages of the kanban inspection settings besides the data class: "検品情報" (the delivery
// note's layout in its QR code), "動作設定" (part number barcode, quantity input, signals and
// the screen preview) and "データ保存" (the result file and its fields). Each shows its part of
// the settings and reports every user change with edited().
#include "addins/KanbanCheck1300/kanbansend.h"

#include <QWidget>
#include <array>

class FileNameEdit;
class GamenPanel;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class SignalRows;
class TNEdit;
struct TTermScreen;

namespace kanban {

class NotePage : public QWidget {
    Q_OBJECT
public:
    explicit NotePage(QWidget *parent = nullptr);
    void fill(const Settings &s);
    void read(Settings &s) const;
    QWidget *field(NoteField f) const;

signals:
    void edited();

private:
    std::array<TNEdit *, kNoteFields> edits_{};
    QCheckBox *PageChk;
    QWidget *pagePanel_;
};

class OperationPage : public QWidget {
    Q_OBJECT
public:
    explicit OperationPage(QWidget *parent = nullptr);
    void fill(const Settings &s);
    void read(Settings &s) const;
    void showScreen(const TTermScreen &screen);
    QPushButton *partBarcodeButton() const { return SCBarBtn; }

signals:
    void edited();
    void partBarcodeClicked();
    void okBuzzerClicked();
    void ngBuzzerClicked();

private:
    QPushButton *SCBarBtn;
    QCheckBox *InpCountChk;
    SignalRows *signals_;
    GamenPanel *TermPanel;
};

class SendPage : public QWidget {
    Q_OBJECT
public:
    explicit SendPage(QWidget *parent = nullptr);
    // Fills the page; kinds: what the rows may take under the current data class.
    void fill(const Settings &s, const SaveFieldList &kinds);
    void read(Settings &s) const;
    // SetSendField: the rows again under the kinds of the moment.
    void SetSendField(const SaveFieldList &kinds);
    QWidget *fileField() const;

signals:
    void edited();

private:
    struct Row {
        QLabel *index = nullptr;
        QComboBox *field = nullptr;   // SFieldNCB
        QWidget *panel = nullptr;     // position and length
        TNEdit *top = nullptr;        // FNTopNE
        TNEdit *len = nullptr;        // FNLenNE
    };
    void showRow(int i);
    void applyVisibility();

    bool filling_ = false;
    SaveFieldList kinds_;
    std::array<SendField, kSendFields> fields_;
    QCheckBox *SendFileChk;
    QGroupBox *sendGroup_;
    FileNameEdit *SendFileSE;
    QComboBox *SendFieldsCB;
    std::array<Row, kSendFields> rows_;
};

} // namespace kanban
