#pragma once
// The barcode condition dialog of the scan matching program: how many of the alternatives A, B
// and C a barcode item accepts, a summary of each, and a button opening each one's reading
// dialog. It edits a copy; the main window takes it when "確定" closes the dialog.
#include "addins/ScanMatch1300/scanbardat.h"

#include <QDialog>
#include <array>

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;

namespace scanmatch {

class TSetBarForm : public QDialog {
    Q_OBJECT
public:
    // captionStart: the item name.
    TSetBarForm(const BarSet &bars, const QString &captionStart, QWidget *parent = nullptr);

    const BarSet &bars() const { return bars_; }

    // Opens the reading dialog of alternative 0-2.
    void SetBtnClick(int alternative);

private:
    void showGroups();
    void changed();

    BarSet bars_;
    QComboBox *BarCnCB;
    std::array<QGroupBox *, kAlternatives> groups_{};
    std::array<QLabel *, kAlternatives> summaries_{};
    QPushButton *EndBtn;
};

} // namespace scanmatch
