/*
 * The base window of the settings programs: a tree on the left with one node per page, a blank
 * separator, キャンセル, another separator and the save node, and the stacked pages on the right.
 * start() loads the strings with SetFlag raised, so filling the widgets marks nothing changed.
 * showPage keeps the tree and stack in step and calls refreshPage. save() runs CheckData,
 * buildPara and SavePara in that order. reject() asks before discarding when ChangeFlag is set.
 */
#include "addins/common/addinmainform.h"

#include "addins/common/setbarcode.h"
#include "addins/common/setbz.h"
#include "common/ui/combokeys.h"
#include "common/ui/enterkey.h"
#include "common/ui/messages.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QStackedWidget>
#include <QStyle>
#include <QTreeWidget>


namespace {

// The normal state shows a file icon and the selected state a check, so the current node stands
// out.
QIcon nodeIcon(const QStyle *style) {
    QIcon icon;
    icon.addPixmap(style->standardIcon(QStyle::SP_FileIcon).pixmap(16), QIcon::Normal);
    icon.addPixmap(style->standardIcon(QStyle::SP_DialogApplyButton).pixmap(16), QIcon::Selected);
    return icon;
}

} // namespace

TAddinMainForm::TAddinMainForm(const AddinProgram &program, HandshakeKeyOpener open, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      program_(program), open_(std::move(open)), TreeView1(new QTreeWidget(this)), pages_(new QStackedWidget(this)) {
    TreeView1->setObjectName(QStringLiteral("TreeView1"));
    TreeView1->setHeaderHidden(true);
    TreeView1->setRootIsDecorated(false);
    TreeView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    TreeView1->setFixedWidth(140);
    const QIcon icon = nodeIcon(style());
    // Node i stands for page i of pages_; TreeView1Click and showPage both rely on this pairing.
    for (const QString &text : program_.pageNodes) {
        auto *node = new QTreeWidgetItem(TreeView1, {text});
        node->setIcon(0, icon);
        pageNodes_.append(node);
    }
    // Separators take no selection, so the arrows pass over them.
    (new QTreeWidgetItem(TreeView1, {QString()}))->setFlags(Qt::NoItemFlags);
    cancelNode_ = new QTreeWidgetItem(TreeView1, {u"キャンセル"_qs});
    cancelNode_->setIcon(0, icon);
    (new QTreeWidgetItem(TreeView1, {QString()}))->setFlags(Qt::NoItemFlags);
    saveNode_ = new QTreeWidgetItem(TreeView1, {program_.saveNode});
    saveNode_->setIcon(0, icon);
    // Rows times the height of the first row, plus the frame, so that every node fits without
    // scrolling.
    TreeView1->setMinimumHeight(TreeView1->topLevelItemCount() * TreeView1->sizeHintForRow(0) + 2 * TreeView1->frameWidth());
    connect(TreeView1, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *node) { TreeView1Click(node); });
    // By keyboard the arrows move between the pages and Enter chooses the node, as a click does.
    connect(TreeView1, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *node) {
        const int page = pageNodes_.indexOf(node);
        // showPage itself sets the current item. The check against the current index stops that
        // from running showPage a second time.
        if (page >= 0 && page < pages_->count() && page != pages_->currentIndex())
            showPage(pages_->widget(page));
    });
    ui::onEnter(TreeView1, [this] { TreeView1Click(TreeView1->currentItem()); });

    auto *layout = new QHBoxLayout(this);
    layout->addWidget(TreeView1);
    layout->addWidget(pages_, 1);
    setWindowTitle(program_.applicationTitle);
}

// The combo boxes are restricted before the page is added; the order of addPage calls gives the
// page indexes.
void TAddinMainForm::addPage(QWidget *page) {
    for (QComboBox *list : page->findChildren<QComboBox *>())
        selectionOnly(list);
    pages_->addWidget(page);
}

void TAddinMainForm::selectionOnly(QComboBox *list) const {
    ui::comboTakesNoKeys(list, program_.listsDiscardEnter ? ui::ComboEnter::Discarded : ui::ComboEnter::Passes);
}

int TAddinMainForm::currentPage() const {
    return pages_->currentIndex();
}

void TAddinMainForm::showPage(QWidget *page) {
    // An unknown widget is ignored. A page with no node is still shown, but with no node selected.
    // refreshPage runs even when the page was already current.
    const int index = pages_->indexOf(page);
    if (index < 0)
        return;
    pages_->setCurrentIndex(index);
    if (index < pageNodes_.size())
        TreeView1->setCurrentItem(pageNodes_[index]);
    refreshPage(index);
}

