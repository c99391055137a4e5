/*
 * Runs one job of the editor's job set on the PC as the terminal would, starting on the job menu.
 * A job number typed there starts a `rehearsal::Rehearsal` in `run_` through `startJob`. Each key
 * or scan input then goes through `run_->enter` to `showStep`, which fills the message label, the
 * log and the terminal's message line. Whether `run_` holds a value is the one sign of menu or
 * job: `refresh` derives the buttons, symbology choices, screen and status from it, so it follows
 * every change to `run_`. The document's signals send the form back to the menu or restart the
 * running job.
 */
#include "manager/rehearsal/rehearsalform.h"

#include "common/ui/filedialogs.h"
#include "common/ui/fonts.h"
#include "common/ui/gamenpanel.h"
#include "manager/rehearsal/screentext.h"
#include "manager/rehearsal/script.h"

#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

using namespace rehearsal;

namespace {

// `setAutoDefault(false)` keeps these buttons from becoming the dialog's default on focus, so
// Enter is left to the input's `returnPressed` and is not also taken as a button press.
QPushButton *button(QWidget *parent, const char *name, const QString &text) {
    auto *b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    return b;
}

QListWidget *textList(QWidget *parent, const char *name) {
    auto *l = new QListWidget(parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setWordWrap(true);
    // The lists never take the focus, so typing and F2 stay with the input.
    l->setFocusPolicy(Qt::NoFocus);
    return l;
}

} // namespace

TRehearsalForm::TRehearsalForm(const JobSetDocument &document, TEnvironment environment, QWidget *parent)
    : QDialog(parent), doc_(document), env_(std::move(environment)) {
    setObjectName(QStringLiteral("TRehearsalForm"));
    setWindowTitle(QStringLiteral("業務テスト"));
    setFont(ui::japaneseFont(9));

    gamen_ = new GamenPanel(this);
    gamen_->setObjectName(QStringLiteral("Gamen"));
    // The terminal panel keeps its own size; the message label below it is a little wider than the
    // panel so long answers wrap under it.
    gamen_->setFixedSize(gamen_->sizeHint());
    message_ = new QLabel(this);
    message_->setObjectName(QStringLiteral("MsgLabel"));
    message_->setWordWrap(true);
    message_->setFixedWidth(gamen_->width() + 60);
    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("StatusLabel"));

    auto *inputBox = new QGroupBox(QStringLiteral("入力"), this);
    input_ = new QLineEdit(inputBox);
    input_->setObjectName(QStringLiteral("InputSE"));
    // Input methods are on so Japanese text can be typed as an item's value.
    input_->setAttribute(Qt::WA_InputMethodEnabled, true);
    symbologies_ = new QComboBox(inputBox);
    symbologies_->setObjectName(QStringLiteral("BarCB"));
    keyBtn_ = button(inputBox, "KeyBtn", QStringLiteral("キー入力(Enter)"));
    scanBtn_ = button(inputBox, "ScanBtn", QStringLiteral("読取(F2)"));
    auto *grid = new QGridLayout(inputBox);
    grid->addWidget(input_, 0, 0, 1, 2);
    grid->addWidget(keyBtn_, 1, 0);
    grid->addWidget(new QLabel(QStringLiteral("読取バーコード"), inputBox), 2, 0);
    grid->addWidget(symbologies_, 2, 1);
    grid->addWidget(scanBtn_, 3, 1);
    grid->addWidget(new QLabel(QStringLiteral("<GS> <TAB> <CR> で区切り文字"), inputBox), 4, 0, 1, 2);

    notes_ = textList(this, "NoteList");
    log_ = textList(this, "LogList");
    folder_ = new QLabel(this);
    folder_->setObjectName(QStringLiteral("FolderLabel"));
    folder_->setWordWrap(true);
    menuBtn_ = button(this, "MenuBtn", QStringLiteral("業務メニュー"));
    folderBtn_ = button(this, "FolderBtn", QStringLiteral("保存先..."));
    endBtn_ = button(this, "EndBtn", QStringLiteral("終了"));

    auto *left = new QVBoxLayout;
    left->addWidget(new QLabel(QStringLiteral("VAZ－１３００画面"), this));
    left->addWidget(gamen_, 0, Qt::AlignHCenter);
    left->addWidget(message_);
    left->addWidget(status_);
    left->addStretch(1);
    auto *right = new QVBoxLayout;
    right->addWidget(inputBox);
    right->addWidget(new QLabel(QStringLiteral("入力の記録"), this));
    right->addWidget(log_, 2);
    right->addWidget(new QLabel(QStringLiteral("端末が決めること（ここでは働きません）"), this));
    right->addWidget(notes_, 1);
    right->addWidget(folder_);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(menuBtn_);
    buttons->addWidget(folderBtn_);
    buttons->addStretch(1);
    buttons->addWidget(endBtn_);
    right->addLayout(buttons);
    auto *top = new QHBoxLayout(this);
    top->addLayout(left);
    top->addLayout(right, 1);
    resize(620, 440);

