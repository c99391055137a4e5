#pragma once
// The place of the terminal screen preview in the job editor. The editor tells it what to show;
// the preview that draws the terminal's screen plugs in as an installed ScreenPreviewFactory.
#include "common/installed.h"
#include "manager/model/datatype.h"

#include <QFrame>

class ScreenPreview : public QFrame {
    Q_OBJECT
public:
    explicit ScreenPreview(QWidget *parent = nullptr);

    // The job and its current item changed (or another job became current).
    virtual void showJob(const TGyData &job);

    // The preview the editor creates; a plain frame until a drawing preview is installed.
    static ScreenPreview *create(QWidget *parent);
};

class ScreenPreviewFactory : public Installed<ScreenPreviewFactory> {
public:
    virtual ~ScreenPreviewFactory() = default;
    virtual ScreenPreview *create(QWidget *parent) = 0;
};
