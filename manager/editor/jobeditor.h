#pragma once
// The job editor without its window: its document (the job set, the Closed/Open state, the
// change flag and the file commands), what the editor shows of it (the current job and, per job,
// the current item: view state, not the set's), what the state enables, the two clipboard stacks
// and the list operations on jobs and items. TSetGyForm shows this state and forwards every
// command here.
#include "manager/editor/clipstack.h"
#include "manager/editor/jobsetdocument.h"
#include "manager/model/datatype.h"
#include "manager/model/itemrules.h"

#include <QString>

#include <memory>

// The three lists of the editor (TmpList: the list the last right click was in).
enum class EditList { Jobs = 0, Group = 1, Data = 2 };

// The two pages of the editor (DspList).
enum class EditPage { Base = 0, Job = 1 };

// Which commands and parts of the window are available.
struct EditorEnabling {
    bool NewTBtn = true, OpenTBtn = true, SaveTBtn = false, SDataTBtn = false, SGDatTBtn = false,
         RGDatTBtn = true, CloseTBtn = false, EndTBtn = true;
    bool RehearseTBtn = false;   // "業務テスト"
    bool GyNewBtn = false, GyDelBtn = false, GrNewBtn = false, GrDelBtn = false, DaNewBtn = false,
         DaDelBtn = false;
    bool pages = false;     // the page selector and the selected page
    bool jobSide = false;   // the job list and the screen preview
};

// The entries of the pop-up menu of one list.
struct PopupEnabling {
    bool New = true, Delete = false, Cut = false, Copy = false, Insert = false, Overwrite = false;
};

class JobEditor {
public:
    // An editor of a document of its own.
    JobEditor();
    // An editor of a document that lives elsewhere (and outlives the editor).
    explicit JobEditor(JobSetDocument &document);
    JobEditor(JobEditor &&) noexcept;
    ~JobEditor();

    JobSetDocument &document() { return *doc_; }
    const JobSetDocument &document() const { return *doc_; }
    TJobSet &set() { return doc_->set(); }
    const TJobSet &set() const { return doc_->set(); }

    // ---- State ----
    bool EditFlag() const { return doc_->isOpen(); }
    bool ChangeFlag() const { return doc_->ChangeFlag(); }
    // A change made by the user on the page shown: sets ChangeFlag unless the window is filling
    // its controls, and tells the document's other views which job or the base settings.
    void changed();
    bool SetFlag() const { return setFlag_ > 0; }
    // Held while the window fills its controls from the model; nests.
    class Filling {
    public:
        explicit Filling(JobEditor &editor) : editor_(editor) { ++editor_.setFlag_; }
        ~Filling() { --editor_.setFlag_; }
        Filling(const Filling &) = delete;
        Filling &operator=(const Filling &) = delete;

    private:
        JobEditor &editor_;
    };

    // "業務設定", with the file name or "新規作成" while a set is open.
    QString caption() const;
    EditPage page() const { return page_; }
    void setPage(EditPage page) { page_ = page; }
    EditorEnabling enabling() const;

    // ---- Transitions ----
    // "新規作成": a new job set, open and unchanged.
    void newSet();
    // "閉じる": closed and unchanged. The clipboards go with the set they were filled from.
    void close();
    // Closed first, as "開く" and "業務設定受信" do before the document reads the file.
    void enterClosed();
    // A job set read whole from fileName replaces the current one: open and unchanged, the
    // clipboards emptied, job 0 current.
    void opened(TJobSet set, const QString &fileName);

    // ---- Jobs ----
    int GyCount() const { return doc_->GyCount(); }
    int TmpGyNo() const { return TmpGyNo_; }
    TGyData &currentJob() { return set().GyData[TmpGyNo_]; }
    const TGyData &currentJob() const { return set().GyData[TmpGyNo_]; }
    // Makes the job current (limited to the jobs there are) and applies its mode rules.
    void selectJob(int index);
    bool canAddJob() const { return doc_->GyCount() < kMaxGy; }
    // A new job from the template in the next free slot, made current. False at the limit.
    bool addJob(const TAddGyDat &tmpl);
    // The job at index becomes current and is deleted (at least 2 jobs).
    bool deleteJob(int index);
    bool cutJob();
    void copyJob();
    bool insertJob();
    bool overwriteJob();
    // Moves the current job to row to; the jobs in between shift by one place.
    bool moveJob(int to);

    // ---- Items (group and data lists of the current job) ----
    int itemCount(EditList list) const;
    // The current index of the list in the current job.
    int currentItemIndex(EditList list) const;
    TKoData &item(EditList list, int index);
    // The current item of the current job (group or data by TmpGrFlg).
    TKoData &currentItem();
    // Which item of the current job is shown.
    const TKoSelect &shown() const { return shown_[size_t(TmpGyNo_)]; }
    EditList currentItemList() const;
    // The rules of the current item's fields.
    rules::ItemRules currentItemRules();
    void selectItem(EditList list, int index);
    bool canAddItem(EditList list) const;
    // Appends a new item of the type (list position) and makes it current.
    bool addItem(EditList list, const QString &name, int type);
    bool deleteItem(EditList list, int index);
    bool cutItem(EditList list);
    bool copyItem(EditList list);
    bool insertItem(EditList list);
    bool overwriteItem(EditList list);
    bool moveItem(EditList list, int to);
    // Mode 1 data items are fixed: no pop-up menu and no drag and drop.
    bool listEditable(EditList list) const;

    // ---- Pop-up menu ----
    PopupEnabling popup(EditList list) const;
    // The least count of the list for deleting and cutting (jobs 2, group items 1, data items 2).
    static int minCountToRemove(EditList list);

    const ClipStack<TGyData> &jobClipboard() const { return TmpGyDa_; }
    const ClipStack<TKoData> &itemClipboard() const { return TmpKoDa_; }

    // ---- Helpers ----
    // The drop row of a drag: rows are 16 pixels high; y in 16k..16k+15 (k >= 1) drops on
    // topRow + k, any other y on topRow; limited to lastRow.
    static int dropRow(int topRow, int y, int lastRow);

private:
    void changedList();
    int &currentIndexRef(EditList list);
    int &countRef(EditList list);
    std::array<TKoData, kMaxKo> &itemsRef(EditList list);

    std::unique_ptr<JobSetDocument> own_;
    JobSetDocument *doc_;
    int setFlag_ = 0;
    int TmpGyNo_ = 0;
    // The item shown of each job slot; moved with the jobs.
    std::array<TKoSelect, kMaxGy> shown_{};
    EditPage page_ = EditPage::Base;
    ClipStack<TGyData> TmpGyDa_;
    ClipStack<TKoData> TmpKoDa_;
};
