#pragma once
// Choosing a folder for the communication settings: the system's folder dialog, titled by
// purpose; a network folder is refused and the choice starts again.
#include <QString>

class QWidget;

class TSetFolderForm {
public:
    enum class Purpose { Log, Rx, Tx };

    static QString title(Purpose purpose);
    // The chosen folder with a separator at its end; empty when the user cancelled.
    // The dialog opens at start unless that is a network path.
    static QString choose(QWidget *parent, Purpose purpose, const QString &start);
};
