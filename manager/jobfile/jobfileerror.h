#pragma once
// A refusal of the job settings file, as the user is to see it.
#include "manager/model/datatype.h"

#include <QString>

struct JobFileError {
    enum class Icon { Warning, Stop };
    QString message;
    QString caption;
    Icon icon = Icon::Warning;

    static JobFileError cannotOpen();     // the file cannot be opened for reading
    static JobFileError cannotRead();     // the file cannot be read
    static JobFileError noData();         // the file is empty
    static JobFileError notVaz1300();     // not a job settings file of the VAZ-1300
    static JobFileError damaged();        // a job settings file whose content is not sound
    // Text that is not CP932; where: the line, and its job and item when it has them.
    static JobFileError unreadableText(const QString &where);
    static JobFileError cannotSave();     // the file cannot be written

    bool operator==(const JobFileError &) const = default;
};

// The place of a job or an item in a message: "業務2「入荷」", "業務2「入荷」 データ項目3「品番」";
// an empty name is left out.
QString jobPlace(int index, const TGyData &job);
QString itemPlace(int jobIndex, const TGyData &job, bool group, int k);
