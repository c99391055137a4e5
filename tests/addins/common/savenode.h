#pragma once
// The second process's last step in a round trip: the user's choice of a node of the window's
// tree, and what came of it as the drivers' exit code.
#include "addins/common/addinmainform.h"

#include <QTreeWidget>

// The exit codes every driver reports.
enum DriverExit { Saved = 0, LoadRefused = 1, NotSaved = 2, Usage = 3 };

// Chooses node as a click would; Saved when that closed the window with the save taken.
inline int chooseNode(TAddinMainForm &form, QTreeWidgetItem *node) {
    form.TreeView1Click(node);
    return form.result() == QDialog::Accepted ? Saved : NotSaved;
}

// The node of that caption; a window without it stays open.
inline int chooseNode(TAddinMainForm &form, const QString &caption) {
    return chooseNode(form, form.tree()->findItems(caption, Qt::MatchExactly).value(0));
}
