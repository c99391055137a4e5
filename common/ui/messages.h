#pragma once
// Message boxes as a service, so tests can see exactly what the user was told and answer it.
#include "common/installed.h"

#include <QList>
#include <QString>

#include <optional>

class QMessageBox;
class QWidget;

enum class MsgIcon { None, Information, Warning, Stop, Question };
enum class MsgButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class MsgAnswer { Ok, Cancel, Yes, No };

class Messages : public Installed<Messages> {
public:
    virtual ~Messages() = default;
    // Modal, brought to the front; returns the button pressed. Enter presses defaultButton (the
    // toolkit's choice when none is given): a question whose Yes gives work up names No here.
    virtual MsgAnswer show(QWidget *parent, const QString &caption, const QString &text, MsgIcon icon,
                           MsgButtons buttons = MsgButtons::Ok,
                           std::optional<MsgAnswer> defaultButton = std::nullopt) = 0;
    // As show with an Ok button, for a text that names folder: the real box also offers to open
    // the folder in the file manager.
    virtual void showWithFolder(QWidget *parent, const QString &caption, const QString &text, MsgIcon icon,
                                const QString &folder);

    // The real message boxes, or the standard error echo when ZEL_AUTO_ANSWER is set.
    static Messages &system();
};

class QtMessages final : public Messages {
public:
    MsgAnswer show(QWidget *parent, const QString &caption, const QString &text, MsgIcon icon,
                   MsgButtons buttons = MsgButtons::Ok,
                   std::optional<MsgAnswer> defaultButton = std::nullopt) override;
    void showWithFolder(QWidget *parent, const QString &caption, const QString &text, MsgIcon icon,
                        const QString &folder) override;

    // The box as shown, not yet shown (the gallery pictures it); with a folder, it has the
    // button that opens it. The caller owns it.
    static QMessageBox *build(QWidget *parent, const QString &caption, const QString &text, MsgIcon icon,
                              MsgButtons buttons, const QString &folder = QString(),
                              std::optional<MsgAnswer> defaultButton = std::nullopt);
    static constexpr const char *OpenFolderButton = "openFolderButton";
};

// Records every box and answers from a script (Ok / Yes when the script is empty).
class RecordingMessages final : public Messages {
public:
    struct Shown {
        QString caption;
        QString text;
        MsgIcon icon;
        MsgButtons buttons;
        std::optional<MsgAnswer> defaultButton;
    };
    MsgAnswer show(QWidget *parent, const QString &caption, const QString &text, MsgIcon icon,
                   MsgButtons buttons = MsgButtons::Ok,
                   std::optional<MsgAnswer> defaultButton = std::nullopt) override;

    QList<Shown> shown;
    QList<MsgAnswer> answers;
};

// Writes each box to standard error as "caption: text" and answers without waiting.
// Chosen when ZEL_AUTO_ANSWER is set, so tests can drive a whole program in a separate process.
class StderrMessages final : public Messages {
public:
    MsgAnswer show(QWidget *parent, const QString &caption, const QString &text, MsgIcon icon,
                   MsgButtons buttons = MsgButtons::Ok,
                   std::optional<MsgAnswer> defaultButton = std::nullopt) override;
};

// Installs a RecordingMessages for the lifetime of the object.
class ScopedRecordingMessages {
public:
    RecordingMessages recorder;

private:
    Messages::Scoped installed_{&recorder};
};
