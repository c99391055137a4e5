#pragma once
// A refusal of the job settings file, as the user is to see it.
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
    static JobFileError cannotSave();     // the file cannot be written

    bool operator==(const JobFileError &) const = default;
};
