#pragma once
// The main window of the two inspection programs (stock in/out and picking) on the add-in frame:
// the pages "動作モード", "データ区分", "伝票区分", "検品マスター", "画面設定" and "処理結果".
// The data class, voucher class and result pages, the information file, the product code
// barcode, the signals and the preview are the same in both and live here; each program builds
// its mode, master and screen pages from these pieces, and adds its own fields and checks.
#include "addins/common/addinmainform.h"
#include "addins/common/inspectionbar.h"
#include "addins/common/inspectionsetting.h"
#include "addins/common/savefield.h"

#include <array>
#include <initializer_list>
#include <utility>

class DataClassPage;
class GamenPanel;
class QCheckBox;
class FileNameEdit;
class QGroupBox;
class QPushButton;
class QRadioButton;
class ResultFileGroup;
class SignalRows;
class TNEdit;
class VoucherClassGroup;

class TInspectionForm : public TAddinMainForm {
    Q_OBJECT
public:
    enum Page { ModePage, DataClassPage, VoucherPage, MasterPage, ScreenPage, ResultPage };

    // What the two programs call differently.
    struct Variant {
        inspectionbar::Form barForm;
        QString masterBox;        // the data class page's master box and file label
        QString masterFile;
        QString firstMode, secondMode;
        QChar productTarget;      // SetBarType of the product code barcode
        QString resultFileMissing;
        QString rowPrefix;        // the result page's controls: "Save" or "Send"
    };

    QWidget *page(Page p) const { return pages_[p]; }
    const GamenPanel *preview() const { return TermPanel; }

protected:
    TInspectionForm(const AddinProgram &program, const Variant &variant, HandshakeKeyOpener open, QWidget *parent);

    // The program's own pages, once built; the shared ones stand between them.
    void addPages(QWidget *mode, QWidget *master, QWidget *screen);

    // Pieces of the program's pages.
    QGroupBox *modeGroup();                       // "動作モード" with its two modes
    QGroupBox *infoFileGroup(QWidget *fields);    // MstFileGB: "ファイル名" and the length rows
    QGroupBox *productGroup();                    // "商品コード" with SCBarBtn
    SignalRows *signalRows();                     // the OK and NG signals and their times
    static QCheckBox *box(const QString &name, const QString &caption);

    bool secondMode() const;                      // "出庫検品" / "ピッキング"
    void setSecondMode(bool on);
    InspectionSetting common() const;
    void fillCommon(const InspectionSetting &s);

    // The checks before and after the program's own: the class pages and the information file;
    // the length edits, each empty or 0 refused with its text; the product barcode, the result
    // file and the rows.
    bool checkHead();
    bool checkLengths(std::initializer_list<std::pair<TNEdit *, QString>> lengths);
    bool checkTail();

    // The program's mode texts, the fields its rows may take and the preview.
    virtual void SetPKDsp() = 0;
    virtual SaveFieldList rowFields() const = 0;
    virtual void DspTermGamen() = 0;
    virtual void editOwnBar(QChar) {}

    void refreshPage(int index) override;
    void SetSaveField();
    void editBar(QChar SetBarType);

    const Variant variant_;
    ::DataClassPage *dataClass_;
    VoucherClassGroup *voucher_;
    ResultFileGroup *result_;
    QGroupBox *MstFileGB = nullptr;
    FileNameEdit *PKMstFileNameSE = nullptr;
    QPushButton *SCBarBtn = nullptr;
    SignalRows *signals_ = nullptr;
    GamenPanel *TermPanel;

private:
    std::array<QWidget *, 6> pages_{};
    QRadioButton *firstMode_ = nullptr, *secondMode_ = nullptr;
    InspectionSetting held_;   // the records the dialogs edit between fills
};

// The glue between a program's settings and the frame: a new job's defaults, the settings read
// from the loaded strings, the strings written, and the fields the rows may take.
template <class Setting> struct InspectionCodec {
    Setting (*defaults)();
    Setting (*read)(QByteArrayView para0, QByteArrayView para1);
    std::optional<QList<QByteArray>> (*build)(const Setting &);
    SaveFieldList (*fields)(const Setting &);
    int setCount;
};

// The main window of a program whose pages show a Setting.
template <class Setting> class TInspectionFormOf : public TInspectionForm {
public:
    virtual Setting setting() const = 0;
    // Fills every page (SetFlag is held meanwhile). A new job keeps the designed texts of the
    // mode-dependent captions until the mode is first changed; a loaded one gets its mode's texts.
    void fill(const Setting &s, bool modeTexts = true) {
        const bool wasSet = SetFlag;
        SetFlag = true;
        fillCommon(s);
        fillOwn(s);
        if (modeTexts)
            SetPKDsp();
        SetSaveField();
        SetFlag = wasSet;
    }

protected:
    TInspectionFormOf(const AddinProgram &program, const Variant &variant, const InspectionCodec<Setting> &codec,
                      HandshakeKeyOpener open, QWidget *parent)
        : TInspectionForm(program, variant, std::move(open), parent), codec_(codec) {}

    // The program's own fields.
    virtual void fillOwn(const Setting &s) = 0;

    void setDefaults() override { fill(codec_.defaults(), false); }
    std::optional<QString> fillFrom(const LoadedPara &loaded) override {
        fill(codec_.read(loaded.para.value(0), loaded.para.value(1)));
        return std::nullopt;
    }
    ParaSet buildPara() const override {
        return {codec_.setCount, codec_.build(setting()).value_or(QList<QByteArray>())};
    }
    SaveFieldList rowFields() const override { return codec_.fields(setting()); }

private:
    const InspectionCodec<Setting> codec_;
};
