#pragma once
// The place of the terminal screen preview in the job editor. The editor tells it what to show;
// the preview that draws the terminal's screen plugs in through setFactory.
#include "manager/model/datatype.h"

#include <QFrame>
#include <functional>

class ScreenPreview : public QFrame {
    Q_OBJECT
public:
    explicit ScreenPreview(QWidget *parent = nullptr);

    // The job and its current item changed (or another job became current).
    virtual void showJob(const TGyData &job);

    using Factory = std::function<ScreenPreview *(QWidget *parent)>;
    // The preview the editor creates; a plain frame until a drawing preview is installed.
    static ScreenPreview *create(QWidget *parent);
    static void setFactory(Factory factory);
};
