#pragma once
// The notice over a window that waits for an add-in settings program: the window is disabled
// while the program runs, and this says why and for which program.
#include <QFrame>

class QLabel;

class AddInWaitPanel : public QFrame {
    Q_OBJECT
public:
    // Centred over the window, in front of its controls; program is the settings program's path.
    AddInWaitPanel(QWidget *window, const QString &program);

    QLabel *TextLbl;
};
