/*
 * Implements the Messages service in three ways. QtMessages shows a QMessageBox kept on top.
 * StderrMessages, used when ZEL_AUTO_ANSWER is set, prints the caption and text and returns the
 * default answer. RecordingMessages logs each call and answers from a script. build assembles the
 * box with its icon, buttons, optional folder button, default button and caption spacer. The
 * callers then run it modally, map the clicked button back to a MsgAnswer and delete the box. The
 * base showWithFolder drops the folder and shows a plain Ok box.
 */
#include "common/ui/messages.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFontMetrics>
#include <QGridLayout>
#include <QDir>
#include <QMessageBox>
#include <QPushButton>
#include <QSpacerItem>
#include <QUrl>

#include <cstdio>
#include <memory>

namespace {
MsgAnswer defaultAnswer(MsgButtons buttons) {
    // Ok wherever the buttons include Ok; Yes for the Yes/No sets.
    return buttons == MsgButtons::Ok || buttons == MsgButtons::OkCancel ? MsgAnswer::Ok : MsgAnswer::Yes;
}
} // namespace

Messages &Messages::system() {
    // Any non-empty value selects the echoing implementation. The check runs on each call, but
    // each implementation is a single static.
    if (!qEnvironmentVariableIsEmpty("ZEL_AUTO_ANSWER")) {
        static StderrMessages echo;
        return echo;
    }
    static QtMessages real;
    return real;
}

MsgAnswer StderrMessages::show(QWidget *, const QString &caption, const QString &text, MsgIcon,
                               MsgButtons buttons, std::optional<MsgAnswer>) {
    std::fprintf(stderr, "%s: %s\n", caption.toUtf8().constData(), text.toUtf8().constData());
    std::fflush(stderr);
    return defaultAnswer(buttons);
}

namespace {

// Room a window manager's title bar takes beside the caption (icon, minimise/close buttons),
// in lines of the title font.
constexpr int TitleBarRoomInLines = 6;

// Qt sizes a box for its text and gives the caption little room: a short text under a long caption
// makes a box whose title bar cuts the caption. A spacer as wide as the caption holds the box open.
void fitCaption(QMessageBox &box, const QString &caption) {
    auto *grid = qobject_cast<QGridLayout *>(box.layout());
    if (!grid)
        return;
    QFont title = QApplication::font("QMdiSubWindowTitleBar");
    title.setBold(true);
    const QFontMetrics metrics(title);
    // Example: a caption 300 pixels wide in a font 15 pixels high asks for 300 + 6 × 15 = 390
    // pixels.
    const int width = metrics.horizontalAdvance(caption) + TitleBarRoomInLines * metrics.height();
    // The spacer takes a new row under everything and spans all columns, so it widens the box
    // without moving its contents.
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0, 1,
                  grid->columnCount());
}

void setIcon(QMessageBox &box, MsgIcon icon) {
    switch (icon) {
    case MsgIcon::None: box.setIcon(QMessageBox::NoIcon); break;
    case MsgIcon::Information: box.setIcon(QMessageBox::Information); break;
    case MsgIcon::Warning: box.setIcon(QMessageBox::Warning); break;
    case MsgIcon::Stop: box.setIcon(QMessageBox::Critical); break;
    case MsgIcon::Question: box.setIcon(QMessageBox::Question); break;
    }
}

QMessageBox::StandardButton standardButton(MsgAnswer answer) {
    switch (answer) {
    case MsgAnswer::Ok: return QMessageBox::Ok;
    case MsgAnswer::Cancel: return QMessageBox::Cancel;
    case MsgAnswer::Yes: return QMessageBox::Yes;
    case MsgAnswer::No: return QMessageBox::No;
    }
    return QMessageBox::NoButton;
}

int execInFront(QMessageBox &box) {
    // The flag is set before exec so the box comes up above other windows, not behind them.
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    box.raise();
    box.activateWindow();
    return box.exec();
}

} // namespace

void Messages::showWithFolder(QWidget *parent, const QString &caption, const QString &text, MsgIcon icon,
                              const QString &) {
    show(parent, caption, text, icon, MsgButtons::Ok);
}

QMessageBox *QtMessages::build(QWidget *parent, const QString &caption, const QString &text, MsgIcon icon,
                               MsgButtons buttons, const QString &folder,
                               std::optional<MsgAnswer> defaultButton) {
    auto *box = new QMessageBox(parent);
    box->setWindowTitle(caption);
    box->setText(text);
    setIcon(*box, icon);
    switch (buttons) {
    case MsgButtons::Ok: box->setStandardButtons(QMessageBox::Ok); break;
    case MsgButtons::OkCancel: box->setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
    case MsgButtons::YesNo: box->setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
    case MsgButtons::YesNoCancel:
        box->setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        break;
    }
    if (!folder.isEmpty()) {
        // The text is made selectable so it can be copied from the box.
        box->setTextInteractionFlags(Qt::TextSelectableByMouse);
        // After exec, this button is recognised by its object name, because an action-role button
        // returns no standard code.
        box->addButton(QStringLiteral("フォルダを開く"), QMessageBox::ActionRole)->setObjectName(QLatin1String(OpenFolderButton));
        // Ok stays the default so Enter closes the box instead of opening the folder; a
        // defaultButton argument set below overrides it.
        box->setDefaultButton(QMessageBox::Ok);
    }
    if (defaultButton)
        box->setDefaultButton(standardButton(*defaultButton));
    fitCaption(*box, caption);
    return box;
}

MsgAnswer QtMessages::show(QWidget *parent, const QString &caption, const QString &text, MsgIcon icon,
                           MsgButtons buttons, std::optional<MsgAnswer> defaultButton) {
    const std::unique_ptr<QMessageBox> box(build(parent, caption, text, icon, buttons, QString(), defaultButton));
    switch (execInFront(*box)) {
    case QMessageBox::Yes: return MsgAnswer::Yes;
    case QMessageBox::No: return MsgAnswer::No;
    case QMessageBox::Cancel: return MsgAnswer::Cancel;
    // Ok itself, and any close that returns no Yes, No or Cancel code, reads as Ok where the box
    // has an Ok button and as Cancel otherwise.
    default: return buttons == MsgButtons::Ok || buttons == MsgButtons::OkCancel ? MsgAnswer::Ok : MsgAnswer::Cancel;
    }
}

void QtMessages::showWithFolder(QWidget *parent, const QString &caption, const QString &text, MsgIcon icon,
                                const QString &folder) {
    const std::unique_ptr<QMessageBox> box(build(parent, caption, text, icon, MsgButtons::Ok, folder));
    execInFront(*box);
    const QAbstractButton *clicked = box->clickedButton();
    // The folder is opened only when its button was the one clicked. A failed open gets its own
    // warning that shows the folder's native path.
    if (clicked && clicked->objectName() == QLatin1String(OpenFolderButton)
        && !QDesktopServices::openUrl(QUrl::fromLocalFile(folder))) {
        show(parent, caption, QStringLiteral("フォルダを開くプログラムが見つかりません。\n") + QDir::toNativeSeparators(folder),
             MsgIcon::Warning, MsgButtons::Ok);
    }
}

MsgAnswer RecordingMessages::show(QWidget *, const QString &caption, const QString &text, MsgIcon icon,
                                  MsgButtons buttons, std::optional<MsgAnswer> defaultButton) {
    // Each call is logged before an answer is chosen, so the log is complete even when the script
    // is empty.
    shown.append({caption, text, icon, buttons, defaultButton});
    if (!answers.isEmpty())
        return answers.takeFirst();
    return defaultAnswer(buttons);
}