    connect(input_, &QLineEdit::returnPressed, this, &TRehearsalForm::KeyBtnClick);
    // While a job runs, the terminal screen is redrawn on every keystroke so the item shows what
    // is typed; on the menu nothing is redrawn.
    connect(input_, &QLineEdit::textChanged, this, [this] {
        if (run_)
            showScreen();
    });
    connect(keyBtn_, &QPushButton::clicked, this, &TRehearsalForm::KeyBtnClick);
    connect(scanBtn_, &QPushButton::clicked, this, &TRehearsalForm::ScanBtnClick);
    connect(menuBtn_, &QPushButton::clicked, this, &TRehearsalForm::MenuBtnClick);
    connect(folderBtn_, &QPushButton::clicked, this, &TRehearsalForm::FolderBtnClick);
    connect(endBtn_, &QPushButton::clicked, this, &QWidget::close);
    // `showMenu` also clamps `menuPage_` and calls `refresh`, so every widget starts in its menu
    // state before the document's signals can arrive.
    showMenu();
    input_->setFocus();

    // The document's jobs and base settings, as the editor changes them.
    connect(&doc_, &JobSetDocument::reset, this, &TRehearsalForm::jobsChanged);
    connect(&doc_, &JobSetDocument::closed, this, &TRehearsalForm::jobsChanged);
    connect(&doc_, &JobSetDocument::jobAdded, this, &TRehearsalForm::jobsChanged);
    connect(&doc_, &JobSetDocument::jobRemoved, this, &TRehearsalForm::jobsChanged);
    connect(&doc_, &JobSetDocument::jobMoved, this, &TRehearsalForm::jobsChanged);
    connect(&doc_, &JobSetDocument::jobChanged, this, &TRehearsalForm::jobChanged);
    // The base settings belong to no single job, so -1 is passed, which `jobChanged` takes as
    // touching whatever job runs.
    connect(&doc_, &JobSetDocument::baseChanged, this, [this] { jobChanged(-1); });
}

TRehearsalForm::~TRehearsalForm() = default;

// Jobs added, removed, moved or the document reset may change which number is which, so any
// running job is dropped rather than restarted; the log line is written only when a job was
// running.
void TRehearsalForm::jobsChanged() {
    if (run_)
        log(QStringLiteral("業務設定が変更されました"));
    showMenu();
}

void TRehearsalForm::jobChanged(int job) {
    // Ignored on the menu and for a change to another job; -1 (base settings) or the running job's
    // own index restarts it.
    if (!run_ || (job >= 0 && job != runJob_))
        return;
    log(QStringLiteral("業務設定が変更されました"));
    // `startJob` builds a new `Rehearsal` from the job as it now stands, so the test begins again
    // at its first item.
    startJob(runJob_);
}

void TRehearsalForm::log(const QString &line) {
    log_->addItem(line);
    log_->scrollToBottom();
}

void TRehearsalForm::showScreen() {
    // The job's screen shows the current input text; its message line is replaced with the answer
    // to the last input, which the `Rehearsal` does not keep.
    TTermScreen screen = run_->screen(input_->text());
    screen.MsgLabel = termMessage_;
    gamen_->setScreen(screen);
}

void TRehearsalForm::showMenu() {
    // Dropping `run_` ends the job; from here on every handler sees the menu state.
    run_.reset();
    runJob_ = -1;
    termMessage_ = TTermLabel();
    // Keeps the page in range when the job set shrinks: page 3 with only two pages left becomes
    // page 1.
    menuPage_ = std::min(menuPage_, menuPages(set()) - 1);
    gamen_->setScreen(menuScreen(set(), menuPage_));
    input_->clear();
    input_->setPlaceholderText(QStringLiteral("業務番号"));
    notes_->clear();
    notes_->addItem(QStringLiteral("業務メニューの画面の形は端末の業務プログラムが決めます。ここでは番号と業務名を並べています。"));
    message_->setText(QStringLiteral("業務番号を入力して Enter を押してください。"));
    message_->setStyleSheet({});
    refresh();
}

void TRehearsalForm::startJob(int job) {
    // `emplace` replaces any `Rehearsal` already held. When the job is blocked, the reason is
    // shown and `run_` is emptied again, so the menu stays as it was.
    run_.emplace(set(), job, env_);
    if (!run_->blocked().isEmpty()) {
        message_->setText(run_->blocked());
        run_.reset();
        return;
    }
    runJob_ = job;
    // The job number is shown 1-based, as it was typed on the menu.
    log(QStringLiteral("業務 %1 「%2」").arg(job + 1).arg(run_->job().GyName));
    notes_->clear();
    notes_->addItems(run_->notes());
    if (!run_->dataFileProblem().isEmpty())
        notes_->addItem(run_->dataFileProblem());
    input_->setPlaceholderText({});
    message_->setText({});
    // The previous job's answer must not stay on the new job's message line.
    termMessage_ = TTermLabel();
    refresh();
}

