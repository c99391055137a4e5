#include "common/ui/messages.h"

#include <QMessageBox>

#include <cstdio>

namespace {
MsgAnswer defaultAnswer(MsgButtons buttons) {
    return buttons == MsgButtons::Ok || buttons == MsgButtons::OkCancel ? MsgAnswer::Ok : MsgAnswer::Yes;
}
} // namespace

Messages &Messages::system() {
    if (!qEnvironmentVariableIsEmpty("ZEL_AUTO_ANSWER")) {
        static StderrMessages echo;
        return echo;
    }
    static QtMessages real;
    return real;
}

MsgAnswer StderrMessages::show(QWidget *, const QString &caption, const QString &text, MsgIcon,
                               MsgButtons buttons) {
    std::fprintf(stderr, "%s: %s\n", caption.toUtf8().constData(), text.toUtf8().constData());
    std::fflush(stderr);
    return defaultAnswer(buttons);
}

MsgAnswer QtMessages::show(QWidget *parent, const QString &caption, const QString &text, MsgIcon icon,
                           MsgButtons buttons) {
    QMessageBox box(parent);
    box.setWindowTitle(caption);
    box.setText(text);
    switch (icon) {
    case MsgIcon::None: box.setIcon(QMessageBox::NoIcon); break;
    case MsgIcon::Information: box.setIcon(QMessageBox::Information); break;
    case MsgIcon::Warning: box.setIcon(QMessageBox::Warning); break;
    case MsgIcon::Stop: box.setIcon(QMessageBox::Critical); break;
    case MsgIcon::Question: box.setIcon(QMessageBox::Question); break;
    }
    switch (buttons) {
    case MsgButtons::Ok: box.setStandardButtons(QMessageBox::Ok); break;
    case MsgButtons::OkCancel: box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
    case MsgButtons::YesNo: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
    case MsgButtons::YesNoCancel:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        break;
    }
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    box.raise();
    box.activateWindow();
    switch (box.exec()) {
    case QMessageBox::Yes: return MsgAnswer::Yes;
    case QMessageBox::No: return MsgAnswer::No;
    case QMessageBox::Cancel: return MsgAnswer::Cancel;
    default: return buttons == MsgButtons::Ok || buttons == MsgButtons::OkCancel ? MsgAnswer::Ok : MsgAnswer::Cancel;
    }
}

MsgAnswer RecordingMessages::show(QWidget *, const QString &caption, const QString &text, MsgIcon icon,
                                  MsgButtons buttons) {
    shown.append({caption, text, icon, buttons});
    if (!answers.isEmpty())
        return answers.takeFirst();
    return defaultAnswer(buttons);
}