// Notices are shown even when the load is refused, and then false ends the program through
// runAddin. Only a load that returned sets is filled in; otherwise the defaults stay. ChangeFlag
// is cleared before SetFlag, so nothing done during loading counts as a change.
bool TAddinMainForm::start() {
    SetFlag = true;
    setDefaults();
    const LoadedPara loaded = LoadPara(program_, open_);
    for (const HandshakeNotice &n : loaded.notices)
        tell(n);
    if (loaded.outcome == LoadedPara::Outcome::Refused)
        return false;
    setWindowTitle(loaded.caption);
    jobName_ = loaded.jobName;
    if (loaded.outcome == LoadedPara::Outcome::Loaded && loaded.setCount > 0) {
        if (const auto problem = fillFrom(loaded)) {
            tell({handshake::errorTitle(), *problem});
            return false;
        }
    }
    if (pages_->count() > 0)
        showPage(pages_->widget(0));
    ChangeFlag = false;
    SetFlag = false;
    return true;
}

void TAddinMainForm::changed() {
    if (!SetFlag)
        ChangeFlag = true;
}

void TAddinMainForm::editBuzzer(QChar SetBzType, TBzDat &record) {
    TSetBzForm dialog(SetBzType, record, this);
    if (dialog.exec() == QDialog::Accepted)
        changed();
}

// Does nothing when the program has no barcode settings. The form counts as changed only when the
// dialog is confirmed and reports a change.
void TAddinMainForm::editBarcode(QChar target, TBarDat &record, const QString &captionStart) {
    if (!program_.barcode)
        return;
    addin::TSetBarCodeForm dialog(*program_.barcode, target, record, captionStart, this);
    if (dialog.exec() == QDialog::Accepted && dialog.ChangeFlag)
        changed();
}

void TAddinMainForm::watchChanges(QWidget *w) {
    for (auto *edit : w->findChildren<QLineEdit *>())
        connect(edit, &QLineEdit::textEdited, this, &TAddinMainForm::changed);
    for (auto *combo : w->findChildren<QComboBox *>())
        connect(combo, &QComboBox::activated, this, &TAddinMainForm::changed);
    for (auto *box : w->findChildren<QCheckBox *>())
        connect(box, &QAbstractButton::toggled, this, &TAddinMainForm::changed);
}

// Returns false so that CheckData can write "return refuse(...)". The page is shown before the
// focus is set.
bool TAddinMainForm::refuse(QWidget *page, QWidget *field, const QString &text) {
    showPage(page);
    if (field)
        field->setFocus();
    Messages::current()->show(this, u"入力エラー"_qs, text, MsgIcon::Warning);
    return false;
}

// A missing Para0 gives a set count of 1 with no strings.
TAddinMainForm::ParaSet TAddinMainForm::ParaSet::withEmptyPara1(const std::optional<QByteArray> &para0) {
    if (!para0)
        return {1, {}};
    return {1, {*para0, QByteArray()}};
}

TAddinMainForm::ParaSet TAddinMainForm::buildPara() const {
    return {1, {finishPara0(program_, {})}};
}

void TAddinMainForm::TreeView1Click(QTreeWidgetItem *node) {
    const int page = pageNodes_.indexOf(node);
    if (page >= 0 && page < pages_->count())
        showPage(pages_->widget(page));
    else if (node == cancelNode_)
        close();
    else if (node == saveNode_)
        save();
}

// When CheckData refuses, its own message has been shown. When SavePara fails, the window stays
// open with ChangeFlag unchanged. accept() does not go through reject(), so no discard question
// follows a save.
void TAddinMainForm::save() {
    if (!CheckData())
        return;
    const ParaSet set = buildPara();
    if (!SavePara(program_, open_, set.setCount, set.para)) {
        tell({handshake::errorTitle(), handshake::saveFailed()});
        return;
    }
    ChangeFlag = false;
    accept();
}

void TAddinMainForm::tell(const HandshakeNotice &notice) {
    Messages::current()->show(this, notice.title, notice.text, MsgIcon::Warning);
}

bool TAddinMainForm::FormCloseQuery() {
    if (!ChangeFlag)
        return true;
    // With no discard title, the window title (the loaded caption) is used. The default answer is
    // No.
    const QString title = program_.discardTitle.isEmpty() ? windowTitle() : program_.discardTitle;
    return Messages::current()->show(this, title, u"設定したデータを破棄してもいいですか？"_qs, MsgIcon::Question,
                                    MsgButtons::YesNo, MsgAnswer::No)
        == MsgAnswer::Yes;
}

// The close box, Escape and the cancel node all come here; "No" keeps the window open.
void TAddinMainForm::reject() {
    if (FormCloseQuery())
        QDialog::reject();
}