void TRehearsalForm::refresh() {
    const bool running = run_.has_value();
    // The data folder can be changed only on the menu; a running job keeps the folder it was
    // started with.
    folderBtn_->setEnabled(!running);
    menuBtn_->setEnabled(running);
    symbologies_->clear();
    if (running) {
        // Each scan letter becomes a combo entry carrying the letter's code as its data. The
        // letter itself is shown when `symbologyCaption` has no caption for it.
        for (QChar letter : run_->scanLetters()) {
            const char code = char(letter.unicode());
            const QString caption = symbologyCaption(code);
            symbologies_->addItem(caption.isEmpty() ? QString(letter) : caption, QVariant(int(code)));
        }
        showScreen();
        const auto &file = run_->dataFile();
        // When the job has a data file, its name and record count are shown; otherwise the status
        // says nothing is saved.
        status_->setText(file ? QStringLiteral("%1  登録件数 %2").arg(file->name()).arg(run_->recordCount())
                              : QStringLiteral("保存しません"));
    } else {
        status_->clear();
    }
    // On the menu the combo was just cleared, so scanning is disabled there as well as for jobs
    // that read no barcode.
    symbologies_->setEnabled(symbologies_->count() > 0);
    scanBtn_->setEnabled(symbologies_->count() > 0);
    folder_->setText(QStringLiteral("保存先: ") + QDir::toNativeSeparators(env_.dataFolder));
}

void TRehearsalForm::KeyBtnClick() {
    const QString text = input_->text();
    if (!run_) {
        bool isNumber = false;
        const int job = text.toInt(&isNumber);
        // On the menu, an empty Enter turns the page when there is more than one, wrapping around:
        // with 3 pages, page 2 goes to page 0.
        if (text.isEmpty() && menuPages(set()) > 1) {
            menuPage_ = (menuPage_ + 1) % menuPages(set());
            showMenu();
        } else if (isNumber && job >= 1 && job <= set().GyCount) {
            startJob(job - 1);
        } else {
            message_->setText(QStringLiteral("業務番号は 1～%1 です。").arg(set().GyCount));
        }
        // The menu input is cleared in every case, so a wrong number must be typed again.
        input_->clear();
        return;
    }
    const TInput in{TInput::Kind::Key, text, 0};
    showStep(in, run_->enter(in));
}

void TRehearsalForm::ScanBtnClick() {
    // F2 reaches this from anywhere, so it does nothing on the menu or when no symbology is
    // chosen.
    if (!run_ || symbologies_->currentIndex() < 0)
        return;
    // The typed `<GS>`, `<TAB>` and `<CR>` become their characters before the input reaches the
    // job; the letter is the chosen combo entry's code.
    const TInput in{TInput::Kind::Scan, unescapeScan(input_->text()), char(symbologies_->currentData().toInt())};
    showStep(in, run_->enter(in));
}

void TRehearsalForm::showStep(const TInput &input, const TStep &step) {
    const QString what = input.kind == TInput::Kind::Key
        ? QStringLiteral("キー「%1」").arg(input.text)
        : QStringLiteral("読取 %1「%2」").arg(symbologyCaption(input.letter), input.text);
    QStringList lines = step.messages;
    // A refusal's text goes on the terminal's message line white on red, otherwise the master's
    // display text black on yellow; an empty display text hides the line.
    termMessage_ = step.refusal ? messageLine(step.refusal->text, MessageKind::Refusal)
                                : messageLine(step.display, MessageKind::Display);
    if (step.refusal) {
        lines.prepend(QStringLiteral("NG %1: %2").arg(step.refusal->rule, step.refusal->text));
        message_->setStyleSheet(QStringLiteral("color: #c00000;"));
        // After a refusal the text stays selected, so the next typing replaces it.
        input_->selectAll();
    } else {
        message_->setStyleSheet({});
        input_->clear();
        // A produced record is listed in the job's field layout, with whether it went to the data
        // file.
        if (step.record)
            lines.append(QStringLiteral("レコード %1 %2")
                             .arg(recordText(run_->job().TermFileFld, *step.record),
                                  step.recordWritten ? QStringLiteral("を保存しました")
                                                     : QStringLiteral("（保存しません）")));
    }
    // "OK" stands in when the step left no message, both here and in the log line.
    message_->setText(lines.isEmpty() ? QStringLiteral("OK") : lines.join(u'\n'));
    log(what + QStringLiteral(" → ") + (lines.isEmpty() ? QStringLiteral("OK") : lines.join(QStringLiteral(" / "))));
    // Redraws the screen with the new message line and updates the record count in the status.
    refresh();
}

void TRehearsalForm::keyPressEvent(QKeyEvent *event) {
    // F2 reads wherever the focus is: the input passes on the keys it does not use.
    if (event->key() == Qt::Key_F2 && event->modifiers() == Qt::NoModifier) {
        ScanBtnClick();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TRehearsalForm::MenuBtnClick() {
    showMenu();
}

void TRehearsalForm::FolderBtnClick() {
    const QString chosen = FileDialogs::current()->folder(this, QStringLiteral("保存先フォルダー"), env_.dataFolder);
    // An empty result means the dialog was cancelled and the folder is kept.
    if (chosen.isEmpty())
        return;
    env_.dataFolder = chosen;
    refresh();
}
