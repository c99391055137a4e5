#pragma once
// What the two inspection programs' pages hold alike: the data class and voucher class items with
// their barcodes, the information file, the product code barcode, the OK and NG signals and the
// result file with its rows. Each program's setting adds its own fields to it.
#include "addins/common/bzdat.h"
#include "addins/common/inspectionclass.h"

#include <QByteArray>
#include <QList>
#include <QString>

struct InspectionSetting {
    DataClassInput dataClass;
    TBarDat DKBarDat;
    VoucherClassSetting voucher;
    TBarDat DpBarDat;
    QString infoFile;             // PKMstFileNameSE
    TBarDat SCBarDat;
    BzSetting ok, ng;             // with OkDspTimeNE, NgDspTimeNE
    bool saving = false;          // "処理結果を保存する"
    QString resultFile;
    int countIndex = 0;           // "フィールド数"
    QList<QByteArray> rows;       // the ten rows' letters
    friend bool operator==(const InspectionSetting &, const InspectionSetting &) = default;
};
