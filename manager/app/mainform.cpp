/*
 * Builds the manager's fixed main window, wires each button to its command, loads the port
 * settings and the last sent file when created and saves that file on an accepted close. The job
 * editor runs without being modal: the window disables itself and waits in a nested QEventLoop.
 * eventFilter watches the editor, whose closing ends that loop, and the window itself, where a
 * press brings the editor forward. closeEvent refuses to close while the editor or a transfer is
 * open, and reject asks before closing.
 */
#include "manager/app/mainform.h"

#include "common/platform/system.h"
#include "common/recentfile.h"
#include "common/ui/fonts.h"
#include "common/ui/messages.h"
#include "manager/model/settingskeys.h"
#include "manager/app/transfercommands.h"
#include "manager/comm/commsettings.h"
#include "manager/comm/ui/comframe.h"
#include "manager/comm/ui/setcompara.h"
#include "manager/editor/setgyoumu.h"
#include "manager/master/masteredit.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSvgRenderer>

namespace {

QPixmap terminalPicture(const QSize &size) {
    // The pixmap starts transparent, so only what the SVG draws covers the label; render fills the
    // whole pixmap at the label's size.
    QPixmap pm(size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    QSvgRenderer(QStringLiteral(":/terminal.svg")).render(&p);
    return pm;
}

} // namespace

TMainForm::TMainForm(QWidget *parent) : QDialog(parent) {
    Q_INIT_RESOURCE(manager);   // the resources live in a static library
    setObjectName(QStringLiteral("TMainForm"));
    // These flags give the window a title bar with minimize and close only, and no maximize.
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setFont(ui::japaneseFont(9));
    setFixedSize(330, 300);

    EditionPanel = new QLabel(this);
    EditionPanel->setGeometry(8, 6, 314, 20);
    EditionPanel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    EditionPanel->setAutoFillBackground(true);
    EditionPanel->setStyleSheet(QStringLiteral(
        "QLabel { background: #00ff00; color: #000080; font-weight: bold; border: 1px inset #808080; padding-right: 4px; }"));

    Image1 = new QLabel(this);
    Image1->setGeometry(8, 32, 100, 230);
    Image1->setPixmap(terminalPicture(Image1->size()));

    auto button = [this](const QString &name, const QString &caption, const QRect &r) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(name);
        b->setGeometry(r);
        // Without auto-default, Enter does not press whichever button has the focus.
        b->setAutoDefault(false);
        return b;
    };
    // The eight command buttons stack 29 pixels apart from y 32, the last at 32 + 7 × 29 = 235;
    // the bottom row sits at 268.
    const int x = 116, w = 206, h = 26, step = 29;
    int y = 32;
    GyoumuBtn = button(QStringLiteral("GyoumuBtn"), QStringLiteral("業務設定データ作成/編集/転送"), {x, y, w, h});
    MasterBtn = button(QStringLiteral("MasterBtn"), QStringLiteral("ﾏｽﾀｰﾌｧｲﾙ作成／編集/転送"), {x, y += step, w, h});
    ZelPrgBtn = button(QStringLiteral("ZelPrgBtn"), QStringLiteral("Torvaneプログラム転送"), {x, y += step, w, h});
    AddinProgBtn = button(QStringLiteral("AddinProgBtn"), QStringLiteral("アドインプログラム転送"), {x, y += step, w, h});
    AiCdTblBtn = button(QStringLiteral("AiCdTblBtn"), QStringLiteral("ＡＩコードテーブル転送"), {x, y += step, w, h});
    RcvBtn = button(QStringLiteral("RcvBtn"), QStringLiteral("データ受信"), {x, y += step, w, h});
    SendBtn = button(QStringLiteral("SendBtn"), QStringLiteral("データ送信"), {x, y += step, w, h});
    SetComBtn = button(QStringLiteral("SetComBtn"), QStringLiteral("通信条件設定"), {x, y += step, w, h});
    y = 268;
    QueryBtn = button(QStringLiteral("QueryBtn"), QStringLiteral("問い合わせ"), {8, y, 100, h});
    HPBtn = button(QStringLiteral("HPBtn"), QStringLiteral("ｻﾎﾟｰﾄWebｻｲﾄ"), {116, y, 100, h});
    EndBtn = button(QStringLiteral("EndBtn"), QStringLiteral("終了"), {222, y, 100, h});

    connect(GyoumuBtn, &QPushButton::clicked, this, &TMainForm::GyoumuBtnClick);
    connect(MasterBtn, &QPushButton::clicked, this, [this] {
        // The master editor is modal through exec, over its own copy of the port values.
        TMasterForm editor(this);
        editor.ComPort = ComPort;
        editor.ComSpeed = ComSpeed;
        editor.exec();
    });
    connect(ZelPrgBtn, &QPushButton::clicked, this, [this] { transfercommands::ZelPrgBtnClick(*this); });
    connect(AddinProgBtn, &QPushButton::clicked, this, [this] { transfercommands::AddinProgBtnClick(*this); });
    connect(AiCdTblBtn, &QPushButton::clicked, this, [this] { transfercommands::AiCdTblBtnClick(*this); });
    connect(SendBtn, &QPushButton::clicked, this, [this] { transfercommands::SendBtnClick(*this); });
    connect(RcvBtn, &QPushButton::clicked, this, [this] { transfercommands::RcvBtnClick(*this); });
    connect(QueryBtn, &QPushButton::clicked, this, &TMainForm::QueryBtnClick);
    connect(HPBtn, &QPushButton::clicked, this, &TMainForm::HPBtnClick);
    connect(SetComBtn, &QPushButton::clicked, this, &TMainForm::SetComBtnClick);
    connect(EndBtn, &QPushButton::clicked, this, &QWidget::close);

