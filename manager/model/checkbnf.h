#pragma once
// The check of a whole job set before it is saved or sent: stops at the first problem and says
// which page, job, item and field to show.
#include "manager/model/datatype.h"
#include "manager/model/itemrules.h"

#include <QString>
#include <functional>

namespace rules {

enum class Page { Base = 0, Job = 1 };   // "基本設定", "動作設定"

// The texts of the fields on screen when the check starts. The base page fields show the event
// selected in the event list; the item fields show the current item of the current job.
struct TScreenTexts {
    QString APOffTime, Bar2Read, DspErrTime, BzHz, BzCount, BzOnTime, BzOffTime;
    QString GyName, KName, KDLen, KDMax, KDMin;
    // Where the job page's texts are from: the job and the item the editor shows.
    int TmpGyNo = 0;
    TKoSelect shown;
};

struct TFocus {
    Page page = Page::Base;
    int job = -1;          // -1: none
    bool group = false;
    int item = -1;         // -1: none
    FieldId field = FieldId::None;
    friend bool operator==(const TFocus &, const TFocus &) = default;
};

struct TCheckResult {
    QString caption;   // "入力エラー" on a failure
    QString text;      // empty when the job set may be written
    TFocus focus;
    bool ok() const { return text.isEmpty(); }
};

// Whether the add-in list names a settings program for the mode 8 program name.
using AddInSettingsLookup = std::function<bool(const QString &programName)>;

// Validate the whole job set. Upper-cases the file names and recomputes the record layouts;
// changes nothing else.
TCheckResult CheckBnfDat(TJobSet &set, const TScreenTexts &screen,
                         const AddInSettingsLookup &hasSettingsProgram);

} // namespace rules
