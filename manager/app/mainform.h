#pragma once
// The manager's main window: a small fixed menu of large buttons, and the port and send-file
// values that every transfer command shares.
#include <QDialog>
#include <QString>

struct TComPortSettings;
class QLabel;
class QPushButton;
class QEventLoop;
class TSetGyForm;

inline constexpr const char16_t *kMainTitle = u"Torvane Pro VAZ-1300 ﾏﾈｰｼﾞｬｰ";

class TMainForm : public QDialog {
    Q_OBJECT
public:
    explicit TMainForm(QWidget *parent = nullptr);

    // Port settings, loaded when the window is created.
    QString ComPort;
    int ComP = 1;
    int ComSpeed = 115200;
    int RcvMode = 1;
    int WrMode = 1;
    // The last file sent with "データ送信"; the folder ends in a separator when not empty.
    QString SendFolder;
    QString SendFile;

    QLabel *EditionPanel;
    QLabel *Image1;
    QPushButton *GyoumuBtn;
    QPushButton *MasterBtn;
    QPushButton *ZelPrgBtn;
    QPushButton *AddinProgBtn;
    QPushButton *AiCdTblBtn;
    QPushButton *RcvBtn;
    QPushButton *SendBtn;
    QPushButton *SetComBtn;
    QPushButton *QueryBtn;
    QPushButton *HPBtn;
    QPushButton *EndBtn;

    void bringToFront();

protected:
    void closeEvent(QCloseEvent *event) override;
    void reject() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The job editor, over a document of its own; the window waits for it disabled.
    void GyoumuBtnClick();
    void FormCreate();
    void FormClose();
    void takePortSettings(const TComPortSettings &port);
    TComPortSettings portSettings() const;
    void SetComBtnClick();
    void QueryBtnClick();
    void HPBtnClick();
    // Opens address in the browser; without one the user is shown the address.
    void openPage(const QString &address, const QString &caption);

    TSetGyForm *editor_ = nullptr;   // while the job editor is open
    QEventLoop *editorOpen_ = nullptr;
};
