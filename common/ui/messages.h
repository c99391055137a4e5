#pragma once
// Message boxes as a service, so tests can see exactly what the user was told and answer it.
#include "common/installed.h"

#include <QList>
#include <QString>

class QMessageBox;
class QWidget;

enum class MsgIcon { None, Information, Warning, Stop, Question };
enum class MsgButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class MsgAnswer { Ok, Cancel, Yes, No };

class Messages : public Installed<Messages> {
public:
    virtual ~Messages() = default;
    // Modal, brought to the front; returns the button pressed.
    virtual MsgAnswer show(QWidget *parent, const QString &caption, const QString &text,
                           MsgIcon icon, MsgButtons buttons = MsgButtons::Ok) = 0;

    // The real message boxes, or the standard error echo when ZEL_AUTO_ANSWER is set.
    static Messages &system();
};

class QtMessages final : public Messages {
public:
    MsgAnswer show(QWidget *parent, const QString &caption, const QString &text, MsgIcon icon,
                   MsgButtons buttons) override;
    // The box show() runs, not yet shown and owned by the caller: at least as wide as its caption
    // needs (the gallery shows it as the user sees it).
    static QMessageBox *makeBox(QWidget *parent, const QString &caption, const QString &text, MsgIcon icon,
                                MsgButtons buttons);
};

// Records every box and answers from a script (Ok / Yes when the script is empty).
class RecordingMessages final : public Messages {
public:
    struct Shown {
        QString caption;
        QString text;
        MsgIcon icon;
        MsgButtons buttons;
    };
    MsgAnswer show(QWidget *parent, const QString &caption, const QString &text, MsgIcon icon,
                   MsgButtons buttons) override;

    QList<Shown> shown;
    QList<MsgAnswer> answers;
};

// Writes each box to standard error as "caption: text" and answers without waiting.
// Chosen when ZEL_AUTO_ANSWER is set, so tests can drive a whole program in a separate process.
class StderrMessages final : public Messages {
public:
    MsgAnswer show(QWidget *parent, const QString &caption, const QString &text, MsgIcon icon,
                   MsgButtons buttons) override;
};

// Installs a RecordingMessages for the lifetime of the object.
class ScopedRecordingMessages {
public:
    RecordingMessages recorder;

private:
    Messages::Scoped installed_{&recorder};
};