    // The window filters its own events, so eventFilter can answer a press on it while the job
    // editor is open.
    installEventFilter(this);
    // FormCreate runs after the widgets exist, because it writes to EditionPanel.
    FormCreate();
}

void TMainForm::GyoumuBtnClick() {
    // The job editor and its document are made anew for every opening. The main window waits
    // disabled rather than blocked by a modal window, so that a click on it still arrives and
    // can bring the editor to the front.
    JobSetDocument document;
    // The document is declared first, so the editor, destroyed in reverse order, goes before the
    // document it edits.
    TSetGyForm editor(document, this);
    editor.ComPort = ComPort;
    editor.ComSpeed = ComSpeed;
    QEventLoop open;
    // editor_ and editorOpen_ are set before show, so eventFilter already sees them when the
    // editor's events arrive.
    editor.installEventFilter(this);
    editor_ = &editor;
    editorOpen_ = &open;
    setEnabled(false);
    editor.show();
    // The nested loop runs until eventFilter quits it on the editor's closing hide; the pointers
    // are then cleared before the window is enabled again.
    open.exec();
    editor_ = nullptr;
    editorOpen_ = nullptr;
    setEnabled(true);
}

bool TMainForm::eventFilter(QObject *watched, QEvent *event) {
    // Closed, not minimized.
    if (editor_ && watched == editor_ && event->type() == QEvent::Hide && !editor_->isVisible())
        editorOpen_->quit();
    // While the editor is open, a press on the main window is consumed and brings both windows
    // forward.
    if (editor_ && watched == this && event->type() == QEvent::MouseButtonPress) {
        bringToFront();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TMainForm::FormCreate() {
    setWindowTitle(QString::fromUtf16(kMainTitle));
    EditionPanel->setText(QStringLiteral("Ver" ZEL_VERSION " "));

    // Settings are taken through takePortSettings, the same path that SetComBtnClick uses.
    takePortSettings(commsettings::loadPortSettings());

    // FormClose builds the same RecentFile names, so what is saved there is what is loaded here.
    RecentFile sent(QString::fromUtf16(keys::kManagerKey), QStringLiteral("SendFolder"), QStringLiteral("SendFile"));
    sent.load();
    SendFolder = sent.folder();
    SendFile = sent.file();
}

void TMainForm::takePortSettings(const TComPortSettings &port) {
    ComP = port.ComP;
    ComSpeed = port.ComSpeed;
    RcvMode = port.RcvMode;
    WrMode = port.WrMode;
    // ComPort is derived from the settings rather than stored, which is why portSettings leaves it
    // out.
    ComPort = port.ComPort();
}

TComPortSettings TMainForm::portSettings() const {
    TComPortSettings port;
    port.ComP = ComP;
    port.ComSpeed = ComSpeed;
    port.RcvMode = RcvMode;
    port.WrMode = WrMode;
    return port;
}

void TMainForm::SetComBtnClick() {
    TSetComForm form(portSettings(), this);
    // A cancelled dialog leaves the settings as they were.
    if (form.exec() == QDialog::Accepted)
        takePortSettings(form.settings());
}

void TMainForm::FormClose() {
    RecentFile sent(QString::fromUtf16(keys::kManagerKey), QStringLiteral("SendFolder"), QStringLiteral("SendFile"));
    sent.set(SendFolder, SendFile);
    sent.save();
}

void TMainForm::closeEvent(QCloseEvent *event) {
    // The job editor asks about its own changes; the main window waits until it is closed.
    if (editor_) {
        // While the editor is open, the close is refused and the editor is brought forward to deal
        // with its own changes.
        event->ignore();
        bringToFront();
        return;
    }
    // A disabled window still gets a close from the window manager while a transfer runs.
    if (transferCommandRunning()) {
        event->ignore();
        Messages::current()->show(this, windowTitle(),
                                  QStringLiteral("通信中は終了できません。\n通信の画面の「中断」または「終了」で通信を止めてから終了してください。"),
                                  MsgIcon::Information);
        return;
    }
    // The sent file is saved only on a close that is accepted.
    FormClose();
    event->accept();
}

void TMainForm::reject() {
    // Escape ends the program only when the user says so: a stray key must not close it.
    if (Messages::current()->show(this, windowTitle(), QStringLiteral("終了してもいいですか？"), MsgIcon::Question,
                                  MsgButtons::YesNo, MsgAnswer::No)
        == MsgAnswer::Yes)
        close();
}

void TMainForm::bringToFront() {
    // A minimized window is restored first; the editor is raised last, so it ends in front of the
    // main window.
    if (isMinimized())
        showNormal();
    raise();
    activateWindow();
    if (editor_) {
        editor_->raise();
        editor_->activateWindow();
    }
}

void TMainForm::openPage(const QString &address, const QString &caption) {
    setEnabled(false);
    // The window is disabled only for the openUrl call and enabled again whatever it returns.
    const bool opened = platform::openUrl(address);
    setEnabled(true);
    if (!opened) {
        Messages::current()->show(this, caption,
                                  QStringLiteral("ブラウザを開けませんでした。次のアドレスをブラウザで開いてください。\n") + address,
                                  MsgIcon::Information);
    }
}

void TMainForm::QueryBtnClick() {
    // The failure message is captioned with the button's own text.
    openPage(QStringLiteral(ZEL_QUERY_URL), QueryBtn->text());
}

void TMainForm::HPBtnClick() {
    openPage(QStringLiteral(ZEL_SUPPORT_URL), HPBtn->text());
}
